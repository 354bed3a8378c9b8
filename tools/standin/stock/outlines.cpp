/*
 * Builds the side view of a vehicle as a list of coloured polygons, with the places of its axles
 * and the size of its wheels. DrawingOf chooses by shape: cars go through Car, which turns a
 * handful of measures into a body laid over the parts from Cabin, while the others have fixed
 * coordinates, two of them with a cab added by WithCab. Parts are painted in list order, so a
 * later one covers an earlier one, and several outlines rely on that to hide their joints.
 */
#include "outlines.h"

namespace {

using enum TDrawing::TMaterial;
using TPart = TDrawing::TPart;

// The corners go round the outline in order, and the last is joined to the first. The rounding is
// the distance from a corner, in units of the drawing, at which its curve begins; 0 leaves the
// corner sharp.
TPart Shape(TDrawing::TMaterial material, double rounding, std::initializer_list<QPointF> corners)
{
    return {material, rounding, QList<QPointF>(corners)};
}

TPart Box(TDrawing::TMaterial material, double left, double bottom, double right, double top, double rounding = 0.7)
{
    return Shape(material, rounding, {{left, bottom}, {left, top}, {right, top}, {right, bottom}});
}

/// The few measures by which cars differ.
struct TCarBody
{
    // The free space behind the car and, mirrored, before it: with 7 the car reaches from about 7
    // to 93.
    double Tail;
    /// Where the rear window meets the waist line, and the roof.
    double RearFoot;
    double RoofRear;
    double RoofFront;
    double ScreenFoot;
    double Waist;
    double Roof;
    // Where the pillars between the side windows stand, from the back to the front. An empty list
    // makes an open car.
    std::vector<double> Pillars;
    double WheelRadius = 7.4;
};

std::vector<TPart> Cabin(const TCarBody& car)
{
    const double sill = car.Waist;
    const double top = car.Roof - 1.7;
    // An open car has no roof to draw, so RearFoot, RoofRear and RoofFront go unread; Roof only
    // sets the height of the windscreen.
    if (car.Pillars.empty()) {
        return {Shape(Dark, 1.5, {{34, sill - 2}, {33, sill + 5}, {37, sill + 5}, {40, sill - 2}}),
                Shape(Glass, 0.6, {{62, sill - 1}, {55, top + 1}, {57, top + 1}, {car.ScreenFoot, sill - 1}})};
    }
    // The painted shell comes first and the glass is laid on it, set in so that a painted frame
    // remains. The shell reaches 3 to 4 below the waist line, where the body that Car adds later
    // covers its lower edge.
    std::vector<TPart> parts = {
        Shape(Paint, 7,
              {{car.RearFoot - 2, sill - 4},
               {car.RoofRear, car.Roof},
               {car.RoofFront, car.Roof},
               {car.ScreenFoot + 5, sill - 3}}),
        Shape(Glass, 3,
              {{car.RearFoot + 5, sill},
               {car.RoofRear + 3.5, top},
               {car.RoofFront - 1, top},
               {car.ScreenFoot - 2, sill - 0.5}}),
    };
    // Each pillar is a sharp strip over the glass that leans back towards the top: for x = 42 it
    // spans 42 to 43.8 at its foot and 41 to 42.6 at the roof.
    for (const double x : car.Pillars)
        parts.push_back(
            Shape(Paint, 0, {{x, sill - 1}, {x - 1, top + 0.5}, {x + 0.6, top + 0.5}, {x + 1.8, sill - 1}}));
    return parts;
}

TDrawing Car(const TCarBody& car)
{
    // The underside hangs a little below the hubs, which lie one radius above the ground: a radius
    // of 7.4 gives 4.44.
    const double floor = car.WheelRadius * 0.6;
    const double waist = car.Waist;
    const double nose = 100 - car.Tail;
    const double tail = car.Tail;
    // The axles keep their distance from the ends, not from the middle: a Tail of 7 puts them at
    // 24 and 75.5.
    TDrawing drawing{Cabin(car), {tail + 17, nose - 17.5}, car.WheelRadius};
    drawing.Parts.insert(
        drawing.Parts.end(),
        {Shape(Paint, 4,
               {{tail + 1, floor + 1},
                {tail - 0.5, waist - 7},
                {tail + 1.5, waist + 0.6},
                {car.ScreenFoot, waist},
                {nose - 2, waist - 4},
                {nose + 0.5, waist - 9},
                {nose, floor},
                {30, floor}}),
         Box(Dark, tail + 3, floor - 0.3, nose - 2, floor + 1.3),
         Shape(Headlight, 1,
               {{nose - 9, waist - 4.2}, {nose - 2.4, waist - 5}, {nose - 0.9, waist - 7.4}, {nose - 6, waist - 6.6}}),
         Shape(Taillight, 1,
               {{tail + 0.9, waist - 2}, {tail + 7, waist - 2.4}, {tail + 5, waist - 4.6}, {tail + 0.2, waist - 4.8}}),
         Box(Dark, car.ScreenFoot - 8, waist - 0.3, car.ScreenFoot - 4.5, waist + 2, 1)});
    // One handle ahead of each pillar, just below the waist line. It has to follow the body in the
    // list, which would cover it otherwise.
    for (const double x : car.Pillars)
        drawing.Parts.push_back(Box(Metal, x + 3, waist - 3.6, x + 6.5, waist - 2.7, 0.4));
    return drawing;
}

/// The cab of a lorry, whose back stands at `x`.
std::vector<TPart> WithCab(std::vector<TPart> parts, double x, double width, double height)
{
    const double front = x + width;
    // The cab goes behind the given parts in the list, so that it hides the end of a frame that
    // runs in under it. Its window scales with the cab, whereas bumper and headlight stay at fixed
    // heights.
    parts.insert(parts.end(),
                 {Shape(Paint, 2.5, {{x, 5}, {x, height}, {front - 3, height}, {front, height * 0.55}, {front, 5}}),
                  Shape(Glass, 1.2,
                        {{x + width * 0.4, height * 0.58},
                         {x + width * 0.4, height * 0.82},
                         {front - 2.6, height * 0.82},
                         {front - 1.2, height * 0.54}}),
                  Box(Dark, x, 4, front + 0.4, 8), Box(Headlight, front - 3.5, 9, front, 11.5)});
    return parts;
}

TDrawing Van()
{
    return {{Shape(Paint, 3.5, {{3, 5}, {3, 42}, {68, 42}, {85, 24}, {96, 19}, {97, 5}}),
             Shape(Glass, 1.6, {{62, 25}, {62, 36}, {71, 36}, {82, 23.5}}), Box(Dark, 3, 4.5, 97.3, 8.5),
             Box(Dark, 24, 23.5, 58, 24.1), Box(Metal, 62, 20, 66, 21), Box(Taillight, 3, 13, 5.2, 23),
             Shape(Headlight, 1, {{87, 20.5}, {95, 18}, {96, 15}, {89, 16.5}})},
            {22, 80},
            6.8};
}

TDrawing Camper()
{
    // The living part follows the cab and covers its back, jutting out over it from a height of
    // 33, above the windscreen that ends at 30. The two long Taillight boxes are a red stripe,
    // interrupted between 28 and 42 for the metal box that stands there.
    return {{Shape(Paint, 3, {{66, 5}, {66, 34}, {78, 34}, {89, 21}, {98, 17}, {99, 5}}),
             Shape(Glass, 1.4, {{73, 21.5}, {73, 30}, {79, 30}, {86.5, 20.5}}),
             Shape(Panel, 3.5, {{1, 6}, {1, 44}, {82, 44}, {88, 37}, {82, 33}, {70, 33}, {70, 5}}),
             Box(Glass, 8, 26, 22, 34, 1.6), Box(Glass, 45, 24, 63, 34, 1.6), Box(Metal, 30, 8, 40, 36, 1.6),
             Box(Glass, 32, 25, 38, 33, 1.2), Box(Taillight, 1, 17, 28, 18.5), Box(Taillight, 42, 17, 70, 18.5),
             Box(Dark, 70, 4.5, 99.3, 8), Box(Headlight, 92, 14, 97.6, 16.5)},
            {20, 84},
            6};
}

TDrawing Bike()
{
    // The closing false makes the wheels be drawn before these parts, so that the fork and the
    // frame lie over them.
    return {{Shape(Metal, 0.6, {{21, 12}, {21, 14}, {44, 17}, {44, 13}}),
             Shape(Metal, 0.6, {{77.5, 13}, {66, 43}, {68.3, 43.6}, {80, 13.6}}),
             Shape(Dark, 3, {{38, 10}, {36, 30}, {67, 35}, {62, 10}}), Box(Metal, 45, 13, 58, 23, 3),
             Shape(Metal, 1.6, {{20, 18}, {19, 22}, {42, 12}, {58, 10}, {58, 8}, {40, 9}}),
             Shape(Paint, 2, {{13, 38}, {30, 35}, {46, 32}, {43, 25}, {28, 30}}),
             Shape(Dark, 2, {{18, 39.5}, {32, 37}, {47, 36}, {46, 31.5}, {29, 33.5}}),
             Shape(Paint, 4, {{44, 33}, {51, 42}, {66, 41}, {70, 31}, {60, 24}}), Box(Dark, 60, 44, 69, 46, 1),
             Shape(Paint, 2, {{69, 44}, {77, 39}, {78, 33}, {71, 34}}), Box(Headlight, 75, 34, 78.4, 38, 1.4),
             Box(Taillight, 12.5, 36, 16, 38)},
            {21, 79},
            13,
            false};
}

} // namespace

