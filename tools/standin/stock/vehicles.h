#pragma once

#include "stock/dice.h"
#include "stock/listing.h"

/// Invents a used vehicle whose mileage, equipment and price fit its age. It has no ids, addresses or seller yet.
TListing InventVehicle(TCategory category, QDate today, TDice& dice);
