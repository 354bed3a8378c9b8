#pragma once

struct TWindowParts;

/// The top bar's menu of checks for a diagnosis, offered while the diagnostic log of the main window is on.
void AddDiagnosticCommands(const TWindowParts& parts);
