#pragma once

#include "support/temp_folder.h"

/// Shuts a test program off from the user's own data, desktop and proxy, and fixes its time zone.
class TTestEnvironment
{
public:
    TTestEnvironment();

private:
    TTempFolder fHome;
};
