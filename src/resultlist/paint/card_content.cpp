/*
 * Turns an offer or a saved search into captions and values, leaving their places to the painters.
 * Tables indexed by the category decide which facts appear and in which order, so their rows have
 * to follow the order of TSearchEntryType. For an offer, the table names features that are then
 * formatted one by one. For a saved search, the facts are formatted first and the table picks
 * among them, while its equipment comes from a table of flags.
 */
#include "card_content.h"

#include "base/numbers.h"
#include "resultlist/list_texts.h"

namespace {

constexpr int CutValueWidth = 85;

enum class TFeature { Year, Km, Color, Power, Build, Fuel, Gear, Axes, Weight, Cargo, TruckCargo, Capacity };

// The outer array holds the card's two lines, each listing its features from left to right.
// Trailers and auctions have no second line.
const std::array<std::vector<TFeature>, 2>& FeatureLayout(TSearchEntryType type)
{
    using enum TFeature;
    using TLayout = std::array<std::vector<TFeature>, 2>;
    static const TLayout car = {{{Year, Km, Color, Power}, {Build, Fuel, Gear}}};
    static const TLayout trailer = {{{Year, Axes, Weight, Cargo}, {}}};
    // Truck, camper and bike borrow lines from `car`, which therefore has to be initialised before
    // them.
    static const TLayout truck = {{{Year, Km, TruckCargo, Power}, car[1]}};
    static const TLayout camper = {{car[0], {Gear, Fuel}}};
    static const TLayout bike = {{car[0], {Capacity, Fuel, Gear}}};
    static const TLayout auction = {{{Year, Km, Power, Build}, {}}};
    static const std::array layouts = {car, trailer, car, truck, trailer, car, camper, bike, auction};
    return layouts[type];
}

// Looks for parts of words in any case: "Schaltgetriebe" is manual, "Automatik" automatic. If both
// parts occur, manual wins; if neither does, the value is empty.
QString GearText(const QString& gear, TVURDataListLanguage& captions)
{
    if (gear.contains(u"schalt", Qt::CaseInsensitive))
        return captions[Caption::Manual];
    return gear.contains(u"auto", Qt::CaseInsensitive) ? captions[Caption::Automatic] : QString();
}

// Only the features that pass CutValueWidth limit their value's width; the others leave MaxWidth
// at 0.
TFact Fact(TFeature feature, const TDataEntry& offer, TVURDataListLanguage& captions)
{
    switch (feature) {
    case TFeature::Year:
        return {captions[Caption::EZ], offer.ConstructionYear};
    case TFeature::Km:
        return {captions[Caption::KM], FormatGroupedNumber(offer.Kilometer)};
    case TFeature::Color:
        return {captions[Caption::Color], offer.Color, CutValueWidth};
    case TFeature::Power:
        return {captions[Caption::KW], offer.Power};
    case TFeature::Build:
        return {captions[Caption::Build], offer.Build};
    case TFeature::Fuel:
        return {captions[Caption::Fuel], offer.Fuel};
    case TFeature::Gear:
        return {captions[Caption::Gear], GearText(offer.Gear, captions)};
    case TFeature::Axes:
        return {captions[Caption::Axes] + u':', FormatGroupedNumber(offer.Axes)};
    case TFeature::Weight:
        return {captions[Caption::TW] + u':', FormatDottedNumber(offer.TotalWeight), CutValueWidth};
    case TFeature::Cargo:
        return {captions[Caption::Cargo] + u':', FormatDottedNumber(offer.Cargo)};
    case TFeature::TruckCargo:
        return {captions[Caption::Cargo] + u':', FormatDottedNumber(offer.TotalWeight), CutValueWidth};
    case TFeature::Capacity:
        return {captions[Caption::CA] + u':', FormatDottedNumber(offer.CA) + " ccm"};
    }
    // Each feature has returned by now; this serves only a value outside the enum.
    return {};
}

// Ties a flag of TSearchEntry to its caption. The flag is a pointer to member, so one static table
// serves every search. The key has to be a literal, because the captions keep a view of it.
struct TWish
{
    bool TSearchEntry::*Flag;
    const char* CaptionKey;
};

// The order within a category is the order of the words on the card. Wishes that several
// categories share are named first, so that their flag and key stand in one place.
const std::vector<TWish>& Wishes(TSearchEntryType type)
{
    using S = TSearchEntry;
    constexpr TWish Air = {&S::HasAirCondition, "s1"};
    constexpr TWish SeatHeating = {&S::HasSeatHeating, "s8"};
    constexpr TWish Cruise = {&S::HasSpeedControl, "s9"};
    constexpr TWish Hitch = {&S::HasHitch, "s10"};
    constexpr TWish ABS = {&S::HasABS, "s12"};
    constexpr TWish AllWheel = {&S::HasAllWheel, "18"};
    constexpr TWish Crane = {&S::HasCrane, "44"};
    constexpr TWish Liftgate = {&S::HasLiftgate, "45"};
    // clang-format off
    static const TPerCategory<std::vector<TWish>> wishes = {{
        {Air, {&S::HasNavigation, "s2"}, {&S::HasLeather, "s3"}, {&S::HasXenon, "s4"}, {&S::HasParkAssistance, "s5"},
         {&S::HasSunroof, "s6"}, {&S::HasAluminiumWheels, "s7"}, SeatHeating, Cruise, Hitch, {&S::HasESP, "s11"}, ABS,
         {&S::HasATD, "s13"}, {&S::HasCentralLocking, "s14"}, {&S::HasParticleFilter, "s15"}, {&S::IsNewCar, "s16"}},
        {ABS, Crane, Liftgate},
        {Air, Hitch, ABS, Crane, AllWheel, Liftgate},
        {Air, Hitch, ABS, Crane, AllWheel, Liftgate},
        {ABS},
        {Air, ABS, AllWheel, {&S::HasHydraulic, "52"}, {&S::HasCompressor, "50"}},
        {Air, ABS, Hitch, Cruise, SeatHeating},
        {ABS, {&S::HasCatalyser, "59"}, {&S::HasKickStarter, "60"}, {&S::HasElectroStarter, "61"}},
    }};
    // clang-format on
    return wishes[type];
}

// Fills the one row that text rules and VAT share. A text search with a brace comes first and
// hides the VAT wish. After that, cars ask IsMwStBool() and the other categories read IsMwSt.
// Where neither applies, only a car with IsMwStNew of 2 still gets a text; the rest leave the row
// free.
TFact RulesOrVAT(const TSearchEntry& search, TVURDataListLanguage& captions)
{
    if (search.TextSearch.contains(u'{'))
        return {"Text:", search.GetTextSearchDesc()};
    if (search.Type == sePKW ? search.IsMwStBool() : search.IsMwSt)
        return {.Value = captions[Caption::VAT]};
    return {.Value = search.Type == sePKW && search.IsMwStNew == 2 ? "MwSt. nicht Ausweisbar" : ""};
}

} // namespace

