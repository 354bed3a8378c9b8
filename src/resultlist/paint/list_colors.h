#pragma once

#include "ui/colors.h"

/// What a row's colours depend on besides its offer.
struct TRowLook
{
    bool Focused = false;
    /// Counted among all rows, so that filtering does not recolour them.
    bool IsOdd = false;
    bool HasButtons = true;
};

/// The colours of one row.
struct TRowColors
{
    QColor Background;
    QColor Strip;
    QColor Frame;
    QColor Text;
    /// For what is there to be skipped, such as equipment that a vehicle lacks.
    QColor Faint;
    QColor Good;
    QColor Fair;
    QColor Bad;
    QColor Cheaper;
    QColor Dearer;
};

/// The colours of a list in one skin.
struct TListColors
{
    explicit TListColors(const QPalette& palette);

    TRowColors Row(const TRowLook& look, bool isDeleted) const;

    QColor Base;
    QColor Text;
    QColor Selection;
    QColor SelectedText;
    QColor Frame;
    TAccents Accent;
    bool IsDarkMode;
};

// Badges and switches carry white on these in every skin.
inline constexpr QColor SignalGreen(34, 139, 76);
inline constexpr QColor SignalAmber(184, 124, 0);
inline constexpr QColor SignalRed(204, 51, 51);
inline constexpr QColor SignalSlate(92, 108, 128);
