#pragma once

struct TWindowParts;

/// The top bar's system information, help menu and about box.
void AddHelpCommands(const TWindowParts& parts);
