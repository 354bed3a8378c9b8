#include "model/equipment.h"
#include "model/offer_fields.h"
#include "model/offer_json.h"
#include "support/testing.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

const QDateTime Noon({2026, 3, 10}, {12, 0, 7});

/// Gives a field of any type a value that differs from its default.
struct TFiller
{
    QString Name;

    void operator()(QString& text) const { text = Name + " \"ü€中/"; }
    void operator()(QStringList& texts) const { texts = {Name, ""}; }
    void operator()(QDateTime& time) const { time = Noon.addDays(Name.size()); }
    void operator()(double& number) const { number = 48.137154 + Name.back().unicode(); }
    void operator()(int& number) const { number = -static_cast<int>(qHash(Name) % 100000) - 1; }
    void operator()(TPriceHistory& history) const { history.Add(12490.5, Noon); }
    void operator()(TCommentReminder& reminder) const { reminder = {true, Noon}; }
    void operator()(auto& flagOrEnum) const { flagOrEnum = static_cast<std::decay_t<decltype(flagOrEnum)>>(1); }
};

TDataEntry FilledOffer(TSearchEntryType type)
{
    TDataEntry offer{.Type = type};
    for (const auto fields : {CommonFields(), CategoryFields(type)}) {
        for (const TOfferField& field : fields)
            std::visit([&](auto member) { TFiller{field.Name}(offer.*member); }, field.Member);
    }
    return offer;
}

} // namespace

TEST(Offer, TheFullFormKeepsEveryFieldOfEveryCategory)
{
    for (const TSearchEntryType type : VehicleCategories) {
        for (const TDataEntry& offer : {FilledOffer(type), TDataEntry{.Type = type}}) {
            const QJsonObject json = ParseJsonObject(AsJSON(offer).toLatin1()).value();
            EXPECT_EQ(json["datatype"].toInt(), type + 1);
            EXPECT_TRUE(CreateFromJson(type, json) == offer) << AsJSON(offer);
        }
        for (const TEquipment& equipment : Equipment(type))
            EXPECT_TRUE(HasField(type, equipment.Flag)) << equipment.Word;
    }
}

TEST(Offer, TheRemoteFormCarriesTheFeaturesAndEitherAllNumbersOrTheOneToDial)
{
    TDataEntry offer{.Type = seBike};
    offer.IntID = "77";
    offer.Telephone = {"491713920000", "4930123"};
    offer.HasABS = offer.HasKickStarter = true;
    EXPECT_EQ(GetFeaturesAsString(offer), "ABS, Kickstarter");

    const QJsonObject all = QJsonDocument::fromJson(AsVURRemoteObject(offer).ToBytes()).object();
    EXPECT_EQ(all["features"].toString(), "ABS, Kickstarter");
    EXPECT_EQ(all["phone"].toArray(), QJsonArray({"491713920000", "4930123"}));
    const QJsonObject one = QJsonDocument::fromJson(AsVURRemoteObject(offer, "004930123").ToBytes()).object();
    EXPECT_EQ(one["phone"].toString(), "004930123");
}

TEST(Offer, OnlyTheRemoteFormOfACarCarriesItsFeedId)
{
    for (const TSearchEntryType type : VehicleCategories) {
        TDataEntry offer{.Type = type};
        offer.IntID = "77";
        const QJsonObject json = QJsonDocument::fromJson(AsVURRemoteObject(offer).ToBytes()).object();
        EXPECT_EQ(json["intid"].toString(), type == sePKW ? "77" : "") << type;
        EXPECT_EQ(json.contains("intid"), type == sePKW) << type;
    }
}

