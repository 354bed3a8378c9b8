#include "remote_dial_dialog.h"

#include "telephony/dial_app/profile_dialogs.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

namespace {

constexpr QSize SizeInCharacters(84, 32);
constexpr int NameColumnWidth = 235;
constexpr int ActivityHeight = 6;

QProgressBar* NewActivityBar()
{
    auto* bar = new QProgressBar;
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(ActivityHeight);
    QSizePolicy policy = bar->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(policy);
    return bar;
}

} // namespace

TVURRemoteDial* TVURRemoteDial::Show(QWidget* parent, const TTelephonyParts& parts)
{
    auto* dialog = new TVURRemoteDial(parent, parts);
    dialog->open();
    dialog->fSearch.Start();
    return dialog;
}

TVURRemoteDial::TVURRemoteDial(QWidget* parent, const TTelephonyParts& parts)
    : QDialog(parent),
      fParts(parts),
      fTexts(TranslateForm(parts.Translation, "frmvurremotedial")),
      fProfiles(parts.Settings.GetProperties().VURRemoteDialProfiles),
      fSearch(parts.ServerData.GetServerData().DialDiscovery, parts.Clock),
      fPairing(parts.ServerData.GetServerData().DialPairingPassword, parts.Platform.Desktop().GetUsername(),
               parts.Clock)
{
    setAttribute(Qt::WA_DeleteOnClose);
    fTexts.BindText("cap", this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NewPhonesGroup(), 2);
    layout->addWidget(NewProfilesGroup(), 3);
    fShowProfileSelection = fTexts.BindText("showprofileselection", new QCheckBox);
    fShowProfileSelection->setChecked(parts.Settings.GetProperties().ShowProfileSelection);
    layout->addWidget(fShowProfileSelection);
    fEnableIPSync = fTexts.BindText("ipsync", new QCheckBox);
    fEnableIPSync->setChecked(parts.Settings.GetProperties().EnableIPSync);
    layout->addWidget(fEnableIPSync);
    layout->addWidget(NewInformationLink(), 0, Qt::AlignRight);
    layout->addWidget(NewOkCancelButtons(this, parts.Translation));

    ShowProfiles(-1);
    ConnectPairing();
    resize(fontMetrics().averageCharWidth() * SizeInCharacters.width(),
           fontMetrics().height() * SizeInCharacters.height());
}

QWidget* TVURRemoteDial::NewPhonesGroup()
{
    auto* group = fTexts.BindText("phones", new QGroupBox);
    auto* layout = new QVBoxLayout(group);
    fPhoneList = fTexts.BindToolTip("pairhint", new QListWidget);
    layout->addWidget(fPhoneList);
    QProgressBar* activity = NewActivityBar();
    layout->addWidget(activity);

    connect(&fSearch, &TPhoneSearch::Started, activity, &QWidget::show);
    connect(&fSearch, &TPhoneSearch::Ended, activity, &QWidget::hide);
    connect(&fSearch, &TPhoneSearch::Ended, this, &TVURRemoteDial::ShowPhones);
    connect(fPhoneList, &QListWidget::doubleClicked, this,
            [this](const QModelIndex& line) { fPairing.Pair(fPhones.at(line.row())); });
    return group;
}

QWidget* TVURRemoteDial::NewProfilesGroup()
{
    auto* group = fTexts.BindText("profiles", new QGroupBox);
    auto* layout = new QVBoxLayout(group);
    fProfileList = new QTreeWidget;
    fProfileList->setRootIsDecorated(false);
    fProfileList->setAlternatingRowColors(true);
    fProfileList->setHeaderLabels({fTexts.Text("name"), fTexts.Text("ip")});
    fProfileList->header()->resizeSection(0, NameColumnWidth);
    layout->addWidget(fProfileList);

    auto* actions = new QHBoxLayout;
    layout->addLayout(actions);
    const auto add = [&](QPushButton* button, const QIcon& icon, auto action) {
        button->setIcon(icon);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, action);
        actions->addWidget(button);
        return button;
    };
    add(fTexts.BindText("new", new QPushButton), Icon("plus-lg"), [this] { AddProfile({}, false); });
    const std::array needSelection = {
        add(fTexts.BindText("edit", new QPushButton), Icon("pencil"), &TVURRemoteDial::EditProfile),
        add(fTexts.BindText("delete", new QPushButton), Icon("trash"), &TVURRemoteDial::DeleteProfile),
    };
    actions->addStretch();
    fDeleteAll = add(fTexts.BindText("deleteall", new QPushButton), Icon("x-lg"), &TVURRemoteDial::DeleteAllProfiles);

    for (QPushButton* button : needSelection) {
        button->setEnabled(false);
        connect(fProfileList, &QTreeWidget::itemSelectionChanged, button,
                [this, button] { button->setEnabled(SelectedProfile() >= 0); });
    }
    return group;
}

