/*
 * Draws SVG icons in a single colour that is chosen when they are painted. `Icon` wraps a name in
 * an engine that holds no pixels; when Qt asks it to draw, the engine picks a tint from its own
 * colour or the current palette and fetches the picture from `IconPixmap`. That function renders
 * only on a miss in the global `QPixmapCache`. A change of palette therefore just leads to other
 * cache keys, and no icon has to be rebuilt.
 */
#include "icons.h"

#include "ui/log.h"

#include <QFile>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>
#include <QSvgRenderer>

namespace {

QString IconPath(const QString& name)
{
    return VUR_ICON_DIR "/" + name + ".svg";
}

bool CheckIcon(const QString& name)
{
    const bool exists = IconExists(name);
    if (!exists)
        qCCritical(LogUi) << "Missing icon" << name;
    return exists;
}

class TTintedIconEngine final : public QIconEngine
{
public:
    /// Without a valid colour the palette decides.
    TTintedIconEngine(QString name, const QColor& color) : fName(std::move(name)), fColor(color) {}

    QIconEngine* clone() const override { return new TTintedIconEngine(fName, fColor); }
    QString iconName() override { return fName; }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return {Side(size), Side(size)}; }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        return IconPixmap(fName, Tint(mode), Side(size), 1);
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override
    {
        const int side = Side(rect.size());
        // Centres the square: a rectangle of 40 by 20 gives a side of 20, drawn 10 from the left
        // edge.
        painter->drawPixmap(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2,
                            IconPixmap(fName, Tint(mode), side, painter->device()->devicePixelRatio()));
    }

private:
    static int Side(const QSize& size) { return std::min(size.width(), size.height()); }

    QColor Tint(QIcon::Mode mode) const
    {
        const QPalette palette = QGuiApplication::palette();
        // Tested before the own colour, so that a coloured icon greys out too. When selected, it
        // keeps its colour.
        if (mode == QIcon::Disabled)
            return palette.color(QPalette::Disabled, QPalette::WindowText);
        if (fColor.isValid())
            return fColor;
        return palette.color(QPalette::Active,
                             mode == QIcon::Selected ? QPalette::HighlightedText : QPalette::WindowText);
    }

    const QString fName;
    const QColor fColor;
};

} // namespace

QIcon Icon(const QString& name)
{
    return Icon(name, QColor());
}

QIcon Icon(const QString& name, const QColor& color)
{
    return CheckIcon(name) ? QIcon(new TTintedIconEngine(name, color)) : QIcon();
}

QPixmap IconPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio)
{
    // The ratio counts in hundredths: size 16 at ratio 1.5 ends in "/16/150".
    const QString key =
        name + QString::asprintf("/%x/%d/%d", color.rgba(), size, static_cast<int>(devicePixelRatio * 100));
    QPixmap pixmap;
    // A hit fills `pixmap`; the other two cases return it null. The file is looked up only on a
    // miss.
    if (size <= 0 || QPixmapCache::find(key, &pixmap) || !CheckIcon(name))
        return pixmap;

    pixmap = QPixmap(QSize(size, size) * devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QSvgRenderer(IconPath(name)).render(&painter);
    // `SourceIn` keeps the opacity of the drawn shape and replaces its colour, so the colours
    // inside the SVG don't matter.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), color);
    painter.end();
    // Set only after drawing, because the steps above work in device pixels.
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

bool IconExists(const QString& name)
{
    return QFile::exists(IconPath(name));
}
