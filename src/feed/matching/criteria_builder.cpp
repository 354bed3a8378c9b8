#include "criteria_builder.h"

#include "base/dates.h"
#include "base/text.h"
#include "feed/feed_values.h"
#include "feed/matching/free_text.h"
#include "feed/matching/model_terms.h"

namespace {

/// The "constructionyear" of a vehicle that was never registered.
const QString NoRegistration = "01/0001";

/// A date in this year stands for one that could not be read.
constexpr int UnreadableYear = 1890;

enum TClimateType { ctAnyAirCondition = 1, ctManual, ctAutomatic };
enum TVatType { vtShown = 1, vtNotShown };

/// The first day of the month "05/2015".
QDate RegistrationDay(QStringView text)
{
    const qsizetype slash = text.indexOf(u'/');
    const QDate day = slash < 0 ? QDate() : QDate(text.sliced(slash + 1).toInt(), text.first(slash).toInt(), 1);
    return day.isValid() ? day : QDate(UnreadableYear, 1, 1);
}

/// A postal code's position is only its centre, so wider circles are drawn generously.
int RadiusTolerance(int radius)
{
    return radius <= 20 ? 0 : radius <= 100 ? 5 : 10;
}

} // namespace

TCriteriaBuilder::TCriteriaBuilder(TSearchEntryType type, const TSearchEntry& search, const TISearchesHandling& lookups,
                                   TItemKeys& keys)
    : fType(type), fSearch(search), fLookups(lookups), fKeys(keys)
{
}

void TCriteriaBuilder::Price()
{
    Range("price", fSearch.CostsFrom, fSearch.CostsTo, std::identity());
}

void TCriteriaBuilder::Kilometers()
{
    Range("kilometer", fSearch.KilometerFrom, fSearch.KilometerTo, std::identity());
}

void TCriteriaBuilder::Power()
{
    Range("power", fSearch.PowerFrom, fSearch.PowerTo, TISearchesHandling::PowerFromToID);
}

void TCriteriaBuilder::Capacity()
{
    Range("ccm", fSearch.CapacityFrom, fSearch.CapacityTo, TISearchesHandling::CCMToId);
}

void TCriteriaBuilder::TotalWeight()
{
    Range("overallweight", fSearch.TotalWeightFrom, fSearch.TotalWeightTo, TISearchesHandling::TWToId);
}

void TCriteriaBuilder::EmissionClass()
{
    // Imported searches and those of upgraded databases name no class.
    if (!fSearch.EmissionClass.isEmpty() && !SameText(fSearch.EmissionClass, AnyValue))
        Range("emissionclass", fSearch.EmissionClass, AnyValue, TISearchesHandling::EmissionClassToID);
}

void TCriteriaBuilder::Offeror()
{
    if (fSearch.Offeror != ofAll)
        RequireOneOf("offeror", {fSearch.Offeror == ofPrivate ? "1" : "2"});
}

void TCriteriaBuilder::CrashCars()
{
    if (fSearch.CrashCars == ccShow)
        return;
    Require("usagestate", [wanted = fSearch.CrashCars == ccOnlyShow](const TItemValue& state) {
        return (state.Text == AccidentState) == wanted;
    });
}

void TCriteriaBuilder::BodyType()
{
    Choice("build", fType == sePKW ? fSearch.Build : fSearch.Category,
           [this](const QString& name) { return fLookups.BuildToID(name, fType); });
}

void TCriteriaBuilder::Color()
{
    Choice("color", fSearch.Color, [this](const QString& name) { return fLookups.ColorToID(name); });
}

void TCriteriaBuilder::Fuel()
{
    Choice("fuel", fSearch.Fuel, [this](const QString& name) { return fLookups.FuelToID(name); });
}

void TCriteriaBuilder::Gear()
{
    if (!IsOpen(fSearch.Gear))
        RequireOneOf("gear", {TISearchesHandling::GearToID(fSearch.Gear)});
}

void TCriteriaBuilder::Axes()
{
    if (QStringList{"1", "2", "3"}.contains(fSearch.Axes))
        RequireOneOf("axes", {fSearch.Axes});
    else if (!IsOpen(fSearch.Axes) && fType != seTumbril)
        Require("axes", [](const TItemValue& axes) { return axes.Number > 3; });
}

void TCriteriaBuilder::Climate()
{
    const int wanted = fLookups.ClimatisationTypeToID(fSearch.ClimateType, fType).toInt();
    if (wanted == ctAnyAirCondition) {
        RequireFlag("hasaircondition", true);
    } else if (wanted == ctManual || wanted == ctAutomatic) {
        // Not every marketplace tells the kind, and a kind that is no number tells nothing.
        fChecks.push_back([place = fKeys.PlaceOf("ctype"), wanted](const TItemValues& item) {
            bool isNumber = false;
            const int kind = item[place].Text.toInt(&isNumber);
            return !item[place].IsPresent || !isNumber || kind == wanted;
        });
    }
}

void TCriteriaBuilder::CarVat()
{
    if (fSearch.IsMwStNew == vtShown || fSearch.IsMwStNew == vtNotShown)
        RequireFlag("isvat", fSearch.IsMwStNew == vtShown);
}

void TCriteriaBuilder::Country()
{
    if (fSearch.Country.isEmpty() || SameText(fSearch.Country, AnyValue))
        return;
    QStringList codes;
    for (const QString& name : Explode(";", fSearch.Country))
        codes << fLookups.CountryToID(name);
    if (codes.contains(u"DE"))
        codes << "D";
    RequireOneOf("countrycode", codes);
}

