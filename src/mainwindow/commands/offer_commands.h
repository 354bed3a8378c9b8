#pragma once

struct TWindowParts;

/// The commands for looking at offers: opening one's page or print view, and the choice between cards and table.
void AddOfferCommands(const TWindowParts& parts);