TEST(Offer, TheNotificationFormHasItsShortKeys)
{
    const TDataEntry offer{.IntID = "7",
                           .Date = Noon,
                           .Marketplace = mpKleinanzeigen,
                           .URL = "https://www.k.test/1-2",
                           .CarLabel = "Käfer",
                           .Costs = "900",
                           .Color = "beliebig",
                           .Kilometer = "5 km",
                           .HasABS = true};
    EXPECT_EQ(
        AsVURNotifyJSON(offer),
        R"({"dt":1,"id":"7","cl":"K\u00e4fer","f":"5 km, ABS","c":"900","oc":"","p":[],"u":"https:\/\/m.k.test\/1-2",)"
        R"("d":1773140407,"hc":false,"mp":12,"z":"","la":0,"lo":0,"ip":"","hd":false})");
}

TEST(Offer, TheRatingFollowsThePriceBands)
{
    const std::tuple<QString, QString, TProfitResult, QString> cases[] = {
        {"5000", "5500", prGood, "500"},          {"5000", "5550", prVeryGood, "550"},
        {"5001", "5301", prVeryGood, "300"},      {"200000", "202000", prVeryGood, "2000"},
        {"10000", "9950", prGood, "-50"},         {"10000,5", "9000", prAboveRating, "-1000,5"},
        {"auf Anfrage", "9000", prNotRated, "0"}, {"9000", "", prNotRated, "0"},
    };
    TDataEntry offer;
    for (const auto& [price, rated, result, profit] : cases) {
        offer.Costs = price;
        offer.RankedCosts = rated;
        EXPECT_EQ(offer.ProfitResult(), result) << price << " against " << rated;
        EXPECT_EQ(offer.Profit(), profit);
    }
    EXPECT_FALSE(offer.IsCheaper());
    offer.OldCosts = offer.Costs;
    EXPECT_TRUE(offer.IsCheaper());
}

TEST(Offer, ListingIdsAreFoundInAddresses)
{
    const std::tuple<TMarketplace, QString, QString> cases[] = {
        {mpMobile, "https://m.test/auto/123456.html?id=9", "123456"},
        {mpMobile, "/77.html?HTTP://m.test/details.html?lang=de&id=123456", "123456"},
        {mpAutoScout24, "https://a.test/x-0A1B2C3D-0000-1111-2222-ABCDEFABCDEF",
         "0a1b2c3d-0000-1111-2222-abcdefabcdef"},
        {mpAutoScout24, "https://a.test/classified/98765", "98765"},
        {mpQuoka, "https://q.test/autos/c12x345", "12345"},
        {mpKleinanzeigen, "https://k.test/golf/2345678-216-1234", "2345678"},
        {mpEbay, "https://e.test/?id=1", ""},
    };
    for (const auto& [marketplace, address, id] : cases) {
        EXPECT_EQ(ExtractVID(marketplace, address), id);
        const TDataEntry offer{.Marketplace = marketplace, .URL = address};
        EXPECT_EQ(offer.GetPlatformIntID(), marketplace == mpQuoka ? "" : id);
    }

    const TDataEntry offer{.Marketplace = mpKleinanzeigen, .URL = "https://m.k.test/1-2?utm_source=feed&ref="};
    EXPECT_EQ(offer.GetURL(true), "https://www.k.test/1-2?utm_source=vur&ref");
}

TEST(Offer, HistoryAndReminderHaveTheirStoredForms)
{
    const TPriceHistory history = TPriceHistory::FromStr("12490,5:01.12.2025|junk|x:never", Noon);
    EXPECT_EQ(history.AsStr(), "12490,5:01.12.2025|0:10.03.2026");

    const std::pair<QString, TCommentReminder> reminders[] = {
        {"-1|10.03.2026 12:00:07", {true, Noon}},
        {"0|30.12.1899", {}},
    };
    for (const auto& [text, reminder] : reminders) {
        EXPECT_EQ(reminder.AsStr(), text);
        EXPECT_EQ(TCommentReminder::FromStr(text, Noon.addDays(1)), reminder);
    }
    EXPECT_EQ(TCommentReminder::FromStr("True|soon", Noon), (TCommentReminder{true, Noon}));
}
