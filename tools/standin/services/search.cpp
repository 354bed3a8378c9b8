/*
 * Answers a JSON query with the cars in stock that meet it, and lets tests fill the inventory. A
 * search checks the caller and the query, fills the stock if that has not happened yet, and turns
 * the query into a TFilter. The filter is a list of predicates built once per request, and a
 * listing passes when all of them hold. What passes is sorted, perhaps cut, and sent as a JSON
 * array. The search and the inventory control share the flag that tells whether the stock has been
 * filled.
 */
#include "services/account.h"
#include "stock/stock.h"

#include <QJsonArray>

#include <cmath>
#include <numbers>

namespace {

/// What is on sale when the first search comes, unless a test has stocked the inventory itself.
constexpr int UsualStock = 6000;
constexpr int MinutesPerDay = 24 * 60;
constexpr int OldestDays = 30;
constexpr size_t MostResults = 300;
constexpr double EarthRadiusKm = 6371;

using TCheck = std::function<bool(const TListing&)>;

/// One value or an array of them, as texts.
QStringList Choices(const QJsonValue& value)
{
    // A missing value becomes a list with one empty text, which the callers read as no wish. An
    // empty array stays an empty list, and then no car matches.
    return value.isArray() ? value.toVariant().toStringList() : QStringList(value.toVariant().toString());
}

QRegularExpression ModelPattern(const QString& make, QString id)
{
    // "REGEXP('A_4')" loses its wrapper and becomes the pattern "A 4". The id "320" of BMW becomes
    // "BMW 320" followed by a blank, a digit or the end, while "$X1" allows anything between make
    // and model. An empty id gives an empty pattern, which matches any label.
    const QString wrapper = "REGEXP('";
    if (id.startsWith(wrapper))
        id = id.mid(wrapper.size()).chopped(2).replace('_', ' ');
    else if (!id.isEmpty())
        id = QRegularExpression::escape(make) + (id.startsWith('$') ? ".*" + id.mid(1) : ' ' + id) + R"((\s|\d|$))";
    return QRegularExpression(id, QRegularExpression::CaseInsensitiveOption);
}

bool HoldsText(const TListing& car, const QString& freeText)
{
    enum { DoesNotContain = 1 };
    const QStringList fields = {car.Text("carlabel"), car.Text("address"),
                                car.Text("carlabel") + '\n' + car.Text("address")};
    const QJsonObject rules = QJsonDocument::fromJson(freeText.toUtf8()).object();
    // Plain text such as "quattro" does not parse as a JSON object, so it is sought as it stands
    // in label and address.
    if (rules.isEmpty())
        return fields.last().contains(freeText, Qt::CaseInsensitive);

    const QJsonArray cases = rules["cases"].toArray();
    const auto met = std::ranges::count_if(cases, [&](const QJsonValue& rule) {
        const bool holds = fields.value(rule["field"].toInt()).contains(rule["value"].toString(), Qt::CaseInsensitive);
        // A rule of type 1 is met when its text is absent: holds is false, the comparison is true,
        // and the two differ.
        return holds != (rule["type"].toInt() == DoesNotContain);
    });
    // Type 0, which a missing type also reads as, wants all cases met; another type is content
    // with one. Without cases, type 0 accepts the car and another type rejects it.
    return rules["type"].toInt() == 0 ? met == cases.size() : met > 0;
}

double Kilometers(const TListing& car, double lat, double lon)
{
    constexpr double Radians = std::numbers::pi / 180;
    const double carLat = car.Text("lat").toDouble() * Radians;
    const double cosine =
        std::sin(carLat) * std::sin(lat * Radians) +
        std::cos(carLat) * std::cos(lat * Radians) * std::cos((car.Text("lon").toDouble() - lon) * Radians);
    // Rounding can lift the cosine just above 1 for a car at the very centre. acos would then give
    // NaN, which fails the comparison with the radius and drops that car.
    return EarthRadiusKm * std::acos(std::min(cosine, 1.0));
}

/// The checks that one request asks for. Zero and an empty text ask for nothing.
class TFilter
{
public:
    explicit TFilter(const QJsonObject& query) : fQuery(query)
    {
        AddNames();
        AddRange("pf", "pt", "price");
        AddRange("kmf", "kmt", "kilometer");
        AddRange("pwf", "pwt", "power");
        for (const char* key : {"build", "color", "fuel", "gear", "offeror"})
            AddChoices(key, key);
        AddChoices("country", "countrycode");
        AddFlags();
        AddDates();
        AddPlace();
    }

    bool Accepts(const TListing& listing) const
    {
        return listing.Category == Cars && !listing.IsRemoved &&
               std::ranges::all_of(fChecks, [&](const TCheck& check) { return check(listing); });
    }

private:
    void Require(TCheck check) { fChecks.push_back(std::move(check)); }

    void AddNames()
    {
        const QString make = fQuery["brand"].toString();
        if (make != "Alle")
            Require([make](auto& car) { return car.Text("manufacturer").compare(make, Qt::CaseInsensitive) == 0; });

        QList<QRegularExpression> models;
        for (const QString& id : Choices(fQuery["model"]))
            models << ModelPattern(make, id);
        Require([models](const TListing& car) {
            return std::ranges::any_of(models, [&](auto& model) { return car.Text("carlabel").contains(model); });
        });
        if (const QString text = fQuery["freetext"].toString(); !text.isEmpty())
            Require([text](const TListing& car) { return HoldsText(car, text); });
    }

