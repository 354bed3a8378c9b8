/*
 * Paints a listing's vehicle before a landscape and encodes the result as a JPEG. DrawPicture
 * seeds its own dice with the listing id, paints the scenery in pixels, and then switches the
 * painter to the units of the drawing, in which DrawVehicle lays down shadow, parts and wheels.
 * The order of the draws is part of the result: an added or moved draw changes the pictures of
 * existing listings.
 */
#include "picture.h"

#include "stock/dice.h"
#include "stock/outlines.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr QSize Size(640, 480);
// The row where sky and hills end and the ground begins.
constexpr int Horizon = 318;
// The row on which the wheels stand, y = 0 of the drawing.
constexpr int Ground = 392;
// Pixels per unit of the drawing: a vehicle of 100 is 570 wide and leaves 35 free on either side.
constexpr double Scale = 5.7;
constexpr int Quality = 85;

/// By the feed's colour codes; the first is for a vehicle without one.
constexpr QRgb Paints[] = {0x3f6fa8, 0xcdbb98, 0x2458a6, 0x6b4a35, 0xc4a04a, 0xeec325, 0x6f767e,
                           0x2f6e4a, 0xb9232b, 0x2a2d33, 0xb9bfc6, 0x5d3f8c, 0xf1f2f2, 0xe57a1f};

// The sky runs from Sky at the top to Haze at the horizon.
struct TScenery
{
    QRgb Sky;
    QRgb Haze;
    QRgb Hills;
};

constexpr TScenery Sceneries[] = {
    {0x7fb2e5, 0xe4f0f8, 0x7fa37a},
    {0xa9b7c6, 0xeceff1, 0x87998a},
    {0x8fa9d6, 0xfbe6cb, 0x9c9f6c},
    {0x6fb7d8, 0xeaf6f0, 0x6c9a84},
};

// A vertical gradient in the painter's current coordinates: pixels from the top down for the
// scenery, units from the ground up for the vehicle.
QBrush Fade(double from, double to, std::initializer_list<QGradientStop> stops)
{
    QLinearGradient gradient(0, from, 0, to);
    gradient.setStops(stops);
    return gradient;
}

void DrawScenery(QPainter& painter, TDice& dice)
{
    const TScenery scenery = dice.OneOf(Sceneries);
    painter.fillRect(QRect({}, Size), Fade(0, Horizon, {{0, scenery.Sky}, {1, scenery.Haze}}));
    // The highest range comes first and is the faintest, with an alpha of 100 against 185 for the
    // lowest, so that it seems farthest away. The crests swing between half the height and all of
    // it, 60 to 120 pixels for the first.
    for (const int height : {120, 75, 35}) {
        QPainterPath hills(QPointF(0, Horizon));
        const double phase = dice.Between(0, 600);
        for (int x = 0; x <= Size.width(); x += 8)
            hills.lineTo(x, Horizon - height * (0.75 + 0.25 * std::sin((x + phase) / (height + 20))));
        hills.lineTo(Size.width(), Horizon);
        QColor colour(scenery.Hills);
        colour.setAlpha(220 - height);
        painter.fillPath(hills, colour);
    }
    painter.fillRect(0, Horizon, Size.width(), Size.height() - Horizon,
                     Fade(Horizon, Size.height(), {{0, 0xb4b6b8}, {1, 0x74777c}}));
}

// Replaces each corner by a curve that has the corner as its control point, with straight lines
// between the curves. The path starts where the last curve ends, and so closes by itself.
QPainterPath Rounded(const TDrawing::TPart& part)
{
    const QPolygonF& corners = part.Corners;
    const auto towards = [&part](QPointF corner, QPointF neighbour) {
        const QLineF side(corner, neighbour);
        // At most half a side goes to either corner, so that the curves on a short side meet
        // instead of crossing: a rounding of 7 on a side of 10 takes 5.
        return side.pointAt(std::min(0.5, part.Rounding / side.length()));
    };
    QPainterPath path(towards(corners.last(), corners.first()));
    for (qsizetype i = 0, count = corners.size(); i < count; ++i) {
        path.lineTo(towards(corners[i], corners[(i + count - 1) % count]));
        path.quadTo(corners[i], towards(corners[i], corners[(i + 1) % count]));
    }
    return path;
}

