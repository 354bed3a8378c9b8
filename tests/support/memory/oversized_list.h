#pragma once

#include "model/data_entry.h"

/// A file of saved cars as one made to take memory would be: first `oversized` rows that each hold a small text that
/// unpacks to more than any reader allows, then the offers.
QByteArray OversizedSavedList(int oversized, const TDataEntries& offers);
