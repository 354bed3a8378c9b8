#include "properties_file.h"

#include <QLocale>

#include <cmath>

namespace {

/// A text that is stored enciphered.
struct TSecret
{
    QString TProperties::*Member;
};

/// A number outside the range is replaced by `Otherwise`, or by its default.
struct TRange
{
    int Min = INT_MIN;
    int Max = INT_MAX;
    std::optional<int> Otherwise;
};

template <class... TValues>
using TMemberOf = std::variant<TSecret, TValues TProperties::*...>;

struct TSetting
{
    TMemberOf<QString, bool, int, qint64, double, TSkin, TSoundMode, TNotificationType, TCarViewType> Member;
    const char* Section;
    const char* Key;
    TRange Range;
};

// Adding a setting is one member of TProperties and one row here.
constexpr TSetting Settings[] = {
    {&TProperties::SelectedLanguage, "general", "language"},
    {&TProperties::StartWithSystem, "general", "startwithsystem"},
    {&TProperties::MinimizeToTray, "general", "minimizetotray"},
    {&TProperties::EnableHotKeys, "general", "enablehotkeys"},
    {&TProperties::EnableDuplicateFilter, "general", "enableduplicatefilter"},
    {&TProperties::ShowVehicleCounter, "general", "showvehiclecounter"},
    {&TProperties::ShowWizzard, "general", "showtipps"},

    {&TProperties::SoundMode, "general", "soundmode", {0, 6}},
    {&TProperties::UseDefaultSound, "general", "usedefaultsound"},
    {&TProperties::UserSoundFile, "general", "usersoundfile"},
    {&TProperties::ShowNotifications, "general", "shownotifications"},
    {&TProperties::ShowDetailPageOnNotifyClick, "general", "showdetailpageonnotifyclick"},
    {&TProperties::DontShowDuringVisible, "general", "dontshowduringvisible"},
    {&TProperties::NotificationType, "view", "notificationtype", {0, 2}},
    {&TProperties::MailNotifyInterval, "view", "mailnotifyinterval", {0, 6}},
    {&TProperties::MailNotifyReciever, "view", "mailnotifyreciever"},
    {&TProperties::MailNotificationUseRankedData, "view", "mailuserankeddata"},
    {&TProperties::IsNetworkNotification, "growlext", "isnetworknotification"},
    {&TProperties::GrowlHost, "growlext", "host"},
    {&TProperties::GrowlPort, "growlext", "port", {1, 65535}},
    {&TProperties::UniqueID, "general", "uniqueid"},

    {&TProperties::SelectedSkin, "view", "skin", {0, 2}},
    {&TProperties::CarsDefaultView, "view", "carsdefaultview", {0, 1}},
    {&TProperties::ParkingDefaultView, "view", "parkingdefaultview", {0, 1}},
    {&TProperties::EnableSmallScreenMode, "view", "smallscreenmode"},
    // Any value but the two that the dialog offers hides the panes.
    {&TProperties::BrowserIntegration, "view", "browserintegration"},
    {&TProperties::BrowserForceDesktopView, "view", "browserdesktopview"},
    {&TProperties::BrowserUseInternalPictureViewer, "view", "browseruseinternalpictureviewer", {0, 2}},

    {&TProperties::CarViewAge, "advanced", "carviewage", {0, 3}},
    {&TProperties::ForcedDataServer, "misc", "fds"},
    {&TProperties::MaxThreadsPKW, "advanced", "maxthreadspkw", {1, 10}},
    {&TProperties::MaxThreadsOther, "advanced", "maxthreadsother", {1, 10, 5}},
    {&TProperties::EnablePriceHistory, "advanced", "enablepricehistory"},
    {&TProperties::EnableIPv6, "advanced", "enableipv6"},
    {&TProperties::ForceHTTPS, "advanced", "enableforcehttps"},

    {&TProperties::MaxCars, "advanced", "maxcars", {250, 10000, 500}},
    {&TProperties::MaxCarsParking, "advanced", "maxcarsparking"},
    {&TProperties::AutoloadPictures, "advanced", "autoloadpictures"},
    {&TProperties::AutoSaveVehicleLists, "advanced", "autosavevehiclelists"},
    {&TProperties::ShowPriceRankingInfo, "advanced", "showvpinfo"},
    {&TProperties::EnableAdvancedPP, "advanced", "enableadvancedpp"},
    {&TProperties::EnableAdvancedPhoneNumberRecognition, "advanced", "enableadvancedpnr"},
    {&TProperties::NeverReloadPastVehicles, "advanced", "neverreloadpastvehicles"},
    {&TProperties::EnableAdvancedReloadPastVehicles, "advanced", "enableadvancedreloadpast"},
    {&TProperties::DefaultAdvancedReloadVal, "advanced", "defaultadvancedreloadval", {0, 9}},
    {&TProperties::DoOptimization, "advanced", "dooptimization"},

    {&TProperties::EnableTOPOffers, "advanced", "enabletopoffers"},
    {&TProperties::TOPOffersDistance, "misc", "topoffersdistance"},
    {&TProperties::TOPOffersType, "misc", "topofferstype", {0, 2}},
    {&TProperties::TOPOffersPriceRange, "misc", "topofferspricetype", {0, 10}},

    {&TProperties::UseProxyServer, "internet", "useproxyserver"},
    {&TProperties::ProxyServer, "internet", "proxyserver"},
    {&TProperties::ProxyPort, "internet", "proxyport", {0, 65535}},
    {&TProperties::UseProxyAuth, "internet", "useproxyauth"},
    {&TProperties::ProxyUsername, "internet", "proxyusername"},
    {TSecret{&TProperties::ProxyPassword}, "internet", "proxypassword"},

    {&TProperties::UseDefaultCallApp, "telecom", "usedefault"},
    {&TProperties::UsePhoner, "telecom", "usephoner"},
    {&TProperties::UseSkype, "telecom", "useskype"},
    {&TProperties::UseCallTo, "telecom", "usecallto"},
    {&TProperties::UseIndividual, "telecom", "useindividual"},
    {&TProperties::UseVURRemoteDial, "telecom", "usevurremotedial"},
    {&TProperties::XLite, "telecom", "xlite"},
    {&TProperties::IndividualCallAppPath, "telecom", "individualcallapppath"},
    {&TProperties::ShowProfileSelection, "telecom", "showprofileselection"},
    {&TProperties::EnableIPSync, "telecom", "ipsync"},
    {&TProperties::NumberSel, "telecom", "numbersel", {0, 1}},
    {&TProperties::UseLandcode, "telecom", "uselandcode"},
    {&TProperties::UseDUN, "telecom", "usedun"},
    {&TProperties::DUN, "telecom", "dun"},
    {&TProperties::OpenBrowserOnCall, "telecom", "openbrowser"},

    {&TProperties::Company, "general", "company"},
    {&TProperties::Name, "general", "name"},
    {&TProperties::Surname, "general", "surname"},
    {&TProperties::Street, "general", "street"},
    {&TProperties::Postalcode, "general", "postalcode"},
    {&TProperties::City, "general", "city"},
    {&TProperties::Telephone, "general", "telephone"},
    {&TProperties::Telefax, "general", "telefax"},
    {&TProperties::Mobile, "general", "mobile"},
    {&TProperties::EMail, "general", "email"},
    {&TProperties::Website, "general", "website"},
    {&TProperties::TaxNumber, "general", "taxnumber"},
    {&TProperties::UStId, "general", "ustid"},

    {&TProperties::UserZIP, "location", "userzip"},
    {&TProperties::UserLat, "location", "userlat"},
    {&TProperties::UserLon, "location", "userlon"},

    {&TProperties::UseReportLogo, "report", "usereportlogo"},
    {&TProperties::ReportLogoFile, "report", "reportlogofile"},
    {&TProperties::UseSignLogo, "report", "usesignlogo"},
    {&TProperties::ReportSignFile, "report", "reportsignfile"},
    {&TProperties::ExposeLogo, "expose", "logo"},
    {&TProperties::ExposeLogoAlign, "expose", "logoalign", {0, 2}},

    {&TProperties::Username, "userdata", "username"},
    {&TProperties::SavePassword, "userdata", "savepassword"},
    {TSecret{&TProperties::SavedPassword}, "userdata", "password"},

    {&TProperties::SoundEnabledAtExit, "estatus", "soundenabled"},
    {&TProperties::DirectCallEnabledAtExit, "estatus", "directcallenabled"},
    {&TProperties::AppNotifyEnabledAtExit, "estatus", "appnotifyenabled"},
    {&TProperties::MailNotifyEnabledAtExit, "estatus", "mailnotifyenabled"},

    {&TProperties::LastBackup, "misc", "lastbackup"},
    {&TProperties::LastShutdown, "misc", "lastshutdown"},
    {&TProperties::LastDefinitionUpdate, "misc", "lastdefinitionupdate"},
    {&TProperties::LastUpdateCheck, "misc", "lastupdatecheck"},
    {&TProperties::UpdateIgnoreDays, "misc", "updateignoredays"},
    {&TProperties::TempData, "tempdata", "tempdata"},
};

constexpr const char* MarketplacesSection = "marketplaces";

/// Reads one stored text into its member, which keeps its default when the text makes no sense.
struct TSettingReader
{
    TProperties& Properties;
    const TSecretBox& Secrets;
    const QString& Text;
    const TRange& Range;

