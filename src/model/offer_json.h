#pragma once

#include "base/json.h"
#include "model/data_entry.h"

// The three JSON forms of an offer. All are plain ASCII, and their dates are Unix seconds.

/// The full form, for the saved result lists: every field but the picture.
QString AsJSON(const TDataEntry& offer);

/// Reads the full form as an offer of the given category. A missing key leaves its field empty.
TDataEntry CreateFromJson(TSearchEntryType type, const QJsonObject& json);

/// The notification form, for the phone app.
QString AsVURNotifyJSON(const TDataEntry& offer);

/// The remote form, for the dial app. A number to dial stands in place of the list of numbers.
TJsonWriter AsVURRemoteObject(const TDataEntry& offer, const QString& numberToDial = {});
