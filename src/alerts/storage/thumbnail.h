#pragma once

#include <QByteArray>

/// A JPEG picture fitted into 102 x 70 pixels on black, as a bitmap file. Empty for anything but a whole JPEG picture.
/// For any thread.
QByteArray MakeThumbnail(const QByteArray& jpeg);
