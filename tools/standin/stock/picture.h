#pragma once

#include "stock/listing.h"

/// The vehicle from the side, in its colour and before a landscape, as a JPEG of 640 by 480. Always the same one.
QByteArray DrawPicture(const TListing& listing);
