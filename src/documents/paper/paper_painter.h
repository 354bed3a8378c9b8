#pragma once

#include "documents/paper/paper.h"

class QPagedPaintDevice;

// The one painter behind preview, print and PDF. Lines break alike on all three. For any thread.

/// A page on white, `width` pixels wide.
QImage RenderPage(const TPaperPage& page, int width);

/// Fits each page to the device's paper.
[[nodiscard]] bool PrintPages(const std::vector<TPaperPage>& pages, QPagedPaintDevice& device);

/// How many millimetres one line of text takes.
double TextWidth(const QString& text, const TTextStyle& style);

/// A picture file, upright and no larger than `limit`. Null when it is missing or unreadable.
QImage LoadPicture(const QString& path, QSize limit = {2400, 2400});