void TCriteriaBuilder::Equipment(bool TSearchEntry::*wanted, const char* key)
{
    if (fSearch.*wanted)
        RequireFlag(key, true);
}

void TCriteriaBuilder::FirstRegistration()
{
    RegistrationBound(fSearch.ConstructionYearFrom, true);
    RegistrationBound(fSearch.ConstructionYearTo, false);
}

void TCriteriaBuilder::Distance()
{
    const bool isAtHome = fType == seBike || fSearch.Country.isEmpty() || fSearch.Country == u"Deutschland";
    if (fSearch.PostalRadius.isEmpty() || fSearch.PostalCode.isEmpty() || !isAtHome)
        return;

    const int radius = TISearchesHandling::ZipRadiusToID(fSearch.PostalRadius).toInt();
    const TGeoPosition centre{fSearch.Lat, fSearch.Lon};
    const bool isCircle = radius != 0 && centre.Lat != 0 && centre.Lon != 0;
    const qint64 limit = qint64{radius} + RadiusTolerance(radius);
    fChecks.push_back([=, lat = fKeys.PlaceOf("lat"), lon = fKeys.PlaceOf("lon")](const TItemValues& item) {
        const TGeoPosition offer{StrToFloatDot(item[lat].Text), StrToFloatDot(item[lon].Text)};
        return isCircle && offer.Lat != 0 && offer.Lon != 0 && CalcDistance(centre, offer) < limit;
    });
}

void TCriteriaBuilder::Model()
{
    if (fSearch.Model.isEmpty() || fSearch.Model == AllMakes)
        return;
    if (fType == sePKW) {
        CarModel();
        return;
    }
    Require("carlabel", [term = TypedModelTerm(fSearch.CarLabel, fSearch.Model)](const TItemValue& title) {
        return term.IsIn(title.Text);
    });
}

void TCriteriaBuilder::FreeText()
{
    if (fSearch.TextSearch.isEmpty())
        return;
    fChecks.push_back([text = TFreeText(fSearch.TextSearch), make = fKeys.PlaceOf("manufacturer"),
                       title = fKeys.PlaceOf("carlabel"),
                       description = fKeys.PlaceOf("address")](const TItemValues& item) {
        return item[make].IsPresent && text.Accepts(item[make].Text + u' ' + item[title].Text, item[description].Text);
    });
}

/// A car search knows its word for "any" in lower case only.
bool TCriteriaBuilder::IsOpen(const QString& text) const
{
    return fType == sePKW ? text == AnyValue : SameText(text, AnyValue);
}

void TCriteriaBuilder::RequireFlag(const char* key, bool isSet)
{
    Require(key, [isSet](const TItemValue& flag) { return IsTrueValue(flag.Text) == isSet; });
}

void TCriteriaBuilder::RequireOneOf(const char* key, const QStringList& texts)
{
    Require(key, [texts](const TItemValue& value) { return texts.contains(value.Text); });
}

void TCriteriaBuilder::Range(const char* key, const QString& from, const QString& to, const TToID& toID)
{
    if (IsOpen(from) && IsOpen(to))
        return;
    const int least = IsOpen(from) ? INT_MIN : toID(from).toInt();
    const int most = IsOpen(to) ? INT_MAX : toID(to).toInt();
    Require(key, [least, most](const TItemValue& value) { return value.Number >= least && value.Number <= most; });
}

void TCriteriaBuilder::Choice(const char* key, const QString& names, const TToID& toID)
{
    if (IsOpen(names))
        return;
    QStringList ids;
    for (const QString& name : Explode(";", names))
        ids << toID(name);
    RequireOneOf(key, ids);
}

void TCriteriaBuilder::RegistrationBound(const QString& bound, bool isLower)
{
    if (IsOpen(bound))
        return;
    const auto isWithin = [isLower](auto value, auto limit) { return isLower ? value >= limit : value <= limit; };

    if (bound.contains(u'/')) {
        Require("constructionyear", [isWithin, limit = bound.section(u'/', -1).toInt()](const TItemValue& value) {
            const QStringView year = QStringView(value.Text).mid(3, 7);
            return !year.isEmpty() && year != u"0001" && year != u"1900" && isWithin(year.toInt(), limit);
        });
        return;
    }
    const QDate limit = TextToDateTime(bound).date();
    const bool isBound = limit.isValid() && limit.year() != UnreadableYear;
    // The other categories take a registration that they cannot read for a very old one.
    const bool mustBeReadable = fType == sePKW || fType == seTumbril;
    Require("constructionyear", [=](const TItemValue& value) {
        const QDate day = RegistrationDay(value.Text);
        return isBound && isWithin(day, limit) && value.Text != NoRegistration &&
               (!mustBeReadable || day.year() != UnreadableYear);
    });
}

void TCriteriaBuilder::CarModel()
{
    std::vector<TCarModelTerms> models;
    for (const QString& name : Explode(";", fSearch.Model))
        models.push_back(CarModelTerms(fSearch.CarLabel, fLookups.ModelToID(fSearch.CarLabel, name, sePKW)));
    fChecks.push_back(
        [models, title = fKeys.PlaceOf("carlabel"), platform = fKeys.PlaceOf("platform")](const TItemValues& item) {
            return std::ranges::any_of(models, [&](const TCarModelTerms& model) {
                return (item[platform].Number == mpMobile ? model.OnMobile : model.Elsewhere).IsIn(item[title].Text);
            });
        });
}
