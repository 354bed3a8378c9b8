#pragma once

#include <QColor>
#include <QIcon>

// The icons are those of the bootstrap-icons package, named after their files: "telephone-fill". For the UI thread.

/// An icon in the text colour of whichever skin is current when it is drawn.
QIcon Icon(const QString& name);

/// An icon in a colour of its own.
QIcon Icon(const QString& name, const QColor& color);

/// A cached square picture for painters, `size` logical pixels wide.
QPixmap IconPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio);

bool IconExists(const QString& name);
