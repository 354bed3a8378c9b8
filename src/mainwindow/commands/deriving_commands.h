#pragma once

class TInventoryPage;
struct TWindowParts;

/// A saved search from an offer, and an inventory search from an offer or a saved search.
void AddDerivingCommands(const TWindowParts& parts, TInventoryPage& inventory);