TDrawing DrawingOf(TShape shape)
{
    switch (shape) {
    case TShape::Hatchback:
        // The values follow the order of the fields in TCarBody; where the last is left out, the
        // wheel radius stays 7.4.
        return Car({7, 10, 18, 55, 71, 21, 33, {42}});
    case TShape::Roadster:
        // The three zeros are the measures that an open car does not use.
        return Car({3, 0, 0, 0, 66, 18, 26.5, {}});
    case TShape::Coupe:
        return Car({1, 9, 34, 55, 71, 18.5, 28, {40}});
    case TShape::OffRoader:
        return Car({2, 5, 11, 56, 71, 24.5, 37, {24, 44}, 8.6});
    case TShape::Estate:
        return Car({0, 3, 11, 55, 71, 20, 31, {24, 44}});
    case TShape::Saloon:
        return Car({0, 13, 29, 56, 72, 20, 31, {45}});
    case TShape::PeopleCarrier:
        return Car({2, 4, 8, 59, 80, 22, 36.5, {24, 47}});
    case TShape::Trailer:
        return {{Box(Dark, 8, 9, 97, 11), Box(Dark, 86, 1, 87.5, 17), Box(Panel, 6, 20, 72, 44, 2.5),
                 Box(Metal, 6, 10, 72, 22), Box(Taillight, 6, 11, 9, 14)},
                {31, 46},
                6.6};
    case TShape::Van:
        return Van();
    case TShape::Truck:
        // The frame ends at 80 and the cab begins at 77, so the two overlap and no gap shows below
        // the load, which ends at 75.
        return {WithCab({Box(Dark, 4, 7, 80, 12), Box(Panel, 1, 12, 75, 46), Box(Paint, 1, 17, 75, 20, 0),
                         Box(Metal, 42, 4.5, 62, 10.5, 1.5), Box(Taillight, 2, 8, 5, 10.5)},
                        77, 22, 38),
                {24, 85},
                6.4};
    case TShape::SemiTrailer:
        // The axles are 10.5 apart and the wheels 9.2 across, which leaves 1.3 between them.
        return {{Box(Dark, 2, 7, 66, 11), Box(Dark, 72, 0, 74, 11), Box(Panel, 0, 10.5, 100, 38),
                 Box(Paint, 0, 15, 100, 19, 0), Box(Metal, 46, 4, 66, 9), Box(Taillight, 1, 7, 4, 9)},
                {16, 26.5, 37},
                4.6};
    case TShape::Tractor:
        return {WithCab({Box(Dark, 10, 8, 60, 14), Box(Dark, 19, 17, 36, 19), Box(Metal, 37, 5, 56, 14, 2),
                         Box(Metal, 54, 14, 56.5, 44), Box(Taillight, 9, 9, 12, 12)},
                        58, 32, 53),
                {25, 72},
                8};
    case TShape::Camper:
        return Camper();
    case TShape::Bike:
        // Leaves the switch for the return below it, which also serves a number that is no
        // enumerator.
        break;
    }
    return Bike();
}
