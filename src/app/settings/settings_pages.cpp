/*
 * Fills the pages of the settings dialog. A table pairs each page's caption key and icon name with
 * a function, and that function adds headings, notes and fields to the page it is handed. Controls
 * mostly start from `page.Shown()`, and each field carries a rule that writes its value into
 * TProperties, so that storing needs no code per page. Values that do not map one to one onto a
 * setting bring a rule of their own. `parts.DM` is null at the login, and whatever needs the
 * running program tests it first.
 */
#include "settings_pages.h"

#include "alerts/dm_main.h"
#include "alerts/remote/growl_dialog.h"
#include "app/settings/phone_app_panel.h"
#include "app/settings/settings_page.h"
#include "app/settings/settings_parts.h"
#include "base/text.h"
#include "telephony/dial_app/remote_dial_dialog.h"
#include "telephony/telecom_handling.h"
#include "ui/file_edit.h"
#include "ui/vur_combo_box.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QTreeWidget>

namespace {

// Divides the running count of boxes into rows and columns, so a change here rearranges the whole
// grid.
constexpr int MarketplaceColumns = 3;
/// Automatically, and off.
constexpr int OfferedIntegrations = 2;

/// At the login nothing has started yet, so every setting acts at once.
void AddRestartNote(TSettingsPage& page, const TSettingsParts& parts, const char* key = "restart")
{
    if (parts.DM)
        page.AddNote(key);
}

// A text field with a file edit in place of the plain one, so the path is stored by the rule of
// AddText. `filter` is the key of a text, not a file pattern itself.
QLineEdit* AddFile(TSettingsPage& page, const char* key, QString TProperties::*setting, const char* filter)
{
    return page.AddText(key, setting,
                        new TFileEdit({.Title = page.Texts().Text("choosefile"), .Filter = page.Texts().Text(filter)}));
}

void FillGeneral(TSettingsPage& page, const TSettingsParts& parts)
{
    page.AddHeading("program");
    // The list comes from the translation and the language is stored by its name. AddChoice would
    // store the item's number instead. The box starts with the language in use, not with the one
    // in `Shown()`.
    auto* language = new TVURComboBox;
    language->addItems(parts.Translation.Languages());
    language->setCurrentText(parts.Translation.Language());
    page.AddField("language", language, [language](TProperties& to) { to.SelectedLanguage = language->currentText(); });
    page.AddSwitch("autostart", &TProperties::StartWithSystem);
    page.AddSwitch("wizard", &TProperties::ShowWizzard);
    page.AddSwitch("tray", &TProperties::MinimizeToTray);
    page.AddSwitch("hotkeys", &TProperties::EnableHotKeys);
    page.AddSwitch("optimization", &TProperties::DoOptimization);

    page.AddHeading("missed");
    QCheckBox* never = page.AddSwitch("neverreload", &TProperties::NeverReloadPastVehicles);
    // The false turns the rule round: this switch is enabled only while the one above is off.
    page.EnableWith(never, {page.AddSwitch("advancedreload", &TProperties::EnableAdvancedReloadPastVehicles)}, false);
}

void FillLook(TSettingsPage& page, const TSettingsParts& parts)
{
    page.AddHeading("window");
    // The item's position is what gets stored: choosing "skin2" stores 2. Items must therefore
    // keep their order, and a new one belongs at the end, or settings stored earlier would change
    // their meaning. The same holds for the other choices.
    page.AddChoice("skin", &TProperties::SelectedSkin, {"skin0", "skin1", "skin2"});
    if (parts.DM)
        page.AddFieldNote("skinrestart");
    page.AddSwitch("counter", &TProperties::ShowVehicleCounter);
    page.AddSwitch("smallscreen", &TProperties::EnableSmallScreenMode);

    page.AddHeading("views");
    page.AddChoice("carsview", &TProperties::CarsDefaultView, {"cards", "table"});
    page.AddChoice("parkingview", &TProperties::ParkingDefaultView, {"cards", "table"});
    AddRestartNote(page, parts);
}

// Three settings are edited in a dialog of their own and have no control on this page. Until the
// page is stored they live in a copy that the button and the store rule share.
void AddGrowlButton(TSettingsPage& page, const TSettingsParts& parts, QComboBox* type)
{
    const TProperties& shown = page.Shown();
    // Shared, because both lambdas below outlive this function and must see the same values.
    const auto growl =
        std::make_shared<TGrowlExtData>(TGrowlExtData{shown.IsNetworkNotification, shown.GrowlHost, shown.GrowlPort});
    QPushButton* button = page.AddButton("growlbutton");
    // The enumerator serves as the item number, so it has to match its place among the choice's
    // items.
    page.EnableWith(type, ntGrowl, {button});
    // The dialog starts from the shared copy, not from `Shown()`. Opened a second time, it shows
    // what was chosen the first time, even though nothing is stored yet.
    QObject::connect(button, &QPushButton::clicked, &page, [&page, &parts, growl] {
        TGrowlExt::Show(parts.Translation, *growl, &page, [growl](const TGrowlExtData& chosen) { *growl = chosen; });
    });
    // There is no control whose change could be noticed, so the rule is tied to none and runs with
    // every store.
    page.Tie(nullptr, [growl](TProperties& to) {
        to.IsNetworkNotification = growl->IsNetworkNotification;
        to.GrowlHost = growl->Host;
        to.GrowlPort = growl->Port;
    });
}

void FillAlerts(TSettingsPage& page, const TSettingsParts& parts)
{
    page.AddHeading("sounds");
    page.AddChoice("soundmode", &TProperties::SoundMode,
                   {"sound0", "sound1", "sound2", "sound3", "sound4", "sound5", "sound6"});
    QCheckBox* isBuiltIn = page.AddSwitch("defaultsound", &TProperties::UseDefaultSound);
    // An own sound file can be chosen only while the built-in sound is off.
    page.EnableWith(isBuiltIn, {AddFile(page, "soundfile", &TProperties::UserSoundFile, "wavefiles")}, false);

    page.AddHeading("notifications");
    QCheckBox* isShown = page.AddSwitch("shownotifications", &TProperties::ShowNotifications);
    page.EnableWith(isShown, {page.AddSwitch("notwhilevisible", &TProperties::DontShowDuringVisible)});
    page.AddSwitch("detailsonclick", &TProperties::ShowDetailPageOnNotifyClick);
    // AddButton places its button beside the last field. The choice is an argument here, so its
    // row exists before the button is added.
    AddGrowlButton(page, parts,
                   page.AddChoice("notifytype", &TProperties::NotificationType, {"notify0", "notify1", "notify2"}));

    page.AddHeading("mail");
    page.Texts().BindPlaceholder("accountaddress", page.AddText("mailreceiver", &TProperties::MailNotifyReciever));
    page.AddChoice("mailinterval", &TProperties::MailNotifyInterval,
                   {"mail0", "mail1", "mail2", "mail3", "mail4", "mail5", "mail6"});
    page.AddSwitch("mailranked", &TProperties::MailNotificationUseRankedData);
}

void FillMarketplaces(TSettingsPage& page, const TSettingsParts& parts)
{
    page.AddHeading("searchon");
    auto* choice = new QWidget;
    // The boxes share one widget, which takes a single place on the page. Each box is named after
    // its marketplace's key.
    choice->setObjectName("marketplaces");
    auto* grid = new QGridLayout(choice);
    grid->setContentsMargins({});
    for (const TMarketplaceInfo& marketplace : Marketplaces) {
        auto* box = new QCheckBox(marketplace.Name);
        box->setObjectName(marketplace.Key);
        box->setChecked(page.Shown().UsedMarketplaces[marketplace.Number]);
        // The count is taken before the box is added. With four boxes in the grid, the fifth goes
        // to row 4 / 3 = 1 and column 4 % 3 = 1.
        grid->addWidget(box, grid->count() / MarketplaceColumns, grid->count() % MarketplaceColumns);
        // Each box is tied by itself, so a change to one marketplace leaves the entries of the
        // others alone. The rule keeps a reference into `Marketplaces`, which must therefore
        // outlive the page.
        page.Tie(box,
                 [box, &marketplace](TProperties& to) { to.UsedMarketplaces[marketplace.Number] = box->isChecked(); });
    }
    page.AddWidget(choice);

    page.AddHeading("offers");
    page.AddChoice("viewtype", &TProperties::CarViewAge, {"view0", "view1", "view2", "view3"});
    page.AddSwitch("duplicates", &TProperties::EnableDuplicateFilter);
    page.AddSwitch("pricehistory", &TProperties::EnablePriceHistory);
    page.AddSwitch("topoffers", &TProperties::EnableTOPOffers);
    AddRestartNote(page, parts, "toprestart");
}

void FillLocation(TSettingsPage& page, const TSettingsParts&)
{
    page.AddHeading("yourlocation");
    page.AddNote("locationnote");
    // Not made with AddText, since the text has to pass through FormatPLZ before it is stored. The
    // welcome dialog does the same, so both write `UserZIP` in one form.
    auto* postalCode = new QLineEdit(page.Shown().UserZIP);
    page.Texts().BindPlaceholder("dealerzip", postalCode);
    page.AddField("userzip", postalCode,
                  [postalCode](TProperties& to) { to.UserZIP = FormatPLZ(postalCode->text().trimmed()); });

    page.AddHeading("position");
    page.AddNote("positionnote");
    // Latitudes end at 90 degrees, at the poles, and longitudes at 180.
    page.AddDegrees("latitude", &TProperties::UserLat, 90);
    page.AddDegrees("longitude", &TProperties::UserLon, 180);
}

/// A stored value that the list does not offer hides the panes. The box names it so, and keeps it while it is chosen.
void AddBrowserIntegration(TSettingsPage& page)
{
    const int stored = page.Shown().BrowserIntegration;
    // The offered values are 0 and 1, the positions of the first two items. Negative and larger
    // values count as not offered.
    const bool isOffered = stored >= 0 && stored < OfferedIntegrations;
    std::vector<TTextKey> items = {"automatic", "off"};
    if (!isOffered)
        items.emplace_back("hidden");
    // A stored 1 selects "off" in a list of two. A stored 5 adds a third item and selects it, at
    // position 2.
    QComboBox* box = page.NewChoice(items, isOffered ? stored : OfferedIntegrations);
    // The third item's position is no value of the setting, so the number found at the start is
    // written back. With 5 stored, position 2 gives 5 again, while position 0 gives 0.
    page.AddField("integration", box, [=](TProperties& to) {
        to.BrowserIntegration = box->currentIndex() < OfferedIntegrations ? box->currentIndex() : stored;
    });
}

void FillLists(TSettingsPage& page, const TSettingsParts&)
{
    page.AddHeading("lists");
    page.AddNumber("maxcars", &TProperties::MaxCars, 250, 10'000);
    page.AddNumber("maxparking", &TProperties::MaxCarsParking, 1, 100'000);
    page.AddSwitch("autopictures", &TProperties::AutoloadPictures);
    page.AddSwitch("autosave", &TProperties::AutoSaveVehicleLists);
    page.AddSwitch("advancedparking", &TProperties::EnableAdvancedPP);

    page.AddHeading("browser");
    AddBrowserIntegration(page);
    // Here 0 is off and 2 is automatic, unlike the integration above, where 0 is automatic and 1
    // is off.
    page.AddChoice("pictureviewer", &TProperties::BrowserUseInternalPictureViewer, {"off", "on", "automatic"});
    page.AddSwitch("desktopview", &TProperties::BrowserForceDesktopView);
    page.AddSwitch("numberrecognition", &TProperties::EnableAdvancedPhoneNumberRecognition);
}

void FillConnection(TSettingsPage& page, const TSettingsParts& parts)
{
    page.AddHeading("proxy");
    QCheckBox* usesProxy = page.AddSwitch("useproxy", &TProperties::UseProxyServer);
    // The upper limit is the highest port number that TCP knows.
    page.EnableWith(usesProxy, {page.AddText("proxyserver", &TProperties::ProxyServer),
                                page.AddNumber("proxyport", &TProperties::ProxyPort, 0, 65'535)});
    QCheckBox* logsIn = page.AddSwitch("proxyauth", &TProperties::UseProxyAuth);
    QLineEdit* user = page.AddText("proxyuser", &TProperties::ProxyUsername);
    QLineEdit* password = page.AddText("proxypassword", &TProperties::ProxyPassword);
    password->setEchoMode(QLineEdit::Password);
    // The rules form two steps: the proxy switch governs the login switch, and the login switch
    // governs user name and password.
    page.EnableWith(usesProxy, {logsIn});
    page.EnableWith(logsIn, {user, password});
    AddRestartNote(page, parts, "proxyrestart");

    page.AddHeading("dataservice");
    page.Texts().BindPlaceholder("assignedserver", page.AddText("dataserver", &TProperties::ForcedDataServer));
    page.AddNumber("threads", &TProperties::MaxThreadsOther, 1, 10);
    // Has to follow the number directly, since the note goes below whichever field was added last.
    page.AddFieldNote("threadsnote");
    page.AddSwitch("https", &TProperties::ForceHTTPS);
    page.AddSwitch("ipv6", &TProperties::EnableIPv6);
}

void FillTelephony(TSettingsPage& page, const TSettingsParts& parts)
{
    page.AddHeading("dialling");
    // The items must stand in the order of TCallChannel, because the enumerator is cast to a
    // position here and the position back to an enumerator when it is stored.
    QComboBox* channel = page.NewChoice({"dialapp", "phoner", "skype", "tapi", "callto", "xlite", "individual"},
                                        static_cast<int>(ChooseChannel(page.Shown())));
    // The channel is worked out by ChooseChannel and written by SetChannel, not held in one member
    // that AddChoice could point to.
    page.AddField("channel", channel,
                  [channel](TProperties& to) { SetChannel(to, static_cast<TCallChannel>(channel->currentIndex())); });
    QPushButton* profiles = page.AddButton("profiles");
    QObject::connect(profiles, &QPushButton::clicked, &page, [&page, &parts] { TVURRemoteDial::Show(&page, parts); });
    // Two rules watch the same box, each for its own item. With any other channel chosen, neither
    // the button nor the program's path can be used.
    page.EnableWith(channel, static_cast<int>(TCallChannel::DialApp), {profiles});
    page.EnableWith(channel, static_cast<int>(TCallChannel::Individual),
                    {AddFile(page, "callprogram", &TProperties::IndividualCallAppPath, "allfiles")});
    page.AddSwitch("browseroncall", &TProperties::OpenBrowserOnCall);

    page.AddHeading("numbers");
    page.AddChoice("numbersel", &TProperties::NumberSel, {"landline", "mobilenumber"});
    page.AddSwitch("landcode", &TProperties::UseLandcode);
    QCheckBox* usesOutsideLine = page.AddSwitch("usedun", &TProperties::UseDUN);
    page.EnableWith(usesOutsideLine, {page.AddText("dun", &TProperties::DUN)});
}

void FillPhoneApp(TSettingsPage& page, const TSettingsParts& parts)
{
    page.AddHeading("linkphone");
    page.AddNote(parts.DM ? "linknote" : "afterlogin");
    // At the login the page ends after its note, since the panel needs the running program.
    if (!parts.DM)
        return;
    auto* panel = new TPhoneAppPanel(*parts.DM);
    page.AddWidget(panel);
    // The page emits `Entered` each time it is shown, so the code is generated anew on every visit
    // and not while the dialog is being built.
    QObject::connect(&page, &TSettingsPage::Entered, panel, &TPhoneAppPanel::GenerateNotifyQRCode);
}

void FillDealer(TSettingsPage& page, const TSettingsParts&)
{
    page.AddHeading("address");
    page.AddText("company", &TProperties::Company);
    // The documents print `Surname` first.
    page.AddText("firstname", &TProperties::Surname);
    // The counterpart of the line above: the last name is kept in `Name`, the first name in
    // `Surname`. Swapping the two would swap the names on the documents.
    page.AddText("lastname", &TProperties::Name);
    page.AddText("street", &TProperties::Street);
    page.AddText("postalcode", &TProperties::Postalcode);
    page.AddText("city", &TProperties::City);

    page.AddHeading("contact");
    page.AddText("telephone", &TProperties::Telephone);
    page.AddText("telefax", &TProperties::Telefax);
    page.AddText("mobilephone", &TProperties::Mobile);
    page.AddText("email", &TProperties::EMail);
    page.AddText("website", &TProperties::Website);
}

void FillDocuments(TSettingsPage& page, const TSettingsParts&)
{
    page.AddHeading("confirmation");
    page.AddText("taxnumber", &TProperties::TaxNumber);
    page.AddText("ustid", &TProperties::UStId);
    QCheckBox* usesLogo = page.AddSwitch("uselogo", &TProperties::UseReportLogo);
    // The file field is created after its switch and so lies below it. It can be edited only while
    // the switch is on.
    page.EnableWith(usesLogo, {AddFile(page, "logofile", &TProperties::ReportLogoFile, "picturefiles")});
    QCheckBox* usesSignature = page.AddSwitch("usesign", &TProperties::UseSignLogo);
    page.EnableWith(usesSignature, {AddFile(page, "signfile", &TProperties::ReportSignFile, "picturefiles")});
    page.AddNote("exposenote");
}

void FillPlugins(TSettingsPage& page, const TSettingsParts& parts)
{
    page.AddHeading("loadedplugins");
    page.AddNote(parts.DM ? "pluginsnote" : "afterlogin");
    if (!parts.DM)
        return;
    const TFormTexts& texts = page.Texts();
    auto* list = new QTreeWidget;
    // The rows have no children, so the space for expanding them is dropped.
    list->setRootIsDecorated(false);
    list->setHeaderLabels({texts.Text("pluginname"), texts.Text("pluginversion"), texts.Text("pluginauthor"),
                           texts.Text("plugincomment")});
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Each row is handed to the list as its parent, which then owns it. Nothing on this page is
    // tied to a setting; it only informs.
    for (const IVURPlugin* plugin : parts.DM->PlgHandling.Plugins())
        new QTreeWidgetItem(list, {plugin->Name(), plugin->Version(), plugin->Author(), plugin->Comment()});
    page.AddWidget(list);
}

// The order here is the order of the pages in the dialog. A new page needs its function above and
// one line here.
constexpr TSettingsPageKind Pages[] = {
    {"pagegeneral", "gear", FillGeneral},
    {"pagelook", "palette", FillLook},
    {"pagealerts", "bell", FillAlerts},
    {"pagemarketplaces", "shop", FillMarketplaces},
    {"pagelocation", "geo-alt", FillLocation},
    {"pagelists", "list-ul", FillLists},
    {"pageconnection", "hdd-network", FillConnection},
    {"pagetelephony", "telephone", FillTelephony},
    {"pagephoneapp", "phone", FillPhoneApp},
    {"pagedealer", "building", FillDealer},
    {"pagedocuments", "file-earmark-text", FillDocuments},
    {"pageplugins", "plug", FillPlugins},
};

} // namespace

// The span refers to the table itself, which exists for the whole run, so callers may keep it.
std::span<const TSettingsPageKind> SettingsPages()
{
    return Pages;
}
