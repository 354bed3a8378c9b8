#pragma once

struct TWindowParts;

/// The help menu of the top bar: online help and remote support.
void AddHelpCommands(const TWindowParts& parts);