QWidget* TVURRemoteDial::NewInformationLink()
{
    const QString website = fParts.ServerData.GetServerData().Website;
    auto* link = new QLabel(this);
    link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    link->setHidden(website.isEmpty());
    fTexts.BindWith("information", link,
                    [link](const QString& text) { link->setText("<a href='#'>" + text.toHtmlEscaped() + "</a>"); });
    connect(link, &QLabel::linkActivated, this, [this, website] {
        if (!fParts.Platform.Desktop().OpenWebAddress(website + "/vur-dial"))
            TGUIUtils::ShowWarning(this, fParts.Translation.GetMSG(Msg::PageNotOpened));
    });
    return link;
}

void TVURRemoteDial::ConnectPairing()
{
    connect(&fPairing, &TPhonePairing::Failed, this,
            [this](Msg reason) { TGUIUtils::ShowError(this, fParts.Translation.GetMSG(reason)); });
    connect(&fPairing, &TPhonePairing::Paired, this, [this](const TVURRemoteDialProfile& draft) {
        const TAddVURDialProfile* dialog = AddProfile(draft, true);
        connect(&fPairing, &TPhonePairing::GotConCode, dialog, &TAddVURDialProfile::OnGotConCode);
        connect(dialog, &QDialog::finished, &fPairing, &TPhonePairing::Unpair);
    });
}

void TVURRemoteDial::accept()
{
    // A failed write reaches the dealer through the settings' own signal.
    std::ignore = fParts.Settings.SetProperties([this](TProperties& settings) {
        settings.VURRemoteDialProfiles = fProfiles;
        settings.ShowProfileSelection = fShowProfileSelection->isChecked();
        settings.EnableIPSync = fEnableIPSync->isChecked();
    });
    QDialog::accept();
}

void TVURRemoteDial::ShowPhones(const QList<TFoundPhone>& phones)
{
    if (phones == fPhones)
        return;
    fPhones = phones;
    fPhoneList->clear();
    for (const TFoundPhone& phone : phones)
        new QListWidgetItem(Icon("phone"), phone.Text, fPhoneList);
}

void TVURRemoteDial::ShowProfiles(qsizetype selected)
{
    fProfileList->clear();
    for (const TVURRemoteDialProfile& profile : std::as_const(fProfiles.Items))
        new QTreeWidgetItem(fProfileList, {profile.PhoneName, profile.Host});
    fProfileList->setCurrentItem(fProfileList->topLevelItem(static_cast<int>(selected)));
    fDeleteAll->setEnabled(!fProfiles.Items.isEmpty());
}

TAddVURDialProfile* TVURRemoteDial::AddProfile(const TVURRemoteDialProfile& draft, bool autoMode)
{
    return TAddVURDialProfile::Show(this, fParts.Translation, fParts.Clock, draft, autoMode,
                                    [this](const TVURRemoteDialProfile& profile) {
                                        fProfiles.AddProfile(profile);
                                        ShowProfiles(fProfiles.Items.size() - 1);
                                    });
}

void TVURRemoteDial::EditProfile()
{
    const int index = SelectedProfile();
    TEditVURDialProfile::Show(this, fParts.Translation, fProfiles.Items.at(index),
                              [this, index](const TVURRemoteDialProfile& profile) {
                                  fProfiles.ReplaceProfile(index, profile);
                                  ShowProfiles(index);
                              });
}

void TVURRemoteDial::DeleteProfile()
{
    TGUIUtils::Confirm(this, fParts.Translation.GetMSG(Msg::ConfirmDeleteProfile), [this, index = SelectedProfile()] {
        fProfiles.Items.removeAt(index);
        ShowProfiles(-1);
    });
}

void TVURRemoteDial::DeleteAllProfiles()
{
    TGUIUtils::Confirm(this, fParts.Translation.GetMSG(Msg::ConfirmDeleteAllProfiles), [this] {
        fProfiles.Items.clear();
        ShowProfiles(-1);
    });
}

int TVURRemoteDial::SelectedProfile() const
{
    return fProfileList->indexOfTopLevelItem(fProfileList->selectedItems().value(0));
}
