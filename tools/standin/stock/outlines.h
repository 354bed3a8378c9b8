#pragma once

#include "stock/listing.h"

#include <QPolygonF>

#include <vector>

/// A vehicle from the side, facing right. It is about 100 long and stands on y = 0, with y growing upwards.
struct TDrawing
{
    enum class TMaterial { Paint, Panel, Glass, Dark, Metal, Headlight, Taillight };

    /// A polygon with rounded corners.
    struct TPart
    {
        TMaterial Material;
        double Rounding;
        QPolygonF Corners;
    };

    /// From the back to the front.
    std::vector<TPart> Parts;
    std::vector<double> Axles;
    double WheelRadius;
    /// A motorbike's wheels stand free, behind its parts.
    bool HasWheelArches = true;
};

TDrawing DrawingOf(TShape shape);
