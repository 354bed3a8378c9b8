#pragma once

#include "alerts/offer_intake.h"

class TAlertSounds;
class TNotifications;
class TOfferPictures;

/// Follows new rows up with picture, sound and alert, a moment later, so that none of these delays their painting.
/// Lives on the UI thread.
class TAnnouncer final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto Delay = 25ms;

    TAnnouncer(const TRunParts& parts, const TMainLists& lists, TOfferPictures& pictures, TAlertSounds& sounds,
               TNotifications& notifications);

    void Announce(const TListedOffer& listed);
    /// A parked offer that was deleted or has another price, at once.
    void AnnounceParked(const TDataEntry& offer);
    void DropWaiting();

private:
    struct TWaitingRow
    {
        TRowHandle Row;
        /// Found by the loading of missed cars, whose pictures must not hold up those of the live feed.
        bool IsMissed = false;
    };

    void AnnounceWaiting();

    const TRunParts& fParts;
    const TMainLists& fLists;
    TOfferPictures& fPictures;
    TAlertSounds& fSounds;
    TNotifications& fNotifications;
    QList<TWaitingRow> fWaiting;
    TTimer fTimer;
};
