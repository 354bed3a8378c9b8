/*
 * Shows the settings pages beside a menu and writes their changes back on saving. Each page is
 * filled from the current settings, and its position is the same in the menu, the stack and the
 * page list. Saving gathers the changes in a copy, checks it, adjusts the autostart if needed and
 * stores the copy; a failure on the way is shown and keeps the dialog open. Closing, by whatever
 * button, has the data module reload its properties if there is one.
 */
#include "settings_dialog.h"

#include "alerts/dm_main.h"
#include "app/settings/settings_checks.h"
#include "app/settings/settings_page.h"
#include "app/settings/settings_pages.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QScreen>
#include <QStackedWidget>

namespace {

constexpr QSize PreferredSize(820, 490);
constexpr QSize MenuItemSize(190, 32);

} // namespace

void TfrProperties::Show(QWidget* parent, const TSettingsParts& parts, const char* field)
{
    // A closed dialog is deleted only when control returns to the event loop, so it may still be
    // found here. A hidden one is therefore not opened again.
    auto* dialog = parent->findChild<TfrProperties*>({}, Qt::FindDirectChildrenOnly);
    if (!dialog || dialog->isHidden())
        dialog = new TfrProperties(parent, parts);
    dialog->open();
    dialog->raise();
    if (field)
        dialog->ShowField(field);
}

TfrProperties::TfrProperties(QWidget* parent, const TSettingsParts& parts)
    : QDialog(parent),
      fParts(parts),
      fTexts(TranslateForm(parts.Translation, "frmproperties")),
      fMenu(new QListWidget(this)),
      fStack(new QStackedWidget(this)),
      fFault(TGUIUtils::NewFaultLabel(this))
{
    setAttribute(Qt::WA_DeleteOnClose);
    fTexts.BindText("cap", this);
    fMenu->setObjectName("pages");
    fMenu->setIconSize({18, 18});
    // The frame takes space on both sides; without adding it, the items would be wider than the
    // visible area.
    fMenu->setFixedWidth(MenuItemSize.width() + 2 * fMenu->frameWidth());
    fMenu->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(fMenu, &QListWidget::currentRowChanged, fStack, &QStackedWidget::setCurrentIndex);
    AddPages();

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    fTexts.BindText("save", buttons->button(QDialogButtonBox::Save));
    fTexts.BindText("cancel", buttons->button(QDialogButtonBox::Cancel));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addWidget(fMenu);
    body->addWidget(fStack, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(fFault);
    layout->addWidget(buttons);
    // On a screen with 800 x 600 available, the preferred 820 x 490 becomes 800 x 490.
    resize(PreferredSize.boundedTo(screen()->availableSize()));
}

void TfrProperties::AddPages()
{
    // Page, stack entry and menu item must be added in the same round: the menu's row is used
    // directly as the index into the stack, and ShowField uses the index in fPages as the row.
    for (const TSettingsPageKind& kind : SettingsPages()) {
        auto* page = new TSettingsPage(fTexts, fParts.Settings.GetProperties());
        kind.Fill(*page, fParts);
        fPages << page;

        fStack->addWidget(TGUIUtils::NewScrollArea(page));

        auto* item = new QListWidgetItem(Icon(kind.Icon), {}, fMenu);
        item->setSizeHint(MenuItemSize);
        fTexts.BindWith(kind.Caption, fMenu, [item](const QString& text) { item->setText(text); });
    }
    fMenu->setCurrentRow(0);
}

void TfrProperties::ShowField(const char* field, const QString& fault)
{
    for (TSettingsPage* page : std::as_const(fPages)) {
        // A control carries its field's key as object name and is a direct child of its page. A
        // key that no page knows changes nothing.
        if (auto* control = page->findChild<QWidget*>(field, Qt::FindDirectChildrenOnly)) {
            // The page is brought up first, as a control on a hidden page cannot take the focus
            // yet.
            fMenu->setCurrentRow(static_cast<int>(fPages.indexOf(page)));
            control->setFocus();
            if (!fault.isEmpty())
                page->ShowFault(control, fault);
        }
    }
}

void TfrProperties::accept()
{
    const TProperties& current = fParts.Settings.GetProperties();
    // Starts as a copy, so that settings without a control, and those left alone, keep their
    // values.
    TProperties entered = current;
    for (TSettingsPage* page : std::as_const(fPages)) {
        page->ClearFault();
        page->StoreChanges(entered);
    }
    if (const std::optional<TSettingFault> fault = CheckSettings(entered, fParts.Geo))
        return ShowField(fault->Field, fTexts.Text(fault->Reason));
    // The desktop is asked only when the switch has changed, and before saving: if it refuses, the
    // dialog stays open and no setting is stored.
    if (entered.StartWithSystem != current.StartWithSystem) {
        if (const TStatus set = fParts.Platform.Desktop().SetAutostart(entered.StartWithSystem); !set)
            return ShowField("autostart",
                             fTexts.Text("noautostart") + u'\n' + fParts.Translation.GetFailure(set.Error()));
    }

    const TStatus saved = fParts.Settings.SetProperties([&](TProperties& settings) { settings = entered; });
    if (saved)
        return QDialog::accept();

    for (TSettingsPage* page : std::as_const(fPages))
        page->MarkStored();
    TGUIUtils::ShowFault(
        fFault, fParts.Translation.GetMSG(Msg::SettingsNotSaved, {fParts.Translation.GetFailure(saved.Error())}));
}

void TfrProperties::done(int result)
{
    // The base class closes the dialog and leaves its deletion to the event loop, so the members
    // can still be used below.
    QDialog::done(result);
    if (fParts.DM)
        fParts.DM->ReloadProperties();
}
