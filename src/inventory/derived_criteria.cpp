/*
 * Derives search criteria from an offer, and fits a search to the lists of the inventory form. A
 * derivation starts with the offeror and a price range; the rule of the category then fills in the
 * rest, mostly by looking for list entries in the offer's texts. Order matters, because the model
 * is sought in what remains of the title once the make is removed, so the make has to be set
 * first. The inventory criteria reuse the rule for cars and then replace what their form needs
 * otherwise.
 */
#include "derived_criteria.h"

#include "base/numbers.h"
#include "base/text.h"
#include "masks/vur_color_select.h"

namespace {

using S = TSearchEntry;
using O = TDataEntry;
using TLists = TDBSearchesHandling;

/// Some criteria spell "any" with a capital.
const QString CapitalAny = QStringLiteral("Beliebig");

constexpr int UsualSpread = 10;
constexpr int CheapSpread = 20;
constexpr int HighestCheapPrice = 10'000;

/// The upper ends of the classes, which are the entries of their lists from that position on.
struct TClasses
{
    int FirstPosition;
    std::vector<double> Limits;
};

// The limit 7500 belongs to the entry at position 2 of the weight lists, 12000 to the one at 3,
// and 32000 to the one at 6.
const TClasses WeightClasses = {2, {7500, 12000, 18000, 26000, 32000}};
const TClasses CapacityClasses = {1, {50, 80, 125, 250, 400, 750, 1000, 2000, 6000}};

QString FirstWord(const QString& title)
{
    // Without the Unicode option, `\w` takes only ASCII letters and a make would be cut at its
    // first umlaut. The hyphen is included so that a hyphenated make stays whole.
    static const QRegularExpression word(R"(^([\w-]+))", QRegularExpression::UseUnicodePropertiesOption);
    return ExtractRegEx(word, title);
}

QString FirstOf(const QStringList& entries, const std::function<bool(const QString&)>& fits, const QString& fallback)
{
    const auto found = std::ranges::find_if(entries, fits);
    return found == entries.end() ? fallback : *found;
}

QString MakeOf(const QString& title, const QStringList& makes, const QString& fallback = {})
{
    // Here the title gives the pattern and the make is the text searched, the reverse of
    // `EntryIn`: a make of two words can be found although only the first word of the title is
    // compared. Among makes that fit, the earliest in the list wins.
    const QRegularExpression word = LikeRegEx(FirstWord(title) + u'%');
    return FirstOf(
        makes, [&](const QString& make) { return make.contains(word); }, fallback);
}

/// The first entry that occurs in the text.
QString EntryIn(const QString& text, const QStringList& entries, const QString& fallback = {})
{
    // The order of the list decides. Where a shorter entry is part of a longer one, a text with
    // the longer one fits both, and the one listed first is taken.
    return FirstOf(
        entries, [&](const QString& entry) { return IsLike(u'%' + entry + u'%', text); }, fallback);
}

/// The whole year of the first registration, so that the criteria take the vehicle whatever its month. `open` for
/// a vehicle that names none, or was never registered.
void RegisteredIn(const TDataEntry& offer, TSearchEntry& search, const QString& open)
{
    // "03/2015" gives 01.01.2015 to 31.12.2015. The lookahead turns down the year 0001, so
    // "01/0001" leaves both ends at `open`.
    static const QRegularExpression pattern(R"(^\d{2}/(?!0001)(\d{4}))");
    const QString year = ExtractRegEx(pattern, offer.ConstructionYear);
    search.ConstructionYearFrom = year.isEmpty() ? open : "01.01." + year;
    search.ConstructionYearTo = year.isEmpty() ? open : "31.12." + year;
}

/// The kilowatts that a power text begins with, 0 when it begins otherwise.
double Kilowatts(const QString& power)
{
    static const QRegularExpression figure(R"(^(\d+))");
    return NumberOrZero(ExtractRegEx(figure, power));
}

/// "7.500" and "7500,5" are weights in kilograms; only the first dot is a thousands point.
double Weight(const QString& text)
{
    return NumberOrZero(ReplaceFirst(text, ".", {}));
}

/// "1.200 ccm" is a capacity in cubic centimetres.
double Capacity(const QString& text)
{
    return NumberOrZero(ReplaceFirst(ReplaceFirst(text, ".", {}), " ccm", {}));
}

/// Fills a search from an offer, rule by rule.
class TDerivation
{
public:
    TDerivation(const TDataEntry& offer, const TLists& lists) : Offer(offer), Lists(lists), Search{.Type = offer.Type}
    {
        Search.Offeror = offer.Offeror;
        const double price = NumberOrZero(offer.Costs);
        // A price of exactly 10'000 still gets the wide spread. A price that cannot be read counts
        // as 0 and leaves both bounds empty.
        Range(&S::CostsFrom, &S::CostsTo, price, price > HighestCheapPrice ? UsualSpread : CheapSpread, {});
    }

