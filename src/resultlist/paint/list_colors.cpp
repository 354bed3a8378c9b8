/*
 * Derives the colours of a list from the active group of a palette, and from these the colours of
 * a single row. The constructor settles the base colours, the accents and whether the skin is
 * dark; Row reads them without changing them. Deletion takes precedence over focus, and focus over
 * striping.
 */
#include "list_colors.h"

namespace {

constexpr QColor LightStripe(245, 245, 245);
constexpr QColor LightOddStrip(234, 234, 234);
constexpr QColor CheaperOrange(250, 87, 2);
constexpr QColor DearerGrey(121, 121, 121);

/// Raises the luminance, on a scale of 240.
QColor AdjustLuma(const QColor& color, int steps)
{
    // A step is 1/240 of the range: -15 steps take a lightness of 0.5 to 0.4375. The clamp keeps
    // very dark or light colours valid.
    const float lightness = std::clamp(color.lightnessF() + static_cast<float>(steps) / 240, 0.F, 1.F);
    return QColor::fromHslF(color.hslHueF(), color.hslSaturationF(), lightness).toRgb();
}

} // namespace

// Frame blends Base and Text, so both must stay declared before it: members are initialised in the
// order of declaration.
TListColors::TListColors(const QPalette& palette)
    : Base(palette.color(QPalette::Active, QPalette::Base)),
      Text(palette.color(QPalette::Active, QPalette::Text)),
      Selection(palette.color(QPalette::Active, QPalette::Highlight)),
      SelectedText(palette.color(QPalette::Active, QPalette::HighlightedText)),
      Frame(Blend(Base, Text, 0.14F)),
      Accent(Accents(palette)),
      IsDarkMode(IsDark(palette))
{
}

TRowColors TListColors::Row(const TRowLook& look, bool isDeleted) const
{
    TRowColors row = {.Frame = Frame, .Text = Text};
    if (isDeleted) {
        row.Background = Blend(Base, Text, look.Focused ? 0.2F : 0.1F);
        row.Strip = Blend(Base, Text, look.Focused ? 0.27F : 0.17F);
        // Blends from the background just set, so it must come after it.
        row.Text = Blend(row.Background, Text, 0.55F);
    } else if (look.Focused) {
        row.Background = Selection;
        row.Strip = row.Frame = AdjustLuma(Selection, -15);
        row.Text = SelectedText;
    } else if (IsDarkMode) {
        row.Background = look.IsOdd ? Accent.Stripe : Base;
        row.Strip = Blend(row.Background, Text, 0.06F);
    } else {
        row.Background = look.IsOdd ? LightStripe : Base;
        row.Strip = look.IsOdd ? LightOddStrip : LightStripe;
    }

    // Signal colours move towards the text as far as it takes to read them on this background.
    const bool isOnSelection = look.Focused && !isDeleted;
    const float lift = isOnSelection ? 0.7F : isDeleted ? 0.3F : 0;
    row.Faint = Blend(row.Background, row.Text, isOnSelection ? 0.7F : 0.55F);
    row.Good = Blend(Accent.Good, row.Text, lift);
    row.Fair = Blend(Accent.Warning, row.Text, lift);
    row.Bad = Blend(Accent.Bad, row.Text, lift);
    row.Cheaper = Blend(CheaperOrange, row.Text, lift);
    // This grey needs a lift of at least 0.3 in a dark skin, even on an ordinary row.
    row.Dearer = Blend(DearerGrey, row.Text, IsDarkMode ? std::max(lift, 0.3F) : lift);
    return row;
}