    void AddRange(const char* from, const char* to, const char* key)
    {
        // With pf 5000 and pt 0, a car of 7000 passes and one of 4000 does not. A missing bound
        // reads as 0. The check keeps key as a bare pointer, so callers must pass text that
        // outlives the filter, such as a literal.
        Require([key, least = fQuery[from].toInteger(), most = fQuery[to].toInteger()](const TListing& car) {
            return car.Number(key) >= least && (most == 0 || car.Number(key) <= most);
        });
    }

    void AddChoices(const char* queryKey, const char* key)
    {
        const QStringList choices = Choices(fQuery[queryKey]);
        // A single "0" or empty text lifts the check, even beside other choices.
        if (!choices.contains("0") && !choices.contains(""))
            Require([=](const TListing& car) { return choices.contains(car.Text(key)); });
    }

    void AddFlags()
    {
        enum { NoCrashCars, AlsoCrashCars, OnlyCrashCars };
        // Equipment that a listing says nothing about does not rule it out.
        for (const QString& key : fQuery.keys()) {
            if ((key.startsWith("has") || key == "isvat") && fQuery[key] == "1")
                Require([key](const TListing& car) { return car.Text(key) != "0"; });
        }
        // With wish 0 a car of usagestate 3 fails, with wish 2 only such cars pass. A missing wish
        // reads as 1 and adds no check.
        if (const int wish = fQuery["crashcars"].toInt(AlsoCrashCars); wish != AlsoCrashCars)
            Require([wish](const TListing& car) { return (car.Number("usagestate") == 3) == (wish == OnlyCrashCars); });
        if (fQuery["nm"].toBool())
            Require([](const TListing& car) { return car.Marketplace() != 1; });
    }

    void AddDates()
    {
        // Months as "2015-05", which compare as texts.
        Require([from = fQuery["yocf"].toString().left(7), to = fQuery["yoct"].toString("9999").left(7)](auto& car) {
            // "05/2015" becomes "2015-05". A car without a registration yields "-", which sorts
            // before any digit, so it passes until the query names a first month.
            const QString registration = car.Text("constructionyear");
            const QString month = registration.mid(3) + '-' + registration.left(2);
            return month >= from && month <= to;
        });
        // Minutes win over days, and 2 days become 2880 minutes. Zero adds no check.
        if (const qint64 minutes = fQuery["timespaninmin"].toInteger(fQuery["timespan"].toInteger() * MinutesPerDay)) {
            const QString oldest = QDateTime::currentDateTime().addSecs(-60 * minutes).toString(TListing::DateFormat);
            Require([oldest](const TListing& car) { return car.Text("date") >= oldest; });
        }
    }

    void AddPlace()
    {
        const int radius = fQuery["radius"].toInt();
        if (radius == 0 || !fQuery.contains("lat"))
            return;
        Require([radius, lat = fQuery["lat"].toString().toDouble(),
                 lon = fQuery["lon"].toString().toDouble()](auto& car) { return Kilometers(car, lat, lon) <= radius; });
    }

    const QJsonObject fQuery;
    std::vector<TCheck> fChecks;
};

/// The search service: the cars in stock that meet a request.
class TSearchService
{
public:
    explicit TSearchService(TSite& site)
        : fAccount(site.Use<TAccountService>()), fStock(site.Use<TStock>()), fDice(site.Random("inventory"))
    {
        site.Post(site.PathOf("searchservice") + "/search",
                  [this](const TRequest& request) { return Search(request); });
        site.Control("inventory", [this](const QJsonObject& order) { return Stock(order); });
    }

private:
    TAnswer Search(const TRequest& request)
    {
        if (!request.IsSecure || !request.Headers["user-agent"].endsWith(" - " + fAccount.DailyToken()))
            return {403, "error"};
        const QJsonObject query = request.Json();
        // The two sides are equal when both time spans are given or neither is, so exactly one
        // must be present.
        if (query["brand"].toString().isEmpty() || query.contains("timespan") == query.contains("timespaninmin"))
            return {400, "error"};
        // The flag counts, not the size of the stock: a test that orders a count of 0 gets no
        // usual stock on top.
        if (!fIsStocked)
            Stock({{"count", UsualStock}});

        const TFilter filter(query);
        std::vector<const TListing*> found;
        for (const TListing& listing : fStock.Listings()) {
            if (filter.Accepts(listing))
                found.push_back(&listing);
        }
        if (query["order"].toInt() == 0)
            std::ranges::stable_sort(found, {}, &TListing::Price);
        else
            std::ranges::stable_sort(found, std::greater(), [](const TListing* car) { return car->Text("date"); });
        // The cut follows the sort, so the cheapest or newest stay. Without the minimum, resize
        // would pad a short list with null pointers.
        if (query.contains("timespan"))
            found.resize(std::min(found.size(), MostResults));

        QJsonArray items;
        for (const TListing* car : found)
            items << car->Item;
        return items.isEmpty() ? TAnswer{.Body = "no-data"} : JsonAnswer(items);
    }

    QJsonObject Stock(const QJsonObject& order)
    {
        fIsStocked = true;
        const QDateTime now = QDateTime::currentDateTime();
        const int oldestSeconds = 60 * order["minutes"].toInt(OldestDays * MinutesPerDay);
        const auto invent = [&](const QJsonObject& wish) {
            return fStock.Invent(Cars, now.addSecs(-fDice.Between(0, oldestSeconds)), wish).Item;
        };
        QJsonArray items;
        // Cars wished for one by one are returned to the test; those that count asks for are
        // invented without being reported.
        for (const QJsonValue wish : order["items"].toArray())
            items << invent(wish.toObject());
        for (int i = 0; i < order["count"].toInt(); ++i)
            invent({});
        return {{"items", items}};
    }

    const TAccountService& fAccount;
    TStock& fStock;
    TDice fDice;
    bool fIsStocked = false;
};

const bool Registered = TSite::Register<TSearchService>();

} // namespace
