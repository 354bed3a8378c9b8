#include "offer_json.h"

#include "base/dates.h"
#include "model/equipment.h"
#include "model/offer_fields.h"

namespace {

template <class TValue>
TJsonLiteral ToJson(const TValue& value)
{
    if constexpr (std::is_enum_v<TValue>)
        return static_cast<int>(value);
    else
        return value;
}

TJsonLiteral ToJson(const QDateTime& time)
{
    return DateTimeToUnix(time);
}

TJsonLiteral ToJson(const TPriceHistory& history)
{
    std::vector<TJsonWriter> points;
    for (const TPriceItem& item : history.Items)
        points.push_back(TJsonWriter().Add("price", item.Price).Add("date", ToJson(item.Date)));
    return points;
}

TJsonLiteral ToJson(const TCommentReminder& reminder)
{
    return TJsonWriter().Add("enabled", reminder.Enabled).Add("date", ToJson(reminder.RemindDateTime));
}

/// Reads one JSON value into a field of whatever type.
struct TFieldReader
{
    QJsonValue Json;

    void operator()(QString& text) const { text = JsonText(Json); }
    void operator()(bool& flag) const { flag = Json.toBool(); }
    void operator()(int& number) const { number = Json.toInt(); }
    void operator()(double& number) const { number = Json.toDouble(); }
    void operator()(QDateTime& time) const { time = UnixToDateTime(Json.toInteger()); }
    void operator()(QStringList& texts) const { texts = JsonTexts(Json); }
    void operator()(TMarketplace& number) const { number = static_cast<TMarketplace>(Json.toInt() & 0xFF); }
    void operator()(TOfferors& offeror) const { offeror = ToOfferor(Json.toInt()); }

    void operator()(TPriceHistory& history) const
    {
        for (const QJsonValue point : Json.toArray())
            history.Add(point[u"price"].toDouble(), UnixToDateTime(point[u"date"].toInteger()));
    }

    void operator()(TCommentReminder& reminder) const
    {
        reminder = {Json[u"enabled"].toBool(), UnixToDateTime(Json[u"date"].toInteger())};
    }
};

template <class TVisitor>
void ForEachField(TSearchEntryType type, TVisitor visitor)
{
    for (const std::span<const TOfferField> fields : {CommonFields(), CategoryFields(type)}) {
        for (const TOfferField& field : fields)
            std::visit([&](auto member) { visitor(field.Name, member); }, field.Member);
    }
}

} // namespace

QString AsJSON(const TDataEntry& offer)
{
    TJsonWriter json;
    json.Add("datatype", CategoryNumber(offer.Type));
    ForEachField(offer.Type, [&](const char* key, auto member) { json.Add(key, ToJson(offer.*member)); });
    return json.ToText();
}

TDataEntry CreateFromJson(TSearchEntryType type, const QJsonObject& json)
{
    TDataEntry offer{.Type = type};
    ForEachField(type, [&](const char* key, auto member) { TFieldReader{json[QLatin1String(key)]}(offer.*member); });
    return offer;
}

QString AsVURNotifyJSON(const TDataEntry& offer)
{
    return TJsonWriter()
        .Add("dt", CategoryNumber(offer.Type))
        .Add("id", offer.IntID)
        .Add("cl", offer.CarLabel)
        .Add("f", (KeyFacts(offer) + EquipmentWords(offer)).join(", "))
        .Add("c", offer.Costs)
        .Add("oc", offer.OldCosts)
        .Add("p", offer.Telephone)
        .Add("u", offer.URLMobile())
        .Add("d", ToJson(offer.Date))
        .Add("hc", offer.HasChanged)
        .Add("mp", ToJson(offer.Marketplace))
        .Add("z", offer.Postalcode)
        .Add("la", offer.Lat)
        .Add("lo", offer.Lon)
        .Add("ip", offer.PicURL)
        .Add("hd", offer.Offeror == ofDealer)
        .ToText();
}

TJsonWriter AsVURRemoteObject(const TDataEntry& offer, const QString& numberToDial)
{
    TJsonWriter json;
    json.Add("carlabel", offer.CarLabel)
        .Add("features", GetFeaturesAsString(offer))
        .Add("price", offer.Costs)
        .Add("phone", numberToDial.isEmpty() ? TJsonLiteral(offer.Telephone) : TJsonLiteral(numberToDial))
        .Add("url", offer.URLMobile())
        .Add("imgurl", offer.PicURL);
    if (offer.Type == sePKW)
        json.Add("intid", offer.IntID);
    return json;
}
