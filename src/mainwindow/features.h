#pragma once

class TMain;

/// Gives the main window its pages and commands.
void InstallFeatures(TMain& window);
