/*
 * Words the announcements of offers and sends them out by one of two ways. Desktop alerts show
 * directly and carry their click handler with them. System and Growl messages gather in
 * `fNotifyList` until the display timer empties it, either one by one or as a single summary. A
 * system notification is known only by its name, so that name carries the category and a number
 * under which `fAnnounced` keeps the feed id. Clicks end in signals that ask for the list row or
 * the offer's page.
 */
#include "notifications.h"

#include "alerts/log.h"
#include "base/numbers.h"
#include "base/text.h"

namespace {

constexpr auto DisplayInterval = 10s;
/// More than these in one interval are summed up in one notification.
constexpr qsizetype MostSingleNotifications = 5;
/// The newest announcements that a click still leads from; the live lists hold no more vehicles than that.
constexpr int MostRemembered = 20000;
// The texts below contain this same pair, and TDesktopAlert splits its message at it, so all of
// them must change together.
const QString LineBreak = QStringLiteral("\n\r");
// NotificationClicked counts underscores, so the prefix must hold just the one at its end.
const QString NamePrefix = QStringLiteral("VURNotify_");

// What alerts and notifications say is the same in every language, but for the tool tip of an alert's close button.
constexpr auto NewOfferText = "EZ: %s\t%s\t%s\n\rPreis: %s EUR";
constexpr auto DeletedOfferHeader = "Gelöscht - ";
constexpr auto DeletedOfferText = "EZ: %s\t%s \t%s\n\rPreis: %s EUR";
constexpr auto ChangedOfferHeader = "Aktualisiert - ";
constexpr auto ChangedOfferText = "EZ: %s\t%s \t%s\n\rNeuer Preis: %s EUR\n\rAlter Preis: %s EUR";
constexpr auto SummaryTitle = "Neue Fahrzeuge gefunden!";
constexpr auto SummaryText = "Es wurden %d neue Fahrzeuge gefunden.";

} // namespace

TNotifications::TNotifications(const TRunParts& parts, const TMainLists& lists)
    : fParts(parts), fLists(lists), fAlerts(parts.Clock), fDisplayTimer(parts.Clock, [this] { DisplayQueued(); })
{
    const ISystemNotifier* notifier = &parts.Platform.Notifier();
    connect(notifier, &ISystemNotifier::Clicked, this, &TNotifications::NotificationClicked);
    connect(notifier, &ISystemNotifier::Failed, this,
            [](const QString& name) { qCWarning(LogAlerts) << "The desktop did not show" << name; });
    fDisplayTimer.Start(DisplayInterval);
}

void TNotifications::ShowAlert(const TDataEntry& offer)
{
    if (fDontNewAlert)
        return;
    const QString text = FormatText(
        NewOfferText, {offer.ConstructionYear, offer.Kilometer, offer.Power, FormatDottedNumber(offer.Costs)});
    // The click handler below captures the type and feed id instead of the row, which may be gone
    // by the time of the click.
    if (fParts.Properties().NotificationType == ntSystem || fParts.Properties().NotificationType == ntGrowl)
        fNotifyList.append({offer.CarLabel, text, Remember(offer.IntID), CategoryNumber(offer.Type)});
    else
        fAlerts.Show({offer.CarLabel, text, [this, type = offer.Type, intId = offer.IntID] { LeadToCar(type, intId); },
                      fParts.Translation.Text("alert", "close")});
}

void TNotifications::ShowAlertParking(const TDataEntry& offer, TParkingAlert alertType)
{
    if (fDontNewAlert)
        return;
    const bool isDeleted = alertType == TParkingAlert::Deleted;
    // In the order of the placeholders. The text for a deleted offer has only four and leaves the
    // old price unused.
    const QStringList values = {offer.ConstructionYear, offer.Kilometer, offer.Power, FormatDottedNumber(offer.Costs),
                                FormatDottedNumber(offer.OldCosts)};
    fAlerts.Show({(isDeleted ? DeletedOfferHeader : ChangedOfferHeader) + offer.CarLabel,
                  FormatText(isDeleted ? DeletedOfferText : ChangedOfferText, values),
                  [this, offer] { LeadToParked(offer); }, fParts.Translation.Text("alert", "close")});
}

