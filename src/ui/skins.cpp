/*
 * Turns a skin into a `QPalette` and applies it to the whole application. Each skin is a small
 * table of colours, which `SkinPalette` spreads over the palette's roles; `ApplySkin` also makes
 * sure that the program's own style is in place.
 */
#include "skins.h"

#include "ui/colors.h"
#include "ui/style.h"

#include <QApplication>
#include <QToolTip>

namespace {

struct TSkinColors
{
    // The tables below are filled by position, so a new or moved field must change in all three.
    QRgb Window, Base, Stripe, Button, Line, Text, MutedText, Highlight, Link;
};

constexpr TSkinColors Sterling = {0xe9ecf0, 0xffffff, 0xf3f5f8, 0xf1f3f6, 0xbcc3cd,
                                  0x1d232b, 0x5a6472, 0x3a6496, 0x24589c};
constexpr TSkinColors ClearDay = {0xf6f9fd, 0xffffff, 0xf0f6fc, 0xfafcff, 0xc5d3e3,
                                  0x16212e, 0x586a7e, 0x0f6cc4, 0x0b62b8};
constexpr TSkinColors Dark = {0x282c33, 0x1d2025, 0x23272d, 0x363b44, 0x4b525e, 0xe3e6ea, 0x9ca5b1, 0x356cb0, 0x7db4f5};

} // namespace

QPalette SkinPalette(TSkin skin)
{
    // Any value other than the two tested gets Sterling.
    const TSkinColors& colors = skin == skDark ? Dark : skin == skClearDay ? ClearDay : Sterling;
    const std::pair<QPalette::ColorRole, QColor> roles[] = {
        {QPalette::Base, colors.Base},
        {QPalette::AlternateBase, colors.Stripe},
        {QPalette::Mid, colors.Line},
        {QPalette::PlaceholderText, colors.MutedText},
        {QPalette::Highlight, colors.Highlight},
        {QPalette::HighlightedText, Qt::white},
        {QPalette::Link, colors.Link},
        {QPalette::LinkVisited, colors.Link},
        {QPalette::ToolTipBase, colors.Base},
        {QPalette::ToolTipText, colors.Text},
    };
    // This constructor derives the remaining shades from button and window colour; the loops then
    // override single roles.
    QPalette palette(QColor(colors.Button), QColor(colors.Window));
    for (const auto& [role, color] : roles)
        palette.setColor(role, color);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(role, colors.Text);
        // Must follow the line above, which sets the role for all groups, Disabled included. The
        // same holds for the two Disabled colours after the loop.
        palette.setColor(QPalette::Disabled, role, Blend(colors.Window, colors.Text, 0.42F));
    }
    palette.setColor(QPalette::Disabled, QPalette::Base, colors.Window);
    palette.setColor(QPalette::Disabled, QPalette::Highlight, colors.Line);
    return palette;
}

void ApplySkin(TSkin skin)
{
    if (!qobject_cast<TVURStyle*>(QApplication::style()))
        QApplication::setStyle(new TVURStyle); // The application takes it over.
    const QPalette palette = SkinPalette(skin);
    QApplication::setPalette(palette);
    // Tooltips keep a palette of their own, which the application's doesn't replace.
    QToolTip::setPalette(palette);
}