    void operator()(QString TProperties::*member) const { Properties.*member = Text; }
    void operator()(TSecret secret) const { Properties.*secret.Member = Secrets.Open(Text).value_or(QString()); }

    void operator()(double TProperties::*member) const
    {
        const double number = QString(Text).replace(u',', u'.').toDouble();
        Properties.*member = std::isfinite(number) ? number : 0;
    }

    template <class TNumber>
    void operator()(TNumber TProperties::*member) const
    {
        bool isNumber = false;
        const qint64 number = Text.toLongLong(&isNumber);
        if (!isNumber)
            return;
        if (std::is_same_v<TNumber, qint64> || (number >= Range.Min && number <= Range.Max))
            Properties.*member = static_cast<TNumber>(number);
        else if (Range.Otherwise)
            Properties.*member = static_cast<TNumber>(*Range.Otherwise);
    }
};

struct TSettingWriter
{
    const TProperties& Properties;
    const TSecretBox& Secrets;

    TResult<QString> operator()(QString TProperties::*member) const { return Properties.*member; }
    TResult<QString> operator()(TSecret secret) const { return Secrets.Seal(Properties.*secret.Member); }

    TResult<QString> operator()(double TProperties::*member) const
    {
        return QString::number(Properties.*member, 'f', QLocale::FloatingPointShortest);
    }

