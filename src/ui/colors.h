#pragma once

#include <QColor>
#include <QGuiApplication>
#include <QPalette>

/// The colours with a meaning, each readable as text on the palette's backgrounds (`Stripe` is a background itself).
struct TAccents
{
    QColor Good;
    QColor Warning;
    QColor Bad;
    QColor MutedText;
    QColor Stripe;
    QColor Link;
};

/// Cheap enough to ask for at every paint, which is how a painter follows the skin.
TAccents Accents(const QPalette& palette = QGuiApplication::palette());

bool IsDark(const QPalette& palette = QGuiApplication::palette());

/// `base` with a `share` of 0 to 1 of `tint` mixed in.
QColor Blend(const QColor& base, const QColor& tint, float share);

/// A stored colour has red in the low byte, then green, then blue.
QColor FromStoredColor(qint64 stored);
int ToStoredColor(const QColor& color);