std::array<TFacts, 2> FeatureLines(const TDataEntry& offer, TVURDataListLanguage& captions)
{
    std::array<TFacts, 2> lines;
    for (size_t line = 0; line < lines.size(); ++line) {
        for (const TFeature feature : FeatureLayout(offer.Type)[line])
            lines[line] << Fact(feature, offer, captions);
    }
    return lines;
}

std::array<TFacts, 3> CriteriaColumns(const TSearchEntry& search, TVURDataListLanguage& captions)
{
    // The word between the bounds stays even if a bound is empty. The return type is spelled out
    // because Qt's `+` can yield a builder that refers to its operands, and the caption here is a
    // temporary.
    const auto range = [&](const QString& from, const QString& to) -> QString {
        return from + u' ' + captions[Caption::To] + u' ' + to;
    };
    const auto label = [&](const char* key) -> QString { return captions[key] + u':'; };
    // Indexed by search.Offeror, which has to be 0, 1 or 2.
    constexpr const char* Offerors[] = {"Händler und Privat", "Nur Privat", "Nur Händler"};

    // All candidates are built whatever the category; `own` then selects from them. This empty one
    // fills the places for which a category has nothing.
    const TFact none;
    const TFact year = {captions[Caption::EZ], range(search.ConstructionYearFrom, search.ConstructionYearTo)};
    const TFact km = {captions[Caption::KM],
                      range(FormatGroupedNumber(search.KilometerFrom), FormatGroupedNumber(search.KilometerTo))};
    const TFact power = {label(Caption::Power), range(search.PowerFrom, search.PowerTo)};
    const TFact weight = {label(Caption::TW), range(search.TotalWeightFrom, search.TotalWeightTo)};
    const TFact axes = {label(Caption::Axes), search.Axes};
    const TFact build = {captions[Caption::Build], search.Build};
    const TFact price = {label(Caption::Price),
                         range(FormatDottedNumber(search.CostsFrom), FormatDottedNumber(search.CostsTo))};

    // The rest of the first column, and the top of the second.
    const TPerCategory<std::array<TFact, 3>> own = {{
        {km, power, build},
        {weight, axes, none},
        {km, power, axes},
        {km, power, axes},
        {weight, none, none},
        {km, power, axes},
        {km, power, none},
        {km, power, none},
    }};
    // For {weight, axes, none}, the first column reads year, weight, axes, and the second has a
    // free row above the price. The third column is the same for all categories.
    const auto& [second, third, top] = own[search.Type];
    return {{
        {year, second, third},
        {top, price, RulesOrVAT(search, captions)},
        {{label(Caption::Offeror), Offerors[search.Offeror]},
         {label(Caption::ZIP), search.PostalCode.isEmpty() ? "keine " : search.PostalCode},
         {label(Caption::Radius), search.PostalRadius}},
    }};
}

QString EquipmentLine(const TSearchEntry& search, TVURDataListLanguage& captions)
{
    QStringList words;
    for (const TWish& wish : Wishes(search.Type)) {
        // Reads the flag that the table names from this search. Without a single wish, the line is
        // empty.
        if (search.*wish.Flag)
            words << captions[wish.CaptionKey];
    }
    return words.join(", ");
}
