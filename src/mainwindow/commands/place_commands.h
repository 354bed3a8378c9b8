#pragma once

struct TWindowParts;

/// The submenu "Extras" of an offer: the seller's place, and the way there by road and by rail.
void AddPlaceCommands(const TWindowParts& parts);