    template <class TNumber>
    TResult<QString> operator()(TNumber TProperties::*member) const
    {
        return QString::number(static_cast<qint64>(Properties.*member));
    }
};

} // namespace

TProperties ReadProperties(const TIniFile& file, const TSecretBox& secrets)
{
    TProperties properties;
    for (const TSetting& setting : Settings) {
        if (const std::optional<QString> text = file.Value(setting.Section, setting.Key))
            std::visit(TSettingReader{properties, secrets, *text, setting.Range}, setting.Member);
    }
    for (const TMarketplaceInfo& marketplace : Marketplaces)
        properties.UsedMarketplaces[marketplace.Number] = file.ReadBool(MarketplacesSection, marketplace.Key, true);
    return properties;
}

TStatus WriteProperties(TIniFile& file, const TProperties& properties, const TSecretBox& secrets)
{
    for (const TSetting& setting : Settings) {
        const TResult<QString> text = std::visit(TSettingWriter{properties, secrets}, setting.Member);
        if (!text)
            return text.Error();
        file.WriteString(setting.Section, setting.Key, *text);
    }
    for (const TMarketplaceInfo& marketplace : Marketplaces)
        file.WriteBool(MarketplacesSection, marketplace.Key, properties.UsedMarketplaces[marketplace.Number]);
    return {};
}

void KeepInRange(TProperties& properties)
{
    for (const TSetting& setting : Settings) {
        const auto* member = std::get_if<int TProperties::*>(&setting.Member);
        if (member && (properties.**member < setting.Range.Min || properties.**member > setting.Range.Max))
            properties.** member = setting.Range.Otherwise.value_or(TProperties().**member);
    }
}
