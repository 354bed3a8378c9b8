#include "data_parser.h"

#include "feed/log.h"
#include "feed/previous_price.h"

TDataParser::TDataParser(TSearchEntryType type, const TSearchQueryAll& query)
    : fType(type), fQuery(query), fReader(TOfferReader::ForFeed(type, {query.UserLat, query.UserLon}))
{
}

void TDataParser::SetSearches(const TSearchEntries& searches)
{
    fMatcher = TSearchMatcher(fType, searches, fQuery.Marketplaces);
}

void TDataParser::LoadPriceHistory(const QString& statFolder)
{
    fPriceHistory.emplace(statFolder, fType);
}

std::vector<TAcceptedOffer> TDataParser::ParseData(const QJsonArray& items, const std::stop_token& stop)
{
    std::vector<TAcceptedOffer> offers;
    for (const QJsonValue item : items) {
        if (stop.stop_requested())
            break;
        if (std::optional<TAcceptedOffer> offer = Accept(item.toObject()))
            offers.push_back(std::move(*offer));
    }
    return offers;
}

std::optional<TAcceptedOffer> TDataParser::Accept(const QJsonObject& item)
{
    const TSearchEntry* search = fMatcher.ValidWithFilter(item);
    if (!search)
        return std::nullopt;

    TResult<TDataEntry> offer = fReader.Read(item);
    if (!offer) {
        qCWarning(LogFeed).noquote() << offer.Error().Message;
        if (const QLatin1StringView dropped = FeedLogNamesOf(fType).DroppedItem; !dropped.isEmpty())
            qCWarning(LogFeed).noquote() << dropped;
        return std::nullopt;
    }
    if (fPriceHistory)
        offer->OldCosts = PreviousPrice(*offer, *fPriceHistory);
    if (fQuery.CarViewType == cvNewAndPriceUpdates && offer->HasChanged && offer->OldCosts.isEmpty())
        return std::nullopt;

    offer->SEID = search->ID;
    offer->HighlightVehicle = search->HighlightVehicles;
    offer->HighlightColor = search->HighlightColor;
    return TAcceptedOffer{std::move(*offer), {search->DoDirectCall, search->DoEmailNotify, search->DoAppNotify}};
}
