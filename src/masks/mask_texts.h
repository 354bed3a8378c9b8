#pragma once

#include "model/search_entry.h"

#include <QString>

#include <string_view>
#include <utility>
#include <vector>

/// Where one mask form finds its texts: the caption and the controls that it translates stand under their keys in
/// its own section of the language file, and every other control shows the form's German design text.
struct TMaskTexts
{
    using TKeys = std::vector<std::pair<std::string_view, const char*>>;

    const char* Section = nullptr;
    /// The language key of each translated control, by the control's object name.
    TKeys Keys;
    /// Whether every control is translated, under its object name.
    bool NamesAreKeys = false;

    /// Nothing for a control that keeps its design text.
    const char* KeyOf(const char* control) const;
};

/// The texts of the form that makes a new search of the category, or that changes one.
const TMaskTexts& MaskTexts(TSearchEntryType category, bool isNew);

/// What a mask control shows where its form translates nothing for it.
QString DesignText(std::string_view control);