    /// The title without the make, blanks and all.
    QString ModelRest() const { return ReplaceFirst(Offer.CarLabel, Search.CarLabel, {}); }

    void KilometersAndPower()
    {
        Range(&S::KilometerFrom, &S::KilometerTo, Kilometers(Offer.Kilometer), UsualSpread, AnyValue);
        Range(&S::PowerFrom, &S::PowerTo, Kilowatts(Offer.Power), UsualSpread, AnyValue);
    }

    void Fuel(const QString& any = AnyValue) { Search.Fuel = EntryIn(Offer.Fuel, Lists.ReadFuel(), any); }
    void Color() { Search.Color = EntryIn(Offer.Color, Lists.ReadColors(), AnyValue); }
    void Gear(const QString& any = AnyValue) { Search.Gear = EntryIn(Offer.Gear, Lists.ReadGears(), any); }
    void Axes() { Search.Axes = EntryIn(Offer.Axes, Lists.ReadAxes(), CapitalAny); }
    void Category() { Search.Category = EntryIn(Offer.Build, Lists.ReadCategories(Offer.Type), CapitalAny); }

    void Flags(std::initializer_list<std::pair<bool S::*, bool O::*>> flags)
    {
        // Copies false as well as true, and leaves switches that are not listed as they were, so a
        // rule can call this more than once.
        for (const auto& [wanted, had] : flags)
            Search.*wanted = Offer.*had;
    }

    // Both are borrowed and must outlive the derivation.
    const TDataEntry& Offer;
    const TLists& Lists;
    TSearchEntry Search;

private:
    /// Only the thousands point of a mileage below a million is dropped: a longer one leaves the range open.
    static double Kilometers(const QString& text)
    {
        return NumberOrZero(ReplaceFirst(ReplaceFirst(text, " km", {}), ".", {}));
    }

