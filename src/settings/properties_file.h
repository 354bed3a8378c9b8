#pragma once

#include "base/ini_file.h"
#include "settings/properties.h"
#include "settings/secret_box.h"

/// The settings in a config.ini. A key that is missing or makes no sense gives its default.
TProperties ReadProperties(const TIniFile& file, const TSecretBox& secrets);

/// Writes every setting and leaves foreign keys alone. Fails only when a password cannot be enciphered.
TStatus WriteProperties(TIniFile& file, const TProperties& properties, const TSecretBox& secrets);

/// Replaces every number that lies outside its range, as reading does.
void KeepInRange(TProperties& properties);