QBrush BrushOf(TDrawing::TMaterial material, const QColor& paint)
{
    using enum TDrawing::TMaterial;
    switch (material) {
    case Paint:
        // The gradients span the whole drawing and not the single part, so that body and cabin
        // match where they meet.
        return Fade(3, 40, {{0, paint.darker(150)}, {0.3, paint}, {0.42, paint.lighter(122)}, {1, paint}});
    case Panel:
        return Fade(5, 45, {{0, 0xd3d7db}, {1, 0xfafbfb}});
    case Glass:
        return Fade(18, 45, {{0, 0x1b2630}, {1, 0x6d8ba3}});
    case Metal:
        return Fade(3, 30, {{0, 0x8d939a}, {1, 0xd5d9dd}});
    case Headlight:
        return QColor(0xf6f9ff);
    case Taillight:
        return QColor(0xc4161c);
    case Dark:
        break;
    }
    return QColor(0x24262a);
}

void DrawWheels(QPainter& painter, const TDrawing& drawing, int spokes)
{
    const double radius = drawing.WheelRadius;
    const double rim = radius * (drawing.HasWheelArches ? 0.64 : 0.76);
    for (const double axle : drawing.Axles) {
        const QPointF hub(axle, radius);
        painter.setPen(Qt::NoPen);
        if (drawing.HasWheelArches) {
            const QRectF arch(hub - QPointF(radius, radius) * 1.16, hub + QPointF(radius, radius) * 1.16);
            painter.setBrush(QColor(0x101113));
            // Qt counts in sixteenths of a degree. As the y axis is flipped, the 220 degrees from
            // 160 onwards lie over the top of the wheel.
            painter.drawChord(arch, 160 * 16, 220 * 16);
        }
        painter.setBrush(QColor(0x212226));
        painter.drawEllipse(hub, radius, radius);
        painter.setBrush(QColor(0x44474d));
        painter.setPen(QPen(QColor(0xd0d4d9), radius * 0.08));
        painter.drawEllipse(hub, rim, rim);
        painter.setPen(QPen(QColor(0xd0d4d9), radius * 0.7 / spokes, Qt::SolidLine, Qt::RoundCap));
        // The axle's position serves as the starting angle too, so that the wheels of a vehicle
        // are not turned alike. The caller has to pass at least one spoke.
        for (int i = 0; i < spokes; ++i)
            painter.drawLine(QLineF::fromPolar(rim * 0.93, axle + 360.0 * i / spokes).translated(hub));
        painter.drawEllipse(hub, radius * 0.1, radius * 0.1);
    }
}

void DrawVehicle(QPainter& painter, const TDrawing& drawing, const QColor& paint, int spokes)
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 22));
    // Six faint ellipses, each smaller than the one before, add up to a shadow with a soft edge
    // and about 42 percent black in the middle.
    for (int layer = 0; layer < 6; ++layer)
        painter.drawEllipse(QPointF(50, 0.4), 53 - 2.0 * layer, 4 - 0.5 * layer);

    if (!drawing.HasWheelArches)
        DrawWheels(painter, drawing, spokes);
    for (const TDrawing::TPart& part : drawing.Parts)
        painter.fillPath(Rounded(part), BrushOf(part.Material, paint));
    // Here the arches have to cover the body, so the wheels come last.
    if (drawing.HasWheelArches)
        DrawWheels(painter, drawing, spokes);
}

} // namespace

QByteArray DrawPicture(const TListing& listing)
{
    // An id that is not a number counts as 0, so all such listings share scenery, direction and
    // spokes.
    TDice dice{QRandomGenerator(listing.ListingID.toUInt())};
    QImage image(Size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    DrawScenery(painter, dice);

    painter.translate(Size.width() / 2.0, Ground);
    // The negative y scale makes y grow upwards; a negative x scale turns the vehicle to face
    // left. With the shift by 50 that follows, the drawing's point (50, 0) lands on pixel (320,
    // 392) either way.
    painter.scale(dice.Chance(50) ? Scale : -Scale, -Scale);
    painter.translate(-50, 0);
    // A missing colour reads as 0, the first paint. The remainder keeps other codes within the
    // table: 14 becomes 0 again.
    const QRgb paint = Paints[static_cast<size_t>(listing.Number("color")) % std::size(Paints)];
    DrawVehicle(painter, DrawingOf(listing.Shape), paint, dice.Between(5, 10));
    painter.end();

    QBuffer jpeg;
    image.save(&jpeg, "JPEG", Quality);
    return jpeg.data();
}