    void Range(QString S::*from, QString S::*to, double middle, int percent, const QString& open)
    {
        // A middle of 0, which stands for a text without a readable number, opens both ends
        // instead of asking for zero. Halves go to the even neighbour: 76.5 becomes "76" and 93.5
        // becomes "94".
        const auto bound = [&](double value) { return value > 0 ? QString::number(RoundHalfEven(value)) : open; };
        Search.*from = bound(DecXPercent(middle, percent));
        Search.*to = bound(AddXPercent(middle, percent));
    }
};

/// The entry for the class of the figure; `beyond` when it is above all of them.
QString ClassOf(double figure, const TClasses& classes, const QStringList& entries, const QString& beyond)
{
    // 0 means that the figure is unknown. Without this case it would land in the lowest class.
    if (figure == 0)
        return AnyValue;
    // Finds the first limit that is not below the figure, so a limit belongs to the class it
    // closes: 7500 takes position 2, while 9000 finds 12000 at index 1 and takes position 3. A
    // list too short for the position gives the any-value entry.
    const auto limit = std::ranges::lower_bound(classes.Limits, figure);
    if (limit == classes.Limits.end())
        return beyond;
    return entries.value(classes.FirstPosition + (limit - classes.Limits.begin()), AnyValue);
}

QString TopClass(const TClasses& classes, const QStringList& entries)
{
    // The position of the last class: 2 + 5 - 1 = 6 for weights, 1 + 9 - 1 = 9 for capacities.
    return entries.value(classes.FirstPosition + std::ssize(classes.Limits) - 1, AnyValue);
}

constexpr std::pair Abs{&S::HasABS, &O::HasABS};
constexpr std::pair AirCondition{&S::HasAirCondition, &O::HasAirCondition};
constexpr std::pair AllWheel{&S::HasAllWheel, &O::HasAllWheel};
constexpr std::pair Crane{&S::HasCrane, &O::HasCrane};
constexpr std::pair Hitch{&S::HasHitch, &O::HasHitch};
constexpr std::pair Liftgate{&S::HasLiftgate, &O::HasLiftgate};

void DeriveCar(TDerivation& car)
{
    // Reads the models of the make already in the search. The model stays empty when none of them
    // occurs in the rest of the title.
    car.Search.Model = EntryIn(car.ModelRest(), car.Lists.ReadModelsFromLabel(car.Search.CarLabel, sePKW));
    car.Search.Build = EntryIn(car.Offer.Build, car.Lists.ReadBuild(sePKW), CapitalAny);
    car.Fuel();
    car.KilometersAndPower();
    car.Color();
    car.Gear(CapitalAny);
    car.Flags({AirCondition,
               Abs,
               AllWheel,
               {&S::HasNavigation, &O::HasNavigation},
               {&S::HasLeather, &O::HasLeather},
               {&S::HasXenon, &O::HasXenon},
               {&S::HasSunroof, &O::HasSunroof},
               {&S::HasAluminiumWheels, &O::HasAluminiumWheels},
               {&S::HasESP, &O::HasESP}});
}

void DeriveTumbril(TDerivation& tumbril)
{
    TSearchEntry& search = tumbril.Search;
    // Lower case comes first because `remove` minds the case and would leave "Andere" standing.
    // This replaces the model that `SearchFromOffer` has set.
    search.Model = tumbril.ModelRest().toLower().remove("andere");
    const double weight = Weight(tumbril.Offer.TotalWeight);
    // Both lists are read at the same position, so their entries must line up class by class.
    // Above 32000 both bounds stay empty.
    search.TotalWeightFrom = ClassOf(weight, WeightClasses, tumbril.Lists.ReadTWFrom(), {});
    search.TotalWeightTo = ClassOf(weight, WeightClasses, tumbril.Lists.ReadTWTo(), {});
    tumbril.Axes();
    tumbril.Flags({Abs, Crane, Liftgate});
}

void DeriveTruckSmall(TDerivation& van)
{
    van.Category();
    van.Fuel();
    van.KilometersAndPower();
    van.Search.Axes = AnyValue;
    van.Flags({AirCondition, Abs, AllWheel});
}

void DeriveTruckBig(TDerivation& truck)
{
    DeriveTruckSmall(truck);
    truck.Gear();
    // Adds to the switches that the rule for small trucks has already copied.
    truck.Flags({Hitch, Crane, Liftgate});
}

void DeriveTrailer(TDerivation& trailer)
{
    TSearchEntry& search = trailer.Search;
    const QStringList lowest = trailer.Lists.ReadTWFrom();
    const double weight = Weight(trailer.Offer.TotalWeight);
    // Above the last limit the lower bound stays at the top class and the upper one is open, so a
    // trailer of 40000 gets position 6 and any value.
    search.TotalWeightFrom = ClassOf(weight, WeightClasses, lowest, TopClass(WeightClasses, lowest));
    search.TotalWeightTo = ClassOf(weight, WeightClasses, trailer.Lists.ReadTWTo(), AnyValue);
    search.KilometerFrom = search.KilometerTo = CapitalAny;
    search.Country = "Deutschland";
    trailer.Flags({Abs});
}

void DeriveTractor(TDerivation& tractor)
{
    tractor.Category();
    tractor.Fuel(CapitalAny);
    tractor.Search.TotalWeightFrom = tractor.Search.TotalWeightTo = CapitalAny;
    tractor.Axes();
    tractor.KilometersAndPower();
    tractor.Gear();
    tractor.Flags(
        {AirCondition, Abs, AllWheel, {&S::HasHydraulic, &O::HasHydraulics}, {&S::HasCompressor, &O::HasCompressor}});
}

void DeriveCamper(TDerivation& camper)
{
    camper.Fuel();
    camper.KilometersAndPower();
    camper.Color();
    camper.Flags({AirCondition, Abs, Hitch, {&S::HasSeatHeating, &O::HasSeatHeating}});
}

void DeriveBike(TDerivation& bike)
{
    bike.Fuel();
    bike.KilometersAndPower();
    bike.Color();
    bike.Gear();
    const QStringList lowest = bike.Lists.ReadCAFrom();
    const double capacity = Capacity(bike.Offer.CA);
    // "1.200 ccm" is read as 1200, falls under the limit 2000 at index 7 and takes position 8.
    // Above 6000 the lower bound keeps the top class and the upper one is open.
    bike.Search.CapacityFrom = ClassOf(capacity, CapacityClasses, lowest, TopClass(CapacityClasses, lowest));
    bike.Search.CapacityTo = ClassOf(capacity, CapacityClasses, bike.Lists.ReadCATo(), AnyValue);
    bike.Flags({Abs,
                {&S::HasCatalyser, &O::HasCatalyzer},
                {&S::HasKickStarter, &O::HasKickStarter},
                {&S::HasElectroStarter, &O::HasElectricStarter}});
}

// Picked by the offer's type, so the order must be that of the categories. All rules have the same
// signature, and the compiler would not notice two that are swapped.
constexpr TPerCategory<void (*)(TDerivation&)> CategoryRules = {
    DeriveCar, DeriveTumbril, DeriveTruckSmall, DeriveTruckBig, DeriveTrailer, DeriveTractor, DeriveCamper, DeriveBike,
};

} // namespace

