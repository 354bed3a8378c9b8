/*
 * Shows the installed and the available version and opens the download or the change log in the
 * browser through IDesktop. A download that opens accepts the dialog; closing and ignoring both
 * reject it, and only `IgnoreDays()` tells these two apart.
 */
#include "update_dialog.h"

#include "base/text.h"
#include "platform/platform.h"
#include "ui/gui_utils.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QSpinBox>

namespace {

/// After a week the update is offered again, whatever was chosen.
constexpr int MaxIgnoreDays = 7;

// A label guesses by default whether its text is rich text. Version texts are shown as they are,
// even if they contain something like a tag.
QLabel* NewPlainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TFormUpdate::TFormUpdate(const TTranslationHandling& translation, IDesktop& desktop, const TUpdateInfo& update,
                         QWidget* parent)
    : QDialog(parent), fTexts(TranslateForm(translation, "frmupdate")), fDesktop(desktop)
{
    setAttribute(Qt::WA_DeleteOnClose);
    fTexts.BindText("cap", this);

    auto* versions = new QFormLayout;
    versions->addRow(fTexts.BindText("installed", new QLabel), NewPlainLabel(update.LocalVersion));
    versions->addRow(fTexts.BindText("available", new QLabel), NewPlainLabel(update.NewVersion));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close);
    auto* download = fTexts.BindText("download", buttons->addButton(QString(), QDialogButtonBox::AcceptRole));
    auto* changes = fTexts.BindText("changes", buttons->addButton(QString(), QDialogButtonBox::HelpRole));
    download->setEnabled(!update.DownloadURL.isEmpty());
    download->setDefault(true);
    changes->setEnabled(!update.ChangelogURL.isEmpty());
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The lambdas hold their own copy of `update`, since the caller's may be gone when a button is
    // clicked.
    connect(changes, &QPushButton::clicked, this, [this, update] { Open(update.ChangelogURL); });
    // If the browser does not open, the dialog stays, so the dealer can try again.
    connect(download, &QPushButton::clicked, this, [this, update] {
        if (Open(update.DownloadURL))
            accept();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(14);
    layout->addWidget(fTexts.BindText("heading", TGUIUtils::NewHeading()));
    layout->addLayout(versions);
    // A required update gets no row for ignoring it, so `IgnoreDays()` stays 0.
    if (update.Required)
        layout->addWidget(fTexts.BindText("required", new QLabel));
    else
        layout->addLayout(NewIgnoreRow());
    layout->addWidget(buttons);
    download->setFocus();
}

QLayout* TFormUpdate::NewIgnoreRow()
{
    auto* days = new QSpinBox;
    days->setObjectName("ignoreDays");
    // Starts at 1, because 0 means that nothing was ignored.
    days->setRange(1, MaxIgnoreDays);
    days->setValue(3);
    auto* label = fTexts.BindText("days", new QLabel);
    label->setBuddy(days);

    auto* ignore = fTexts.BindText("ignore", new QPushButton);
    // Enter is meant for the download, the default button, even from the spin box beside this one.
    ignore->setAutoDefault(false);
    connect(ignore, &QPushButton::clicked, this, [this, days] {
        // Set before reject(), so that the number is there when the dialog reports its end.
        fIgnoreDays = days->value();
        reject();
    });

    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(label);
    row->addWidget(days);
    row->addWidget(ignore);
    row->addStretch();
    return row;
}

// Returns whether the address was opened. On failure the message names it, so it can still be
// opened by hand.
bool TFormUpdate::Open(const QString& address)
{
    const bool opened = fDesktop.OpenWebAddress(address);
    if (!opened)
        TGUIUtils::ShowError(this, FormatText(fTexts.Text("notopened"), {address}));
    return opened;
}
