#include "colors.h"

#include <cmath>

namespace {

bool IsDarkColor(const QColor& color)
{
    return qGray(color.rgb()) < 128;
}

} // namespace

TAccents Accents(const QPalette& palette)
{
    const bool dark = IsDark(palette);
    return {.Good = QRgb(dark ? 0x5fcb8a : 0x17753b),
            .Warning = QRgb(dark ? 0xeab24f : 0x965a00),
            .Bad = QRgb(dark ? 0xff8a80 : 0xbf2a2a),
            .MutedText = palette.color(QPalette::PlaceholderText),
            .Stripe = palette.color(QPalette::AlternateBase),
            .Link = palette.color(QPalette::Link)};
}

bool IsDark(const QPalette& palette)
{
    return IsDarkColor(palette.color(QPalette::Window));
}

QColor Blend(const QColor& base, const QColor& tint, float share)
{
    return QColor::fromRgbF(std::lerp(base.redF(), tint.redF(), share), std::lerp(base.greenF(), tint.greenF(), share),
                            std::lerp(base.blueF(), tint.blueF(), share));
}

QColor FromStoredColor(qint64 stored)
{
    return {int(stored & 0xff), int(stored >> 8 & 0xff), int(stored >> 16 & 0xff)};
}

int ToStoredColor(const QColor& color)
{
    return color.red() | color.green() << 8 | color.blue() << 16;
}