TSearchEntry SearchFromOffer(const TDataEntry& offer, const TDBSearchesHandling& lists)
{
    TDerivation derivation(offer, lists);
    // Refers into the derivation, so that `ModelRest` and the rules see what is set here.
    TSearchEntry& search = derivation.Search;
    // Else the mask would show black, and store it once the dealer ticks the highlight.
    search.HighlightColor = TVURColorSelect::DefaultColor;
    search.CarLabel = MakeOf(offer.CarLabel, lists.ReadCarlabels(offer.Type));
    RegisteredIn(offer, search, {});
    // Defaults that a rule may replace: the one for tumbrils writes its own model, and those for
    // trucks and tractors look up a category. The remaining rules keep both.
    if (offer.Type != sePKW) {
        search.Model = derivation.ModelRest();
        search.Category = CapitalAny;
    }
    CategoryRules.at(offer.Type)(derivation);
    return search;
}

TSearchEntry InventoryCriteriaFromOffer(const TDataEntry& car, const TDBSearchesHandling& lists)
{
    TDerivation derivation(car, lists);
    // Runs while the make is still empty, so the model it finds is provisional. Make, model and,
    // for some cars, gear are written again below and must stay after this call.
    DeriveCar(derivation);
    TSearchEntry& criteria = derivation.Search;

    // Leaves out the list's first entry, so that it can neither match nor serve as the fallback,
    // which is the entry after it.
    const QStringList makes = lists.ReadCarlabels(sePKW).mid(1);
    criteria.CarLabel = MakeOf(car.CarLabel, makes, makes.value(0));
    // Cuts off the first word by its length instead of removing the make, because a fallback make
    // need not occur in the title.
    criteria.Model =
        EntryIn(car.CarLabel.mid(FirstWord(car.CarLabel).size()), lists.ReadModelsFromLabel(criteria.CarLabel, sePKW));

    RegisteredIn(car, criteria, AnyValue);
    // Overrides the gear found by the car rule with the second entry of the list, or with an empty
    // text if the list is shorter.
    if (car.Gear.contains(u"Manuell"))
        criteria.Gear = lists.ReadGears().value(1);
    criteria.IsMwSt = car.IsMwSt;
    criteria.CrashCars = car.IsCrashCar ? ccShow : ccDontShow;
    return criteria;
}

TSearchEntry InventoryCriteriaFromSearch(TSearchEntry search, const TDBSearchesHandling& lists)
{
    // The pointers lead into the local copy of the search, so the caller's own search stays
    // unchanged.
    const std::pair<QString*, QStringList> listed[] = {
        {&search.CostsFrom, lists.ReadCostsFrom()},
        {&search.CostsTo, lists.ReadCostsTo()},
        {&search.KilometerFrom, lists.ReadKilometerFrom()},
        {&search.KilometerTo, lists.ReadKilometerTo()},
    };
    for (const auto& [bound, entries] : listed) {
        // Compares the exact text: a bound of "7350" survives only if the list has that very
        // entry, and is not moved to the nearest one.
        if (!entries.contains(*bound))
            *bound = AnyValue;
    }
    // The form's lists start with their any-value entry ticked, and the search's entries are ticked beside it.
    const std::pair<QString*, QStringList> ticked[] = {
        {&search.Build, lists.ReadBuild(sePKW)},
        {&search.Fuel, lists.ReadFuel()},
        {&search.Color, lists.ReadColors()},
    };
    for (const auto& [choices, entries] : ticked) {
        // With "X" as the first entry, "A;B" becomes "X;A;B". An empty choice stays empty.
        if (!choices->isEmpty() && !entries.isEmpty())
            choices->prepend(entries.first() + u';');
    }
    search.IsMwSt = search.IsMwStBool();
    search.HasSportPackage = search.IsHA = false;
    return search;
}
