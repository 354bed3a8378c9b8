#pragma once

#include <QFlags>

/// The pages of the main window, in the order of the category menu.
enum TPageKind : quint8 {
    pgStart = 1 << 0,
    pgCars = 1 << 1,
    pgRanked = 1 << 2,
    pgTopOffers = 1 << 3,
    pgAuctions = 1 << 4,
    pgParking = 1 << 5,
    pgMasks = 1 << 6,
    pgInventory = 1 << 7,
};

Q_DECLARE_FLAGS(TPageKinds, TPageKind)
Q_DECLARE_OPERATORS_FOR_FLAGS(TPageKinds)

inline constexpr TPageKinds OfferPages = pgCars | pgRanked | pgTopOffers | pgAuctions | pgParking | pgInventory;
inline constexpr TPageKinds AllPages = OfferPages | pgStart | pgMasks;
