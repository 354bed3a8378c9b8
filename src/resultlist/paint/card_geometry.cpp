/*
 * Works out where the parts of one card lie and which of them a point hits. Construction does all
 * the placing: a saved search gets its switches in the title, an offer its picture, texts and
 * buttons. Hit tests then read the same rectangles, relative to the card's corner, so a changed
 * size, setup or offer needs a new geometry.
 */
#include "card_geometry.h"

namespace {

/// A narrower list has no room for pictures.
constexpr int WideListWidth = 752;
constexpr int ButtonSize = 25;
constexpr int SwitchWidth = 20;
/// A switch answers a little beyond its picture: to the right as far as the next switch or the edge, and downwards.
constexpr QMargins SwitchMargins(0, 0, 2, 3);
constexpr QSize ButtonCornerSize(80, 40);

} // namespace

bool IsWithheld(const TListSetup& setup, const TDataEntry& offer)
{
    return setup.ShowPrint && offer.Marketplace == mpMobile && offer.Costs.isEmpty();
}

TCardGeometry::TCardGeometry(const TListSetup& setup, const TVURDataEntry& row, QSize size)
    : Size(size), Title(2, 2, size.width() - 4, 20), fOpensPriceHistory(setup.DataMode == dmCars)
{
    if (setup.DataMode == dmSearches) {
        // Has to come before PlaceSwitches(), which takes the switches' height from the title.
        Title.setHeight(21);
        PlaceSwitches();
    } else {
        PlaceOffer(setup, row.CarsData);
        PlaceOfferButtons(setup, row.CarsData);
    }
}

// The order matters, because the areas overlap. Buttons lie inside the corner and switches inside
// the title, so they are tested first. Three buttons take 3 * 25 + 2 = 77 pixels of the corner's
// 80.
TCardArea TCardGeometry::AreaAt(QPoint point) const
{
    for (const TButton& button : Buttons) {
        if (button.Reach.contains(point))
            return button.Area;
    }
    if (point.x() >= Size.width() - ButtonCornerSize.width() && point.y() >= Size.height() - ButtonCornerSize.height())
        return TCardArea::ButtonCorner;
    if (fOpensPriceHistory && PriceHistory.contains(point))
        return TCardArea::PriceHistory;
    if (Picture.contains(point))
        return TCardArea::Picture;
    return point.y() <= Title.bottom() ? TCardArea::Title : TCardArea::None;
}

void TCardGeometry::PlaceOffer(const TListSetup& setup, const TDataEntry& offer)
{
    const bool isMobile = offer.Marketplace == mpMobile;
    const bool alwaysHasPicture = !setup.HasTable() || (setup.ShowPrint && isMobile);
    if (alwaysHasPicture || Size.width() >= WideListWidth)
        Picture = QRect(QPoint(IsWithheld(setup, offer) ? 26 : 11, 25), PictureSize);
    // With the picture at 11, its right() is 113 and the texts start at 122; a withheld offer's
    // picture at 26 moves them to 137.
    ContentLeft = Picture.isNull() ? 12 : Picture.right() + 9;
    Logo = QRect(Size.width() - 68, 26, 62, 31);

    ShowsTelephone = setup.DataMode != dmParallel && !offer.Telephone.isEmpty();
    LastLineTop = ShowsTelephone ? 81 : 76;
    // Uses ContentLeft and LastLineTop, so both have to be set by now. A Mobile offer gets the
    // mark only along with its telephone line.
    if (!offer.PriceHistory.Items.isEmpty() && (ShowsTelephone || !isMobile) && setup.DataMode != dmEasyAutosale)
        PriceHistory = QRect(ContentLeft, LastLineTop, 16, 16);
}

void TCardGeometry::PlaceOfferButtons(const TListSetup& setup, const TDataEntry& offer)
{
    // Three slots in the bottom right corner, counted from the right.
    const auto place = [this](int slot, TCardArea area) {
        // On a card of 400 by 100, slot 1 starts at x 373 and slot 3 at 323, both at y 73.
        Buttons.append({area, {Size.width() - 2 - slot * ButtonSize, Size.height() - 27, ButtonSize, ButtonSize}});
    };
    if (setup.DataMode == dmParallel) {
        if (setup.ShowParking && !offer.IsParked)
            place(1, TCardArea::Park);
        return;
    }

    if (setup.ShowDelete)
        place(1, TCardArea::Delete);
    if (setup.ShowParking)
        place(2, TCardArea::Park);
    // Parking pushes the telephone to slot 3 and leaves no place for print or comment. Telephone
    // goes before print, so no slot is filled twice.
    if (setup.ShowTelephone)
        place(setup.ShowParking ? 3 : 2, TCardArea::Telephone);
    else if (setup.ShowPrint && !setup.ShowParking)
        place(2, TCardArea::Print);
    if (setup.ShowComment && !setup.ShowParking)
        place(3, TCardArea::Comment);
}

void TCardGeometry::PlaceSwitches()
{
    int left = Size.width() - 2;
    for (const TCardArea area :
         {TCardArea::EMailNotify, TCardArea::AppNotify, TCardArea::DirectCall, TCardArea::Active}) {
        left -= SwitchWidth;
        const QRect picture(left, Title.top(), SwitchWidth, Title.height());
        // The rightmost switch is added first. A reach runs 2 pixels into the switch on its right,
        // and there AreaAt() finds that neighbour first.
        Buttons.append({area, picture, picture + SwitchMargins});
    }
}
