#pragma once

#include "mainwindow/page_kind.h"
#include "model/data_entry.h"
#include "settings/server_data.h"

// What a pane beside a list of offers decides.

/// Where a telephone link in the pane is followed.
inline constexpr TPageKinds PagesWithNumberLinks = pgCars | pgParking | pgInventory;

/// What a click on an offer sets off.
struct TClickPlan
{
    enum TShow { Nothing, MarketplacePage, DetailPage };

    TShow Show = Nothing;
    /// Whether to read the offer's page for what the feed left out. A detail page waits for that.
    bool Reloads = false;

    bool operator==(const TClickPlan&) const = default;
};

TClickPlan PlanClick(const TDataEntry& offer, TPageKind page, bool hasPane, const QDateTime& now);

/// The marketplace that says with this answer that it has no such offer (any more); else `mpNone`.
TMarketplace GoneFrom(const TServerData& servers, const QString& address, int statusCode, const QString& html);

/// Whether our own detail page stands in for an offer's page that is gone.
bool HasFallback(const TDataEntry& offer, TPageKind page);
