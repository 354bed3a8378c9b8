#pragma once

#include <QString>

#include <array>
#include <bitset>

/// The marketplace number of an offer. Any byte may arrive; one without a name here names no marketplace.
enum TMarketplace : quint8 {
    mpNone = 0,
    mpMobile = 1,
    mpAutoScout24 = 2,
    mpAutobild = 3,
    mpWebMobil24 = 4,
    mpQuoka = 5,
    mpEbay = 6,
    mpVehicleManagement = 10,
    mpAuto = 11,
    mpKleinanzeigen = 12,
    mpMarkt = 13,
    mpKalaydo = 14,
    mpTruckScout24 = 15,
    mpWillhaben = 16,
    mpGebrauchtwagen = 17,
    mpEasyAutosale = 100,
};

/// A set of marketplaces, indexed by `TMarketplace`.
using TSEMarketplaces = std::bitset<256>;

struct TMarketplaceInfo
{
    TMarketplace Number;
    const char* Name;
    /// Its key in the settings files.
    const char* Key;
};

/// The marketplaces a dealer can choose, in the order of every list of them.
inline constexpr std::array<TMarketplaceInfo, 14> Marketplaces = {{
    {mpMobile, "Mobile", "mobile"},
    {mpAutoScout24, "AutoScout24", "autoscout24"},
    {mpAutobild, "Autobild", "autobild"},
    {mpWebMobil24, "WebMobil24", "webmobil24"},
    {mpVehicleManagement, "Fahrzeugverwaltung", "fahrzeugverwaltung"},
    {mpQuoka, "Quoka", "quoka"},
    {mpEbay, "eBay", "ebay"},
    {mpAuto, "Auto", "auto"},
    {mpKleinanzeigen, "eBay Kleinanzeigen", "kleinanzeigen"},
    {mpMarkt, "Markt", "markt"},
    {mpKalaydo, "Kalaydo", "kalaydo"},
    {mpTruckScout24, "TruckScout24", "truckscout24"},
    {mpWillhaben, "Willhaben", "willhaben"},
    {mpGebrauchtwagen, "Gebrauchtwagen", "gebrauchtwagen"},
}};

TSEMarketplaces AllMarketplaces();

/// The display name; empty for a number without one.
QString MarketplaceName(TMarketplace marketplace);

/// The marketplace's own id of the vehicle in an offer's address. Empty when the address holds none, and for all
/// marketplaces but Mobile, AutoScout24, Quoka and Kleinanzeigen.
QString ExtractVID(TMarketplace marketplace, const QString& address);

/// The address of a listing's print view on `site`; empty for a marketplace without one.
QString PrintViewAddress(TMarketplace marketplace, const QString& site, const QString& listingId);
