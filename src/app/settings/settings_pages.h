#pragma once

#include <span>

class TSettingsPage;
struct TSettingsParts;

struct TSettingsPageKind
{
    const char* Caption;
    const char* Icon;
    void (*Fill)(TSettingsPage& page, const TSettingsParts& parts);
};

/// The pages of the settings dialog, in their order. Offering another setting is one line in its page's function.
std::span<const TSettingsPageKind> SettingsPages();
