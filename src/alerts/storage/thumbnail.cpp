#include "thumbnail.h"

#include "base/numbers.h"

#include <QBuffer>
#include <QDataStream>
#include <QImageReader>
#include <QPainter>

namespace {

constexpr int Width = 102;
constexpr int Height = 70;

/// The decoder would fill what is missing with grey and call that a success.
bool IsWhole(const QByteArray& jpeg)
{
    constexpr auto StartOfScan = "\xFF\xDA";
    constexpr auto EndOfImage = "\xFF\xD9";
    return jpeg.lastIndexOf(EndOfImage) > jpeg.lastIndexOf(StartOfScan);
}

QSize FittedSize(QSize picture)
{
    const double ratio = static_cast<double>(picture.width()) / picture.height();
    const auto pixels = [](double length) { return std::max(static_cast<int>(RoundHalfEven(length)), 1); };
    return ratio < static_cast<double>(Width) / Height ? QSize(pixels(Height * ratio), Height)
                                                       : QSize(Width, pixels(Width / ratio));
}

/// 32 bits a pixel with the top row first, which Qt's writer cannot produce.
QByteArray ToBitmapFile(const QImage& image)
{
    constexpr qint32 InfoHeaderSize = 40;
    constexpr qint32 PixelOffset = 14 + InfoHeaderSize;
    constexpr qint32 ImageSize = Width * Height * 4;

    // Every row keeps one, so it must not have grown beyond its size.
    QByteArray file;
    file.reserve(PixelOffset + ImageSize);
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint8('B') << quint8('M') << PixelOffset + ImageSize << qint32(0) << PixelOffset;
    out << InfoHeaderSize << Width << -Height << qint16(1) << qint16(32) << qint32(0) << ImageSize;
    out << qint64(0) << qint64(0);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x)
            out << image.pixel(x, y);
    }
    return file;
}

} // namespace

QByteArray MakeThumbnail(const QByteArray& jpeg)
{
    QBuffer buffer;
    buffer.setData(jpeg);
    QImageReader reader(&buffer, "jpeg");
    reader.setAutoDetectImageFormat(false);
    if (!IsWhole(jpeg) || reader.size().isEmpty())
        return {};

    // Told the size, the decoder skips most of its work.
    reader.setScaledSize(FittedSize(reader.size()));
    const QImage picture = reader.read();
    if (picture.isNull())
        return {};

    QImage thumbnail(Width, Height, QImage::Format_RGB32);
    thumbnail.fill(Qt::black);
    QPainter(&thumbnail).drawImage((Width - picture.width()) / 2, (Height - picture.height()) / 2, picture);
    return ToBitmapFile(thumbnail);
}
