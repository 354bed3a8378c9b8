#include "kfz_parser.h"

#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "feed/log.h"
#include "feed/offer_reader.h"
#include "feed/previous_price.h"
#include "feed/string_divider.h"

namespace {

/// The meaning of each field of a positional record, by the name of its key in the JSON items; "-" is not read.
constexpr char RecordFields[] =
    "intid platform - url picurl address postalcode city telephone1 telephone2 telephone3 fax price - carlabel fuel "
    "build offeror kilometer constructionyear power color gear usagestate isvat - - - hasabs hasesp hasnavigation "
    "haselectricwindowlift hasaircondition hasaluminiumwheels hassunroof hasxenon hasleather hasallwheel hasepc "
    "- - - - - - - lat lon haschanged";
constexpr qsizetype ShortestRecord = 39;
constexpr qsizetype ShortestRecordWithPosition = 48;

void FillRecordMarketplace(TDataEntry& offer, const QString& text)
{
    const int number = text.toInt();
    const bool isKnown = (number >= mpMobile && number <= mpWebMobil24) || number == mpVehicleManagement;
    offer.Marketplace = isKnown ? static_cast<TMarketplace>(number) : mpNone;
}

/// The records write their degrees with a point or a comma.
TFill RecordDegrees(double TDataEntry::*member)
{
    return [member](TDataEntry& offer, const QString& text) {
        offer.*member = NumberOrZero(ReplaceFirst(text, ".", ","));
    };
}

TFills RecordFills(const TConvertHandling& codes)
{
    TFills fills = SearchServiceFills(codes);
    fills["platform"] = FillRecordMarketplace;
    fills["address"] = AsSent(&TDataEntry::Address);
    fills["lat"] = RecordDegrees(&TDataEntry::Lat);
    fills["lon"] = RecordDegrees(&TDataEntry::Lon);
    return fills;
}

} // namespace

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

TDataEntries TKFZParser::ParseData(const QString& data, TGeoPosition dealer, int seid, const QDateTime& now) const
{
    if (!data.contains(u';'))
        return {};
    const QByteArrayList names = QByteArray(RecordFields).split(' ');
    const TFills fills = RecordFills(fCodes);
    TStringDivider records(QStringLiteral("|"));
    TStringDivider fields(QStringLiteral(";"));

    const bool isOneRecord = !data.contains(u'|');
    const QDateTime date = isOneRecord ? now.addMSecs(-ServiceDelay.count()) : now;
    TDataEntries offers;
    for (const QString& record : records.Explode(data)) {
        const QStringList values = fields.Explode(record);
        if (values.size() < ShortestRecord)
            continue;
        TDataEntry offer{.Type = sePKW, .SEID = seid, .Date = date};
        const qsizetype count = values.size() < ShortestRecordWithPosition ? ShortestRecord : values.size();
        for (qsizetype i = 0; i < std::min(count, names.size()); ++i) {
            if (const TFill fill = fills.value(names[i]))
                fill(offer, values[i]);
        }
        offer.Distance = TGeoHandling::GetDistance({offer.Lat, offer.Lon}, dealer);
        offers << offer;
    }
    return offers;
}
