#include "base/json.h"
#include "feed/data_parser.h"
#include "lookup/db_searches_handling.h"
#include "model/text_rules.h"
#include "support/feed/open_search.h"
#include "support/figures.h"
#include "support/standin/stand_in.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QRandomGenerator>

namespace {

constexpr int CarsInAnswer = 100;
constexpr TGeoPosition Dealer{50.94, 6.96};

/// Searches as dealers write them, for the makes that are on offer.
TSearchEntries VariedSearches(int count, const QJsonArray& items)
{
    const TDBSearchesHandling lists = *TDBSearchesHandling::Open(QCoreApplication::applicationDirPath());
    const TTextRules rules{.Count = 3,
                           .Cases = {{TRuleField::Either, TRuleMatch::DoesNotContain, "Motorschaden"},
                                     {TRuleField::Description, TRuleMatch::Phonetic, "Inspektion"},
                                     {TRuleField::Description, TRuleMatch::Exact, "neu"}}};
    // The fixed seed repeats the same draws on each call, so the 20 searches equal the first 20 of
    // the 1000.
    QRandomGenerator random(1);
    TSearchEntries searches;
    for (int id = 1; id <= count; ++id) {
        TSearchEntry search = OpenSearch(sePKW, id);
        // Every twentieth search keeps the make and model from OpenSearch: 50 of 1000, and one of
        // 20.
        if (id % 20 != 0) {
            search.CarLabel = items[random.bounded(CarsInAnswer)][u"manufacturer"].toString();
            const QStringList models = lists.ReadModelsFromLabel(search.CarLabel, sePKW);
            // The index is drawn from the make's models, so the lists must know at least one for
            // it.
            search.Model = id % 4 == 0 ? AllMakes : models[random.bounded(models.size())];
        }
        // The upper bounds of the draws are exclusive: prices start at 0 to 29000, and the range
        // is 2000 to 14000 wide.
        const int cheapest = random.bounded(30) * 1000;
        search.CostsFrom = QString::number(cheapest);
        search.CostsTo = QString::number(cheapest + random.bounded(2, 15) * 1000);
        search.KilometerTo = QString::number(random.bounded(5, 25) * 10000);
        search.ConstructionYearFrom = "01.01." + QString::number(QDate::currentDate().year() - random.bounded(3, 18));
        // Two of three searches have a radius, from 50 to 250 km.
        if (id % 3 != 0) {
            search.PostalCode = "50667";
            search.PostalRadius = QString("%1 km").arg(random.bounded(1, 6) * 50);
            search.Lat = Dealer.Lat;
            search.Lon = Dealer.Lon;
        }
        if (id % 10 == 0)
            search.TextSearch = rules.ToText();
        searches << search;
    }
    return searches;
}

double MatchMs(const QByteArray& answer, const TSearchEntries& searches)
{
    TDataParser parser(sePKW, {.Marketplaces = AllMarketplaces(), .UserLat = Dealer.Lat, .UserLon = Dealer.Lon});
    parser.SetSearches(searches);
    // The JSON is parsed inside the timed work, so the ratio contains the bare parse as well as
    // the matching.
    return MeasureMs([&] { parser.ParseData(ParseJsonObject(answer)->value(u"items").toArray()); });
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    const QJsonObject delivered = TStandIn().Control("deliver", {{"count", CarsInAnswer}});
    const QJsonArray items = delivered["items"].toArray();
    const QByteArray answer = QJsonDocument(delivered).toJson(QJsonDocument::Compact);

    const double bareMs = MeasureMs([&] { QJsonDocument::fromJson(answer); });
    ReportFigure("feed.match.ratio", MatchMs(answer, VariedSearches(1000, items)) / bareMs);
    ReportFigure("feed.match.small.ratio", MatchMs(answer, VariedSearches(20, items)) / bareMs);
}
