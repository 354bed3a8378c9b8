#pragma once

#include "alerts/main_lists.h"
#include "alerts/notify/desktop_alert.h"
#include "alerts/run_parts.h"

enum class TParkingAlert { Deleted = 1, PriceChanged };

/// One notification that waits for its turn.
struct TVURNotifyItem
{
    QString Header;
    QString Text;
    /// Names the offer among those announced in this run; 0 for none.
    int Data = 0;
    /// The category, counted from 1.
    int ADT = 0;
};

/// Announces offers by desktop alert, system notification or Growl, and leads a click back to the offer. Whether to
/// announce at all is for the caller to say. Lives on the UI thread.
class TNotifications final : public QObject
{
    Q_OBJECT

public:
    TNotifications(const TRunParts& parts, const TMainLists& lists);

    /// Announces an offer of a live list, in the way that the settings choose.
    void ShowAlert(const TDataEntry& offer);

    /// Announces a change of a parked offer, always by desktop alert.
    void ShowAlertParking(const TDataEntry& offer, TParkingAlert alertType);

    /// Takes everything off the screen, and shows nothing from now on.
    void Close();

signals:
    // A click asks for the window in front with that list open and the row selected. The row may be gone.
    void ShowCarRequested(TSearchEntryType type, const TRowHandle& row);
    void ShowParkingRequested(TSearchEntryType type, const TRowHandle& row);
    /// Or, by setting, for the offer's page.
    void ShowCarDetailsRequested(const TDataEntry& offer);

    void GrowlMessage(const QString& title, const QString& text);

private:
    void DisplayQueued();
    void Display(const TVURNotifyItem& item);
    void NotificationClicked(const QString& name);
    int Remember(const QString& intId);
    void LeadToCar(TSearchEntryType type, const QString& intId);
    void LeadToParked(const TDataEntry& offer);

    const TRunParts& fParts;
    const TMainLists& fLists;
    TDesktopAlertStack fAlerts;
    QList<TVURNotifyItem> fNotifyList;
    /// The feed ids of the announced offers by their `Data`, since a row may be announced before its id is recorded.
    QHash<int, QString> fAnnounced;
    int fLastData = 0;
    TTimer fDisplayTimer;
    bool fDontNewAlert = false;
};
