#include "kfz_parser.h"

#include "base/json.h"
#include "feed/log.h"
#include "feed/offer_reader.h"
#include "feed/previous_price.h"

TKFZParser::TKFZParser(TConvertHandling codes, const QString& statFolder)
    : fCodes(std::move(codes)), fPriceHistory(statFolder, sePKW)
{
}

std::optional<TDataEntries> TKFZParser::ParseJSON(const QByteArray& answer, TGeoPosition dealer, int seid,
                                                  bool priceHistoryEnabled)
{
    const std::optional<QJsonArray> items = answer == "no-data" ? QJsonArray() : ParseJsonArray(answer);
    if (!items)
        return std::nullopt;

    const TOfferReader reader = TOfferReader::ForSearchService(fCodes, dealer);
    TDataEntries offers;
    for (const QJsonValue item : *items) {
        TResult<TDataEntry> offer = reader.Read(item.toObject());
        if (!offer) {
            qCWarning(LogFeed) << "Search answer:" << offer.Error().Message;
            continue;
        }
        offer->SEID = seid;
        if (priceHistoryEnabled)
            offer->OldCosts = PreviousPrice(*offer, fPriceHistory);
        offers << std::move(*offer);
    }
    return offers;
}
