#include "thumbnails.h"

#include "resultlist/paint/card_geometry.h"

#include <QBuffer>
#include <QImageReader>

namespace {

constexpr qsizetype CacheBytes = 6 * 1024 * 1024;

/// Rows that fly past must not queue up ahead of those where the scrolling ends. Whoever is turned away asks again
/// with the repaint that follows each decoded picture.
constexpr qsizetype MaxPending = 16;

/// A stored thumbnail is padded with pure black on two opposite sides.
QRect WithoutBars(const QImage& image)
{
    const auto isBlack = [&image](QPoint at, QPoint step) {
        while (image.valid(at) && image.pixel(at) == qRgb(0, 0, 0))
            at += step;
        return !image.valid(at);
    };
    QRect rest = image.rect();
    while (rest.width() > 1 && isBlack({rest.right(), 0}, {0, 1}))
        rest.adjust(isBlack({rest.left(), 0}, {0, 1}) ? 1 : 0, 0, -1, 0);
    while (rest.height() > 1 && isBlack({0, rest.bottom()}, {1, 0}))
        rest.adjust(0, isBlack({0, rest.top()}, {1, 0}) ? 1 : 0, 0, -1);
    return rest.isEmpty() ? image.rect() : rest;
}

/// The middle of the picture, filling `size`.
QImage Thumbnail(QByteArray picture, QSize size)
{
    QBuffer buffer(&picture);
    QImageReader reader(&buffer);
    const QImage image = reader.read();
    if (image.isNull())
        return {};
    const QRect shown = WithoutBars(image);
    QRect middle({}, size.scaled(shown.size(), Qt::KeepAspectRatio).expandedTo({1, 1}));
    middle.moveTo(shown.topLeft() +
                  QPoint((shown.width() - middle.width()) / 2, (shown.height() - middle.height()) / 2));
    return image.copy(middle).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

TThumbnails::TThumbnails() : fPixmaps(CacheBytes) {}

std::optional<QPixmap> TThumbnails::Find(const TVURDataEntry& row, qreal pixelRatio)
{
    const TKey key(row.PictureKey, pixelRatio);
    if (const QPixmap* pixmap = fPixmaps.object(key))
        return *pixmap;
    if (fPending.size() < MaxPending && !fPending.contains(key))
        Decode(key, row.CarsData.Picture);
    return std::nullopt;
}

void TThumbnails::Decode(const TKey& key, const QByteArray& picture)
{
    if (!fWorker)
        fWorker.emplace(1);
    fPending.insert(key);
    const QSize size = PictureSize * key.second;
    fWorker->Run(
        this, [picture, size](const std::stop_token&) { return Thumbnail(picture, size); },
        [this, key, size](QImage image) {
            image.setDevicePixelRatio(key.second);
            auto pixmap = std::make_unique<QPixmap>(QPixmap::fromImage(std::move(image)));
            fPixmaps.insert(key, pixmap.release(), qsizetype{4} * size.width() * size.height());
            fPending.remove(key);
            emit Decoded();
        });
}
