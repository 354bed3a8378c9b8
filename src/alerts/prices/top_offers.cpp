#include "top_offers.h"

#include "alerts/vehicle_removal.h"
#include "base/dates.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/version.h"

namespace {

constexpr auto AgeOutPause = 10min;
constexpr TAgeRange TooOld = {.From = 11min};
constexpr int FirstRequestReachSeconds = 10;

/// The upper ends of the price ranges from 1 on. The range after them takes all that is dearer.
constexpr std::array PriceLimits = {1'500, 3'000, 5'000, 8'000, 12'000, 15'000, 20'000, 25'000, 30'000};

bool IsInPriceRange(double price, int range)
{
    if (range <= 0)
        return true;
    return range > std::ssize(PriceLimits) ? price > PriceLimits.back() : price > 0 && price <= PriceLimits[range - 1];
}

struct TTopAnswer
{
    /// Nothing for an answer without items.
    std::optional<qint64> TimeStamp;
    TDataEntries Offers;
};

TTopAnswer ReadAnswer(const QByteArray& body, const TOfferReader& reader)
{
    const QJsonObject json = ParseJsonObject(body).value_or(QJsonObject());
    const QJsonArray items = json["items"].toArray();
    if (!json.contains("ts") || items.isEmpty())
        return {};

    TTopAnswer answer{JsonInteger(json["ts"])};
    for (const QJsonValue item : items) {
        if (const TResult<TDataEntry> offer = reader.Read(item.toObject()))
            answer.Offers << *offer;
    }
    return answer;
}

} // namespace

bool IsWantedTOPOffer(const TDataEntry& offer, const TProperties& settings)
{
    const std::optional<double> price = ParseNumber(offer.Costs);
    const TOfferors offeror = ToOfferor(settings.TOPOffersType);
    return price && IsInPriceRange(*price, settings.TOPOffersPriceRange) &&
           (offeror == ofAll || offeror == offer.Offeror) && offer.Distance <= settings.TOPOffersDistance;
}

TVURTOPOffers::TVURTOPOffers(const TRunParts& parts, const TMainLists& lists, TVehicleRemoval& removal)
    : TCycleService(parts, lists),
      fRemoval(removal),
      fReader(TOfferReader::ForTopOffers({parts.Properties().Lat, parts.Properties().Lon})),
      fLastAutoDelete(parts.Clock.Ticks()),
      fLastRequest(DateTimeToUnix(parts.Clock.Now()) - FirstRequestReachSeconds)
{
}

TCycleService::TCycle TVURTOPOffers::BeginCycle()
{
    if (fParts.Clock.Ticks() - fLastAutoDelete >= AgeOutPause) {
        fLastAutoDelete = fParts.Clock.Ticks();
        fRemoval.DeleteAllCars(fLists.TopOffers(), TooOld);
    }

    const QString& service = fParts.ServerData.GetServerData().TopOffersService;
    return {{.URL = service + "/data/?ts=" + QString::number(fLastRequest), .UserAgent = "VUR Rido " + GetVersion()},
            [this, reader = fReader](const QByteArray& body) {
                return [this, answer = ReadAnswer(body, reader)] {
                    fLastRequest = answer.TimeStamp.value_or(fLastRequest);
                    AddTOPOffers(answer.Offers);
                };
            }};
}

void TVURTOPOffers::AddTOPOffers(const TDataEntries& offers)
{
    TVURDataList& list = fLists.TopOffers();
    for (const TDataEntry& offer : offers) {
        if (IsWantedTOPOffer(offer, fParts.Properties()) && !list.FindNodeByIntID(offer.IntID))
            List(list, {offer});
    }
}
