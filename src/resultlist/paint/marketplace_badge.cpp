/*
 * Paints a plate in a marketplace's colour with its name in white, either on up to two lines or as
 * a short form. Both painters go through PaintPlate, which looks up the table, fills the plate and
 * hands back the entry whose text they then draw on top. A marketplace without an entry leaves the
 * canvas untouched.
 */
#include "marketplace_badge.h"

namespace {

struct TBadge
{
    TMarketplace Marketplace;
    QRgb Color;
    const char* Letters;
    const char* FirstLine;
    const char* SecondLine = nullptr;
};

// The lookup compares the first field, so the order of the entries is free. An entry without a
// fifth value keeps SecondLine null and is drawn as one line in the larger font.
constexpr TBadge Badges[] = {
    {mpNone, 0x66707C, "Neu", "Neue", "Börse"},
    {mpMobile, 0xB4532A, "Mobile", "Mobile"},
    {mpAutoScout24, 0x35507A, "AS24", "Auto", "Scout24"},
    {mpAutobild, 0xA23B47, "ABild", "Autobild"},
    {mpWebMobil24, 0x2F7590, "WM24", "Web", "Mobil24"},
    {mpQuoka, 0x8A6A1F, "Quoka", "Quoka"},
    {mpEbay, 0x6B4FA0, "eBay", "eBay"},
    {mpVehicleManagement, 0x55636E, "FzV", "Fahrzeug-", "verwaltung"},
    {mpAuto, 0x2B6CB0, "Auto", "Auto"},
    {mpKleinanzeigen, 0x4D7C2F, "Klein", "Klein-", "anzeigen"},
    {mpMarkt, 0x1F7A6D, "Markt", "Markt"},
    {mpKalaydo, 0x96457F, "Kalay", "Kalaydo"},
    {mpTruckScout24, 0x6D5A45, "TS24", "Truck", "Scout24"},
    {mpWillhaben, 0x25809E, "Willh", "Willhaben"},
    {mpGebrauchtwagen, 0x7D4B3A, "GW", "Gebraucht-", "wagen"},
    {mpEasyAutosale, 0x2E7D5B, "EAS", "Easy", "Autosale"},
};

/// Paints the plate of a marketplace's badge, if it has one.
const TBadge* PaintPlate(const TCanvas& canvas, const QRect& box, TMarketplace marketplace)
{
    const auto* badge = std::ranges::find(Badges, marketplace, &TBadge::Marketplace);
    if (badge == std::end(Badges))
        return nullptr;
    // QColor ignores the alpha of a QRgb, so the table's colours come out opaque although they
    // carry none.
    canvas.FillRounded(box, 3, QColor(badge->Color));
    return badge;
}

} // namespace

void PaintMarketplaceLogo(const TCanvas& canvas, const QRect& box, TMarketplace marketplace)
{
    const TBadge* badge = PaintPlate(canvas, box, marketplace);
    if (!badge)
        return;
    if (badge->SecondLine) {
        canvas.DrawCentred(box, 5, badge->FirstLine, TFont::SmallBold, Qt::white);
        canvas.DrawCentred(box, 15, badge->SecondLine, TFont::SmallBold, Qt::white);
    } else {
        canvas.DrawCentred(box, 9, badge->FirstLine, TFont::Bold, Qt::white);
    }
}

void PaintMarketplaceLogoSmall(const TCanvas& canvas, const QRect& box, TMarketplace marketplace)
{
    if (const TBadge* badge = PaintPlate(canvas, box, marketplace))
        canvas.DrawCentred(box, 2, badge->Letters, TFont::SmallBold, Qt::white);
}
