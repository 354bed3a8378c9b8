#pragma once

#include "resultlist/list_row.h"
#include "resultlist/list_setup.h"

#include <QRect>
#include <QVarLengthArray>

inline constexpr int CardHeight = 100;
inline constexpr int TableRowHeight = 20;
inline constexpr int ClosedSearchHeight = 25;
inline constexpr int OpenSearchHeight = 125;
inline constexpr QSize PictureSize(103, 70);

/// The parts of a card that answer to the pointer.
enum class TCardArea {
    None,
    Title,
    Picture,
    PriceHistory,
    /// The gaps around the buttons.
    ButtonCorner,
    Telephone,
    Park,
    Delete,
    Comment,
    Print,
    EMailNotify,
    AppNotify,
    DirectCall,
    Active,
};

/// Where two quick clicks are no double click on the row.
constexpr bool IsAmongButtons(TCardArea area)
{
    return area >= TCardArea::ButtonCorner;
}

/// A watch list only names a Mobile offer that has no price, and shows none of its details.
bool IsWithheld(const TListSetup& setup, const TDataEntry& offer);

/// Where the parts of one card lie, from its top left corner, for painting and for hit tests alike. A part that the
/// card lacks has a null rectangle.
struct TCardGeometry
{
    struct TButton
    {
        TCardArea Area;
        QRect Rect;
        /// Where a click hits it.
        QRect Reach = Rect;
    };

    TCardGeometry(const TListSetup& setup, const TVURDataEntry& row, QSize size);

    TCardArea AreaAt(QPoint point) const;

    QSize Size;
    QRect Title;
    QRect Picture;
    QRect Logo;
    /// Where the texts begin, right of the picture.
    int ContentLeft = 0;
    bool ShowsTelephone = false;
    /// The top of the last line of the price block, which holds the price-history mark and the distance.
    int LastLineTop = 0;
    QRect PriceHistory;
    QVarLengthArray<TButton, 4> Buttons;

private:
    void PlaceOffer(const TListSetup& setup, const TDataEntry& offer);
    void PlaceOfferButtons(const TListSetup& setup, const TDataEntry& offer);
    void PlaceSwitches();

    bool fOpensPriceHistory = false;
};
