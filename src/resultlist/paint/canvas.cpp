/*
 * Draws the texts, icons, labels and outlines that cards and cells consist of, and keeps the
 * costly results for the next paint. Laid-out texts are held in TPaintCache, while rounded shapes
 * go to Qt's application-wide pixmap cache. Drawing a text means asking the cache for a layout cut
 * to the room at hand, painting it, and answering where it ends, so that a caller can carry on
 * from there. Labels are a rounded shape with a centred text on top. When a list for cut texts is
 * attached, drawing also notes what did not fit.
 */
#include "canvas.h"

#include "ui/icons.h"

#include <QPixmapCache>

namespace {

/// A few screens full.
constexpr int CachedTexts = 2000;
constexpr int TagHeight = 13;
constexpr int TagPadding = 4;

/// Made once, because Qt shares a smooth fill out among its pool's threads and waits for them.
QPixmap Plate(QSize size, qreal radius, const QColor& color, qreal pixelRatio)
{
    // The key holds all that shapes the pixels. Radius and ratio count in hundredths: a radius of
    // 3 at a ratio of 1.5 gives 300 and 150.
    const QString key =
        QString::asprintf("plate/%d/%d/%d/%x/%d", size.width(), size.height(), static_cast<int>(radius * 100),
                          color.rgba(), static_cast<int>(pixelRatio * 100));
    QPixmap plate;
    if (size.isEmpty() || QPixmapCache::find(key, &plate))
        return plate;

    // At a ratio of 2, a plate of 20 by 13 gets 40 by 26 real pixels, yet is painted and placed in
    // units of 20 by 13.
    plate = QPixmap(size * pixelRatio);
    plate.setDevicePixelRatio(pixelRatio);
    // A new pixmap's pixels are undefined, and the corners outside the curve are not painted
    // below.
    plate.fill(Qt::transparent);
    QPainter painter(&plate);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawRoundedRect(QRect({}, size), radius, radius);
    painter.end();
    QPixmapCache::insert(key, plate);
    return plate;
}

} // namespace

QFont ListFont(TFont font)
{
    // Indexed by TFont, so a new font needs its size at the same position here, and its place in
    // TPaintCache's constructor.
    constexpr int PixelSizes[] = {9, 9, 11, 11, 16};
    QFont result(QStringLiteral("Liberation Sans"));
    result.setStyleHint(QFont::SansSerif);
    result.setPixelSize(PixelSizes[static_cast<size_t>(font)]);
    result.setBold(font != TFont::Small && font != TFont::Plain);
    return result;
}

TPaintCache::TPaintCache() : fTexts(CachedTexts)
{
    // Font() uses the enum value as index, so this order has to be that of TFont.
    for (const TFont font : {TFont::Small, TFont::SmallBold, TFont::Plain, TFont::Bold, TFont::Price})
        fFonts.push_back(ListFont(font));
}

TPaintCache::TText TPaintCache::Text(const QString& text, TFont font, int room)
{
    // A text that fits is kept once, whatever the room: at 60 pixels wide, it shares one entry for
    // rooms of 80 and 100. Only cut texts get an entry for each room. The inner call has no limit,
    // so it goes no deeper.
    if (room != INT_MAX) {
        if (TText whole = Text(text, font); whole.Width <= room)
            return whole;
    }
    const std::pair key(text, std::pair(static_cast<int>(font), room));
    if (const TText* known = fTexts.object(key))
        return *known;

    const QFontMetrics metrics(Font(font));
    const QString line =
        room == INT_MAX ? text.simplified() : metrics.elidedText(text.simplified(), Qt::ElideRight, room);
    TText result = {QStaticText(line), metrics.horizontalAdvance(line)};
    // Otherwise Qt would guess the format, and a text that looks like markup would be laid out as
    // rich text.
    result.Layout.setTextFormat(Qt::PlainText);
    // The cache owns the new object and may drop it at a later insert, which is why callers get a
    // copy. Each entry costs 1, so the limit counts texts.
    fTexts.insert(key, std::make_unique<TText>(result).release());
    return result;
}

int TCanvas::DrawText(QPoint at, const QString& text, TFont font, int right, const QColor& color) const
{
    if (text.isEmpty() || right <= at.x())
        return at.x();
    // INT_MAX stands for no limit and is passed on as it is; less `at.x()`, it would become a room
    // like any other.
    const TPaintCache::TText line = Cache.Text(text, font, right == INT_MAX ? right : right - at.x());
    Painter.setFont(Cache.Font(font));
    Painter.setPen(color.isValid() ? color : Colors.Text);
    Painter.drawStaticText(at, line.Layout);
    // The layout holds the simplified text, so only an ellipsis makes the two differ. The
    // transform turns card coordinates into those of the device.
    if (CutTexts && line.Layout.text() != text.simplified())
        CutTexts->push_back({Painter.transform().mapRect(QRect(at, line.Layout.size().toSize())), text.simplified()});
    return at.x() + line.Width;
}

void TCanvas::DrawCentred(const QRect& box, int top, const QString& text, TFont font, const QColor& color) const
{
    // A text of 24 in a box of 40 starts 8 in. One wider than the box starts at its left edge and
    // is cut at the right.
    const int margin = std::max(0, box.width() - TextWidth(text, font)) / 2;
    DrawText({box.left() + margin, box.top() + top}, text, font, box.right() + 1, color);
}

void TCanvas::DrawGlyph(const QRect& box, const char* name, int size, const QColor& color) const
{
    Painter.drawPixmap(box.left() + (box.width() - size) / 2, box.top() + (box.height() - size) / 2,
                       IconPixmap(name, color, size, Painter.device()->devicePixelRatio()));
}

void TCanvas::FillRounded(const QRect& box, qreal radius, const QColor& color) const
{
    Painter.drawPixmap(box.topLeft(), Plate(box.size(), radius, color, Painter.device()->devicePixelRatio()));
}

int TCanvas::DrawTag(QPoint at, const QString& text, const QColor& color) const
{
    // A text 30 wide makes a label of 38, in which centring gives back the padding of 4 on either
    // side.
    const QRect box(at, QSize(TextWidth(text, TFont::SmallBold) + 2 * TagPadding, TagHeight));
    FillRounded(box, 3, color);
    DrawCentred(box, 1, text, TFont::SmallBold, Qt::white);
    return box.right() + 1;
}

void TCanvas::DrawFrame(const QRect& box, const QColor& color) const
{
    Painter.fillRect(box.left(), box.top(), box.width(), 1, color);
    Painter.fillRect(box.left(), box.bottom(), box.width(), 1, color);
    Painter.fillRect(box.left(), box.top(), 1, box.height(), color);
    Painter.fillRect(box.right(), box.top(), 1, box.height(), color);
}
