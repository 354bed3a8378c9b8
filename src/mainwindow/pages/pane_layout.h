#pragma once

#include "settings/properties.h"

/// Whether offers are meant for the window's own panes. It takes a wide window, and an integration that is not off.
bool OwnBrowser(const TProperties& properties, int windowWidth);
/// Whether the panes are shown: only with the automatic integration. Any other value than automatic and off hides
/// them.
bool ShowsPanes(const TProperties& properties, int windowWidth);

/// The width of the pane beside a list, given the one that the dealer has `dragged` it to, if any, and the window's
/// logical resolution.
int PaneWidth(int windowWidth, int dotsPerInch, std::optional<int> dragged, bool showsCards, bool isSmallScreenMode);
