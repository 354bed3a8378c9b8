#pragma once

#include "documents/paper/paper.h"
#include "model/data_entry.h"
#include "settings/properties.h"

/// What the dealer confirms to a seller. A plain value; nothing of it goes back into the listed offer.
struct TPurchase
{
    TDataEntry Offer;
    QString Agreements;

    /// With the fax and the first telephone number in the form of a letterhead.
    static TPurchase Of(const TDataEntry& offer);

    /// Takes the seller's name and street from a block of the offer's page, unless that is empty.
    void SetSeller(const QString& block);
};

/// The one page of the confirmation, in German as the contract that it is. Loads logo and signature, so it is for a
/// worker.
TPaperDocument PurchaseConfirmation(const TPurchase& purchase, const TProperties& buyer, const QString& program,
                                    const QDateTime& now);
