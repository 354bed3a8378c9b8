#pragma once

#include "model/search_query.h"
#include "settings/dial_profiles.h"

enum TSkin : int { skSterling, skClearDay, skDark };

/// Which events make a sound.
enum TSoundMode : int {
    smGeneral,
    smOnlyCars,
    smOnlyParking,
    smRated,
    smCarsAndParking,
    smCarsAndRated,
    smParkingAndRated,
};

enum TNotificationType : int { ntSystem, ntDesktopAlert, ntGrowl };

struct TVURProxySetting
{
    bool UseProxy = false;
    QString Host;
    int Port = 0;
    bool UseAuth = false;
    QString AuthName;
    QString AuthPassword;

    bool operator==(const TVURProxySetting&) const = default;
};

/// Every user setting, with its default. A plain value: a worker gets a copy. properties_file.cpp has the keys.
struct TProperties
{
    // General.
    QString SelectedLanguage = "Deutsch";
    bool StartWithSystem = false;
    bool MinimizeToTray = false;
    bool EnableHotKeys = true;
    bool EnableDuplicateFilter = false;
    bool ShowVehicleCounter = true;
    bool ShowWizzard = false;

    // Sounds and notifications.
    TSoundMode SoundMode = smGeneral;
    bool UseDefaultSound = true;
    QString UserSoundFile;
    bool ShowNotifications = true;
    bool ShowDetailPageOnNotifyClick = false;
    bool DontShowDuringVisible = true;
    TNotificationType NotificationType = ntDesktopAlert;
    /// A choice from 0, hourly, to 6, every ten seconds.
    int MailNotifyInterval = 3;
    /// Empty means the account's own address.
    QString MailNotifyReciever;
    bool MailNotificationUseRankedData = true;
    bool IsNetworkNotification = false;
    QString GrowlHost;
    int GrowlPort = 23053;
    /// The code that links the phone app to the account.
    QString UniqueID;

    // The look.
    TSkin SelectedSkin = skSterling;
    /// 0 cards, 1 table; the same for the watch lists.
    int CarsDefaultView = 0;
    int ParkingDefaultView = 0;
    bool EnableSmallScreenMode = false;
    /// 0 automatic, 1 off.
    int BrowserIntegration = 0;
    bool BrowserForceDesktopView = false;
    /// 0 off, 1 on, 2 automatic.
    int BrowserUseInternalPictureViewer = 2;

    // The feed.
    TSEMarketplaces UsedMarketplaces = AllMarketplaces();
    TCarViewType CarViewAge = cvAll;
    /// Replaces the data server that the login assigned.
    QString ForcedDataServer;
    int MaxThreadsPKW = 10;
    int MaxThreadsOther = 3;
    bool EnablePriceHistory = true;
    bool EnableIPv6 = false;
    bool ForceHTTPS = false;

    // Lists.
    int MaxCars = 5000;
    int MaxCarsParking = 2000;
    bool AutoloadPictures = true;
    bool AutoSaveVehicleLists = false;
    bool ShowPriceRankingInfo = true;
    bool EnableAdvancedPP = true;
    bool EnableAdvancedPhoneNumberRecognition = true;
    bool NeverReloadPastVehicles = false;
    bool EnableAdvancedReloadPastVehicles = false;
    int DefaultAdvancedReloadVal = 5;
    /// Lowers the priority of other programs.
    bool DoOptimization = false;

    // TOP offers.
    bool EnableTOPOffers = false;
    int TOPOffersDistance = 100;
    /// 0 all, 1 private, 2 dealers.
    int TOPOffersType = 0;
    int TOPOffersPriceRange = 0;

    // The proxy.
    bool UseProxyServer = false;
    QString ProxyServer;
    int ProxyPort = 0;
    bool UseProxyAuth = false;
    QString ProxyUsername;
    QString ProxyPassword;

    // Telephony.
    bool UseDefaultCallApp = true;
    bool UsePhoner = false;
    bool UseSkype = false;
    bool UseCallTo = false;
    bool UseIndividual = false;
    bool UseVURRemoteDial = false;
    bool XLite = false;
    QString IndividualCallAppPath;
    bool ShowProfileSelection = false;
    bool EnableIPSync = true;
    /// 0 prefers a landline number, 1 a mobile one.
    int NumberSel = 1;
    bool UseLandcode = false;
    bool UseDUN = false;
    QString DUN;
    bool OpenBrowserOnCall = false;
    /// Kept in a file of their own, vurremotedial.dat.
    TVURRemoteDialProfiles VURRemoteDialProfiles;

    // The dealer.
    QString Company;
    QString Name;
    QString Surname;
    QString Street;
    QString Postalcode;
    QString City;
    QString Telephone;
    QString Telefax;
    QString Mobile;
    QString EMail;
    QString Website;
    QString TaxNumber;
    QString UStId;

    // The dealer's location.
    QString UserZIP;
    /// The position to use when the postal code has none.
    double UserLat = 0;
    double UserLon = 0;
    /// Where the dealer is, in degrees; 0 when that is not known. The store derives it from the three above.
    double Lat = 0;
    double Lon = 0;

    // Documents.
    bool UseReportLogo = false;
    QString ReportLogoFile;
    bool UseSignLogo = false;
    QString ReportSignFile;
    QString ExposeLogo;
    /// 0 left, 1 centred, 2 right.
    int ExposeLogoAlign = 1;

    // The login.
    QString Username;
    bool SavePassword = false;
    /// Empty unless the dealer asked to have it kept.
    QString SavedPassword;

    // The alert switches as they stood at the last exit.
    bool SoundEnabledAtExit = true;
    bool DirectCallEnabledAtExit = true;
    bool AppNotifyEnabledAtExit = false;
    bool MailNotifyEnabledAtExit = false;

    // Housekeeping.
    /// This and the next two are `LocalClockToUnix` seconds; 0 means never.
    qint64 LastBackup = 0;
    qint64 LastShutdown = 0;
    qint64 LastDefinitionUpdate = 0;
    /// True Unix seconds.
    qint64 LastUpdateCheck = 0;
    int UpdateIgnoreDays = 0;
    /// Asks the next start to clear the deleted flag of every stored car.
    bool TempData = false;

    /// The postal code that stands for the dealer's location.
    QString LocationPostalcode() const { return UserZIP.isEmpty() ? Postalcode : UserZIP; }

    TVURProxySetting GetProxySettings() const
    {
        return {UseProxyServer, ProxyServer, ProxyPort, UseProxyAuth, ProxyUsername, ProxyPassword};
    }

    bool operator==(const TProperties&) const = default;
};