void TNotifications::Close()
{
    // Set first, so nothing new is shown while the rest is taken down. Items still queued stay
    // unseen, because only the timer displays them.
    fDontNewAlert = true;
    fDisplayTimer.Stop();
    fAlerts.CloseAll();
    fParts.Platform.Notifier().CancelAll();
}

void TNotifications::DisplayQueued()
{
    QList<TVURNotifyItem> items = std::exchange(fNotifyList, {});
    // Five items appear singly, while seven become one notice of 7 vehicles. It carries the oldest
    // item's number and category, so a click on it leads to that offer.
    if (items.size() > MostSingleNotifications) {
        const TVURNotifyItem& oldest = items.front();
        Display({SummaryTitle, FormatText(SummaryText, {QString::number(items.size())}), oldest.Data, oldest.ADT});
        return;
    }
    for (const TVURNotifyItem& item : items)
        Display(item);
}

void TNotifications::Display(const TVURNotifyItem& item)
{
    const QString text = QString(item.Text).replace(u'\t', ", ");
    if (fParts.Properties().NotificationType == ntGrowl) {
        emit GrowlMessage(item.Header, text);
        return;
    }
    // A notification daemon takes the carriage return for a second line break.
    const QString name = NamePrefix + QString("%1_%2").arg(item.ADT).arg(item.Data);
    fParts.Platform.Notifier().Show(name, item.Header, QString(text).replace(LineBreak, "\n"));
}

void TNotifications::NotificationClicked(const QString& name)
{
    // Reverses the name built in Display: "VURNotify_3_17" gives category 3, found at index 2, and
    // number 17. Parts that aren't numbers turn into 0 and are refused.
    const int category = name.section(u'_', 1, 1).toInt();
    const int id = name.section(u'_', 2).toInt();
    // A number no longer remembered yields an empty feed id, for which FindListed answers an empty
    // row.
    if (name.startsWith(NamePrefix) && category >= 1 && category <= std::ssize(VehicleCategories) && id != 0)
        LeadToCar(VehicleCategories[category - 1], fAnnounced.value(id));
}

/// Answers the `Data` under which a click finds the offer again.
int TNotifications::Remember(const QString& intId)
{
    // Starts again at 1 after the largest int, since 0 stands for no offer.
    fLastData = fLastData == std::numeric_limits<int>::max() ? 1 : fLastData + 1;
    fAnnounced.insert(fLastData, intId);
    // Number 20001 pushes out number 1. Before that there is nothing under the key and the call
    // does nothing.
    fAnnounced.remove(fLastData - MostRemembered);
    return fLastData;
}

void TNotifications::LeadToCar(TSearchEntryType type, const QString& intId)
{
    if (fDontNewAlert || !fLists.IsAttached() || !IsVehicleCategory(type))
        return;
    const TRowHandle row = fLists.FindListed(type, intId);
    // The list is opened even if the row is gone, but the details need a row to read from. They
    // are passed as a copy, so receivers don't depend on the row staying.
    if (!fParts.Properties().ShowDetailPageOnNotifyClick)
        emit ShowCarRequested(type, row);
    else if (row)
        emit ShowCarDetailsRequested(TDataEntry(row->CarsData));
}

// Works on the copy taken when the alert was shown, so the offer's page opens even if it is no
// longer parked. Only the way to the list needs the window.
void TNotifications::LeadToParked(const TDataEntry& offer)
{
    if (fParts.Properties().ShowDetailPageOnNotifyClick)
        emit ShowCarDetailsRequested(offer);
    else if (fLists.IsAttached() && IsVehicleCategory(offer.Type))
        emit ShowParkingRequested(offer.Type, fLists.Parking(offer.Type).FindNodeByID(offer.ID));
}
