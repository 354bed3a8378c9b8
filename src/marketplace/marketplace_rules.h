#pragma once

#include "marketplace/offer_page.h"
#include "marketplace/page_parsers.h"

// What differs between the marketplaces' pages, as data. For any thread.

/// How to read the seller's numbers.
struct TNumberRule
{
    TPageRequest Request;
    /// Null where no page tells them.
    TPageParser Parser = nullptr;
};

/// How to read the seller's name and street.
struct TSellerRule
{
    TPageRequest Request;
    /// Null where no page tells them.
    QString (*Parser)(const QString& page) = nullptr;
};

/// How to learn whether a listing is still there, and at what price.
struct TRecheckRule
{
    TPageRequest Request;
    // Any one of these three says that it is gone.
    QList<int> GoneStatuses;
    QString GoneText;
    /// A step of the path that the redirects led to.
    QString GonePathStep;
    /// Null where no price is read.
    TPageParser PriceParser = nullptr;

    bool IsGone(const TOfferPage& page) const;

    /// Empty when the page tells none.
    QString PriceOn(const TOfferPage& page) const;
};

/// All that sets one marketplace's pages apart.
struct TMarketplaceRules
{
    TNumberRule Numbers;
    TSellerRule Seller;
    TRecheckRule Recheck;
};

/// For any number: of a marketplace that we know nothing about, no listing is ever gone.
const TMarketplaceRules& RulesOf(TMarketplace marketplace);

/// How to ask for the print view of Mobile or AutoScout24.
TPageRequest PrintViewRequest();
