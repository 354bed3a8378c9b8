#include "price_ranking.h"

#include "base/json.h"

namespace {

constexpr auto FirstPurgeDelay = 60s;
constexpr auto PurgePause = 61s;
constexpr std::chrono::milliseconds Patience = 3min;
/// Nothing else ever empties the rated list, and the program runs all day. The live list keeps showing the rating.
constexpr int MostRatedCars = 2000;

void KeepNewest(TVURDataList& list, int count)
{
    if (list.Count() <= count)
        return;
    TRowHandles rows = list.Rows();
    std::ranges::nth_element(rows, rows.begin() + count, std::greater(),
                             [](const TRowHandle& row) -> const QDateTime& { return row->CarsData.Date; });
    list.DeleteNodes(rows.mid(count));
}

} // namespace

TVURPriceRanking::TVURPriceRanking(const TRunParts& parts, const TMainLists& lists)
    : TCycleService(parts, lists), fLastRun(parts.Clock.Ticks() + FirstPurgeDelay)
{
}

void TVURPriceRanking::HoldBack(const TListedOffer& listed)
{
    // No cycle does it while the account service has not answered.
    if (!Enabled())
        PurgeTempVehicles();
    if (listed.Offer.Type == sePKW && !fTempVehicles.contains(listed.OldID))
        fTempVehicles.insert(listed.OldID, listed.Offer)->IsRankedArea = true;
}

/// As far as the answer is well-formed.
std::vector<TVURPriceRanking::TRanking> TVURPriceRanking::ReadRankings(const QByteArray& answer)
{
    std::vector<TRanking> rankings;
    for (const QJsonValue element : ParseJsonArray(answer).value_or(QJsonArray())) {
        if (element["did"].isUndefined())
            break;
        const int id = JsonText(element["did"]).toInt();
        if (id != 0 && !element["avg_price"].isUndefined())
            rankings.push_back({id, JsonText(element["avg_price"])});
    }
    return rankings;
}

TCycleService::TCycle TVURPriceRanking::BeginCycle()
{
    const QString& service = fParts.ServerData.GetServerData().ValuationService;
    return {{.URL = service + "/fahrzeugbewertung/live_calc/json.php", .UserAgent = "VUR"},
            [this](const QByteArray& answer) { return [this, rankings = ReadRankings(answer)] { Apply(rankings); }; }};
}

void TVURPriceRanking::Apply(const std::vector<TRanking>& rankings)
{
    TDataEntries rated;
    for (const TRanking& ranking : rankings) {
        ApplyRankedPrice(ranking);
        if (fTempVehicles.contains(ranking.ID))
            rated.emplace_back(fTempVehicles.take(ranking.ID)).RankedCosts = ranking.AveragePrice;
    }
    List(fLists.Ranked(), rated);
    KeepNewest(fLists.Ranked(), MostRatedCars);
    for (const TDataEntry& offer : std::as_const(rated)) {
        if (offer.ProfitResult() == prVeryGood || offer.ProfitResult() == prGood)
            emit NewRankedEntry(offer);
    }
    PurgeTempVehicles();
}

void TVURPriceRanking::ApplyRankedPrice(const TRanking& ranking)
{
    TVURDataList& cars = fLists.Cars(sePKW);
    if (const QString intId = cars.VehicleHash().take(ranking.ID); !intId.isEmpty())
        cars.UpdateOffer(cars.FindNodeByIntID(intId), [&](TDataEntry& car) { car.RankedCosts = ranking.AveragePrice; });
}

void TVURPriceRanking::PurgeTempVehicles()
{
    if (fParts.Clock.Ticks() - fLastRun < PurgePause)
        return;
    fLastRun = fParts.Clock.Ticks();
    fTempVehicles.removeIf([now = fParts.Clock.Now().toUTC()](QHash<int, TDataEntry>::iterator held) {
        return std::abs(held->Date.msecsTo(now)) >= Patience.count();
    });
}
