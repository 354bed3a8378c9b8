#include "search_request.h"

#include "base/dates.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "lookup/searches_handling.h"

using namespace std::chrono_literals;

namespace {

/// The year by which older searches leave a range open.
constexpr int OpenYear = 1890;
constexpr int UsualDaysOld = 14;

constexpr std::pair<const char*, bool TSearchEntry::*> EquipmentKeys[] = {
    {"hasaircondition", &TSearchEntry::HasAirCondition},
    {"hasnavigation", &TSearchEntry::HasNavigation},
    {"hasleather", &TSearchEntry::HasLeather},
    {"hasxenon", &TSearchEntry::HasXenon},
    {"hasallwheel", &TSearchEntry::HasAllWheel},
    {"hasepc", &TSearchEntry::HasParkAssistance},
    {"hassunroof", &TSearchEntry::HasSunroof},
    {"hasaluminiumwheels", &TSearchEntry::HasAluminiumWheels},
    {"hasseatheating", &TSearchEntry::HasSeatHeating},
    {"hastempomat", &TSearchEntry::HasSpeedControl},
    {"hashitch", &TSearchEntry::HasHitch},
    {"hasesp", &TSearchEntry::HasESP},
    {"hasabs", &TSearchEntry::HasABS},
    {"hasatd", &TSearchEntry::HasATD},
    {"hascentrallocking", &TSearchEntry::HasCentralLocking},
    {"hasparticlefilter", &TSearchEntry::HasParticleFilter},
    {"hassportpackage", &TSearchEntry::HasSportPackage},
};

qint64 Whole(const QString& text)
{
    return FirstWholeNumber(text).value_or(0);
}

const char* Flag(bool isSet)
{
    return isSet ? "1" : "0";
}

int CrashCarsCode(TCrashCars choice)
{
    if (choice == ccOnlyShow)
        return 2;
    return choice == ccShow ? 1 : 0;
}

/// The service knows no look-aheads.
QString ServiceModelID(QString id)
{
    static const QRegularExpression lookAhead(R"(\(\?!.*?\))");
    if (id.startsWith(u"REGEXP"))
        return id;
    return id.contains(u"PREGEXP") ? id.mid(1).remove(lookAhead) : id.replace(u'_', u' ');
}

/// Several choices go as an array of their ids, and a single one as what `single` makes of its id.
TJsonLiteral Choices(const QString& choices, const auto& toID, const auto& single)
{
    QStringList ids = Explode(";", choices);
    std::ranges::transform(ids, ids.begin(), toID);
    return ids.size() > 1 ? TJsonLiteral(ids) : TJsonLiteral(single(ids.value(0)));
}

/// Writes the keys that both requests share, in the order that the service expects.
class TRequestWriter : public TJsonWriter
{
public:
    explicit TRequestWriter(const TSearchEntry& search) : fSearch(search) {}

    void AddVehicle()
    {
        const auto modelID = [this](auto& name) {
            return ServiceModelID(fIDs.ModelToID(fSearch.CarLabel, name, sePKW));
        };
        Add("brand", fSearch.CarLabel);
        Add("model", Choices(fSearch.Model, modelID, std::identity()));
        Add("freetext", fSearch.TextSearch);
        AddDate("yocf", fSearch.ConstructionYearFrom);
        AddDate("yoct", fSearch.ConstructionYearTo);
        Add("kmf", Whole(fIDs.KMFromToID(fSearch.KilometerFrom)));
        Add("kmt", Whole(fIDs.KMToToID(fSearch.KilometerTo)));
        Add("build", Choices(
                         fSearch.Build, [this](auto& name) { return fIDs.BuildToID(name, sePKW); }, Whole));
        Add("color", Choices(
                         fSearch.Color, [this](auto& name) { return fIDs.ColorToID(name); }, Whole));
        Add("pwf", Whole(fIDs.PowerFromToID(fSearch.PowerFrom)));
        Add("pwt", Whole(fIDs.PowerToToID(fSearch.PowerTo)));
        Add("fuel", Choices(
                        fSearch.Fuel, [this](auto& name) { return fIDs.FuelToID(name); }, Whole));
        Add("gear", Whole(fIDs.GearToID(fSearch.Gear)));
    }

    void AddOffer(const TGeoHandling& geo)
    {
        Add("pf", Whole(fSearch.CostsFrom));
        Add("pt", Whole(fSearch.CostsTo));
        Add("offeror", static_cast<int>(fSearch.Offeror));
        Add("crashcars", CrashCarsCode(fSearch.CrashCars));
        Add("isvat", Flag(fSearch.IsMwStBool()));
        if (const std::optional<TGeoPosition> centre = geo.GetLatLonFromPLZ(fSearch.PostalCode)) {
            Add("lat", NumberToText(centre->Lat).replace(u',', u'.'));
            Add("lon", NumberToText(centre->Lon).replace(u',', u'.'));
        }
        Add("zip", fSearch.PostalCode);
        Add("radius", Whole(fIDs.ZipRadiusToID(fSearch.PostalRadius)));
    }

    QByteArray Finish(int sortingOrder)
    {
        Add("order", sortingOrder);
        if (!fSearch.Country.isEmpty() && !SameText(fSearch.Country, AnyValue))
            Add("country", fIDs.CountryToID(fSearch.Country));
        for (const auto& [key, isWanted] : EquipmentKeys)
            Add(key, Flag(fSearch.*isWanted));
        return ToBytes();
    }

private:
    void AddDate(const char* key, const QString& text)
    {
        if (const QDate date = TextToDate(text); date.isValid() && date.year() != OpenYear)
            Add(key, date.toString(Qt::ISODate));
    }

    const TSearchEntry& fSearch;
    const TISearchesHandling fIDs;
};

} // namespace

QByteArray InventoryRequest(const TSearchEntry& search, int sortingOrder, const TGeoHandling& geo)
{
    TRequestWriter request(search);
    // Mobile's offers are never left out.
    request.Add("nm", false);
    request.AddVehicle();
    request.AddOffer(geo);
    request.Add("timespan", FirstWholeNumber(TISearchesHandling::DaysOldToID(search.DaysOld)).value_or(UsualDaysOld));
    return request.Finish(sortingOrder);
}

QByteArray PastRequest(const TSearchEntry& search, std::chrono::minutes timespan, const TGeoHandling& geo)
{
    TRequestWriter request(search);
    request.AddVehicle();
    request.AddOffer(geo);
    request.Add("timespaninmin", timespan.count());
    return request.Finish(0);
}

std::chrono::minutes CorrectedTimespan(std::chrono::minutes wanted, bool isExtended)
{
    return wanted <= 0min ? 24h : std::min<std::chrono::minutes>(wanted, isExtended ? 72h : 24h);
}
