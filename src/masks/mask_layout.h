#pragma once

#include "lookup/db_searches_handling.h"
#include "model/search_entry.h"

#include <variant>
#include <vector>

enum class TControlKind {
    /// An empty cell.
    Gap,
    Name,
    Make,
    /// The models of the chosen make.
    ModelList,
    ModelText,
    /// Body types for cars, sub-categories for the others.
    BodyTypes,
    Choice,
    MultiChoice,
    Number,
    Power,
    MonthFrom,
    MonthTo,
    Flag,
    FreeText,
    PostalCode,
    Color,
};

/// One control of a mask and the field that it fills. A choice stores its text in a text field, else its position.
struct TCriterion
{
    using TField = std::variant<QString TSearchEntry::*, bool TSearchEntry::*, int TSearchEntry::*,
                                TOfferors TSearchEntry::*, TCrashCars TSearchEntry::*>;

    /// The control's object name, by which its form finds its caption.
    const char* Key = nullptr;
    TControlKind Kind = TControlKind::Gap;
    TField Field = {};
    QStringList (TDBSearchesHandling::*List)() const = nullptr;
};

/// Whether a power box shows a loaded text as it stands, or completes it as leaving the box does.
enum class TLoadedPower { AsItStands, Completed };

/// What sets a category's mask apart.
struct TMaskLayout
{
    /// Two to a row.
    std::vector<TCriterion> General;
    std::vector<TCriterion> Equipment;
    /// How the edit form shows the power of the search that it loads.
    TLoadedPower LoadedPower;
};

const TMaskLayout& MaskLayout(TSearchEntryType category);

/// The car mask as the inventory search has it: VAT and air conditioning are ticks, and there is no emission class.
TMaskLayout InventoryLayout();

/// The criteria of every mask.
namespace Criteria {

using enum TControlKind;

constexpr TCriterion SearchName{"name", Name, &TSearchEntry::Name};
constexpr TCriterion TextSearch{"textsearch", FreeText, &TSearchEntry::TextSearch};
constexpr TCriterion Radius{"radius", Choice, &TSearchEntry::PostalRadius, &TDBSearchesHandling::ReadPostalRadius};
constexpr TCriterion Centre{"postalcode", PostalCode, &TSearchEntry::PostalCode};
constexpr TCriterion Country{"country", MultiChoice, &TSearchEntry::Country, &TDBSearchesHandling::ReadCountries};
constexpr TCriterion Notifications[] = {
    {"directcall", Flag, &TSearchEntry::DoDirectCall},
    {"emailnotify", Flag, &TSearchEntry::DoEmailNotify},
    {"appnotify", Flag, &TSearchEntry::DoAppNotify},
};
constexpr TCriterion Highlight{"highlight", Flag, &TSearchEntry::HighlightVehicles};
constexpr TCriterion HighlightColor{"highlightcolor", Color, &TSearchEntry::HighlightColor};

} // namespace Criteria
