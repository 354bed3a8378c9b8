#pragma once

struct TWindowParts;

/// The commands for looking at offers: opening one's page, and the choice between cards and table.
void AddOfferCommands(const TWindowParts& parts);
