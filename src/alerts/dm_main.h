#pragma once

#include "alerts/alert_switches.h"
#include "alerts/housekeeping.h"
#include "alerts/notify/alert_sounds.h"
#include "alerts/notify/announcer.h"
#include "alerts/notify/notifications.h"
#include "alerts/offer_intake.h"
#include "alerts/parking/parking_checks.h"
#include "alerts/parking/reminders.h"
#include "alerts/parking/vehicle_parking.h"
#include "alerts/platform_stats.h"
#include "alerts/prices/definitions_update.h"
#include "alerts/prices/price_ranking.h"
#include "alerts/prices/top_offers.h"
#include "alerts/remote/app_notify.h"
#include "alerts/remote/growl.h"
#include "alerts/remote/mail_notify.h"
#include "alerts/saved_searches.h"
#include "alerts/seller_calls.h"
#include "alerts/storage/db_maintenance.h"
#include "alerts/storage/offer_pictures.h"
#include "alerts/storage/saved_lists.h"
#include "alerts/too_many_notice.h"
#include "alerts/update_checks.h"
#include "alerts/vehicle_counters.h"
#include "db/file_cache.h"
#include "feed/data_handling.h"

#include <QDialog>
#include <QPointer>

#include <map>
#include <set>

/// What becomes of the live lists at the end of a run.
enum class TListSaving {
    None,
    /// As an auto-save, for when nobody is there to see a wait window or a message.
    Quietly,
    /// With their pictures, behind a wait window.
    InFull,
};

/// The main data module: it owns the services of a logged-in run, wires them together and ends them in order. It is
/// made before the main window and destroyed after it. Lives on the UI thread.
///
/// It shows the failed writes of its services to the dealer by itself.
class TDMMain final : public QObject
{
    Q_OBJECT

public:
    explicit TDMMain(TRunParts parts);

    /// Once the window has its lists. From then on the housekeeping runs, and the lists of offers get the pictures
    /// they ask for.
    void AttachWindow(IMainWindow& window);

    /// Starts the feed, once the lists are restored. From then on it stops and starts with the computer's sleep.
    void StartFeed();

    /// What to tell the dealer of a failed read or write of the database: the engine's reason, and what the state of
    /// the file means for this run and the next start.
    QString DatabaseFailure(const TError& failure) const;

    /// The address under which to open an offer's page.
    QString GetURL(const TDataEntry& offer) const;

    /// Applies the settings to the services and the lists, after a window in which the dealer may have changed them:
    /// the mail timer's interval, the registration with Growl and the hot keys. The program's own notes in the
    /// settings, such as the time of the last backup, call for none of it.
    void ReloadProperties();
    /// Gives the lists their hot keys by the settings.
    void ApplyHotKeys();

    /// Stops the feed and all else that runs by itself, keeps the switches, logs out, saves the lists and makes a
    /// backup if one is due. Returns at once and is answered by `ListsSettled` and then `ShutdownDone`; a second call
    /// does nothing. A save in full that fails asks the dealer whether to try again or to go without the lists, but for
    /// when the session ends: then they are tried once more, quietly, and a failure is left as a notification.
    void Shutdown(TListSaving saving);
    bool DoClose() const { return fDoClose; }

    // Each service may use those above it.
    const TRunParts Parts;
    TMainLists Lists;
    TVURPluginHandling PlgHandling;
    TVURFileCache FileCache;
    TAlertSwitches Switches;
    TOfferReloader Reloader;
    TSellerCalls Calls;
    TVehicleCounters Counters;
    TOfferPictures Pictures;
    TDBMaintenance Maintenance;
    TSavedLists SavedLists;
    TOfferRecorder Recorder;
    TOfferIntake Intake;
    TVehicleRemoval Removal;
    TTooManyNotice TooManyNotice;
    TAlertSounds Sounds;
    TNotifications Notifications;
    TGrowlNotification GrowlNotifyClient{Parts.Settings};
    TMailNotify MailNotify{Parts};
    TVURNotifyClient AppNotifyClient{Parts};
    TVURNotifyServerAPI NotifyServerAPI{Parts};
    TPlatformStatHandling PlatformStatCounter;
    TVURPriceRanking PriceRanking{Parts, Lists};
    TVURTOPOffers TOPOffers{Parts, Lists, Removal};
    TAnnouncer Announcer;
    TDataHandlingAll DataHandling;
    TVURPriceDefinitionsUpdate PriceDefinitionsUpdate{Parts, DataHandling};
    TSavedSearches Searches;
    TUpdateChecks Updates;
    THousekeeping Housekeeping;
    TVehicleParking Parking;
    TParkingChecks ParkingChecks;
    TReminders Reminders;

signals:
    /// The dealer has been told that e-mail notification needs an address, and is to get the settings dialog.
    void SettingsRequested();

    /// The last moment for a report to the account service, and the one for other services to stop.
    void ShuttingDown();
    /// At the end of a run: the lists are saved, or are given up, and the window may go.
    void ListsSettled();
    void ShutdownDone();

private:
    void ConnectRoad();
    void ConnectRemoteNotifications();
    void ConnectPrices();
    void ConnectStatistics();
    void ConnectMessages();
    void ConnectWatchLists();
    void ConnectPowerEvents();
    void ShowFailure(Msg message, const QString& reason, std::function<void()> onClosed = {});
    void ShowFailureOnce(Msg message, const QString& reason);
    void StopServices();
    void SaveAtExit(TListSaving saving, const std::function<void()>& done);
    void AskAfterFailedSave(const QString& reason, const std::function<void()>& done);
    void SettleLists(const std::function<void()>& done);

    bool fIsFeedStarted = false;
    bool fDoClose = false;
    bool fIsSessionEnding = false;
    /// The interval of the mail timer that the last reload applied.
    int fMailNotifyInterval = Parts.Properties().MailNotifyInterval;
    /// The failures of what runs by itself that last, by their message, with the reasons that were said.
    std::map<Msg, std::set<QString>> fLastingFailures;
    std::unique_ptr<QWidget> fWaitForm;
    QPointer<QDialog> fSaveQuestion;
};
