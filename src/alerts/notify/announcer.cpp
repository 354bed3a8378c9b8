/*
 * Collects newly listed rows for a short delay and then follows them up in one go: one sound for
 * the batch, and a picture and an alert for each row that still exists. The first row starts the
 * timer and later ones join without prolonging it. Parked offers skip the queue.
 */
#include "announcer.h"

#include "alerts/notify/alert_sounds.h"
#include "alerts/notify/notifications.h"
#include "alerts/storage/offer_pictures.h"

TAnnouncer::TAnnouncer(const TRunParts& parts, const TMainLists& lists, TOfferPictures& pictures, TAlertSounds& sounds,
                       TNotifications& notifications)
    : fParts(parts),
      fLists(lists),
      fPictures(pictures),
      fSounds(sounds),
      fNotifications(notifications),
      fTimer(parts.Clock, [this] { AnnounceWaiting(); })
{
}

void TAnnouncer::Announce(const TListedOffer& listed)
{
    if (fWaiting.isEmpty())
        fTimer.StartOnce(Delay);
    // The feed's ids are never negative; the missed cars get keys below 0.
    fWaiting << TWaitingRow{listed.Row, listed.OldID < 0};
}

// The sound doesn't depend on `ShowNotifications`; only the alert does.
void TAnnouncer::AnnounceParked(const TDataEntry& offer)
{
    if (offer.CarLabel.isEmpty())
        return;
    fSounds.Play(TAlertSound::ParkedOffer);
    if (fParts.Properties().ShowNotifications)
        fNotifications.ShowAlertParking(offer, offer.IsDeleted ? TParkingAlert::Deleted : TParkingAlert::PriceChanged);
}

void TAnnouncer::DropWaiting()
{
    // Both steps belong together: with the timer stopped but rows left waiting, Announce would not
    // start it again.
    fTimer.Stop();
    fWaiting.clear();
}

void TAnnouncer::AnnounceWaiting()
{
    const TProperties& settings = fParts.Properties();
    const bool showsAlerts = settings.ShowNotifications && !(settings.DontShowDuringVisible && fLists.IsWindowShown());

    fSounds.Play(TAlertSound::NewOffer);
    // The queue is emptied before the loop, so a row announced meanwhile starts a new batch with
    // its own delay. A row removed during the delay has an empty handle and is skipped.
    for (const auto& [row, isMissed] : std::exchange(fWaiting, {})) {
        if (row && settings.AutoloadPictures && isMissed)
            fPictures.LoadPictureLater(row, row->CarsData.PicURL);
        else if (row && settings.AutoloadPictures)
            fPictures.DoLoadPicture(row, row->CarsData.PicURL);
        if (row && showsAlerts)
            fNotifications.ShowAlert(row->CarsData);
    }
}
