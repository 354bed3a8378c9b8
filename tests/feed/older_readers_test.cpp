/*
 * Checks the readers of the two older formats: car records whose fields are known by their place,
 * and an XML list of ids turned into download addresses. The record tests start from one complete
 * car and shorten it or change single fields, so each expected difference has one cause. Damaged
 * input must drop a record or give no result, without disturbing the readable rest.
 */
#include "feed/id_list.h"
#include "feed/kfz_parser.h"
#include "support/testing.h"

namespace {

// One degree of latitude south of the car at 51.0 and 7.0, which makes the distance of 111 in the
// tests.
constexpr TGeoPosition Dealer{50, 7};
const QDateTime Now({2026, 3, 10}, {9, 30});

/// A positional record of `size` fields, each empty but those given that fit.
QString Record(qsizetype size, const QMap<int, QString>& fields = {})
{
    QStringList values(size);
    for (const auto& [position, value] : fields.asKeyValueRange()) {
        // Fields past the end are left out, so the same map can fill a record of any length.
        if (position < size)
            values[position] = value;
    }
    return values.join(';');
}

/// A car as the older text feed writes it, with every field that is read.
const QMap<int, QString> Car = {
    {0, "A1"},   {1, "3"},       {3, "http://u"}, {4, "http://p"}, {5, "Weg 1"},    {6, "50667"}, {7, "Köln"},
    {8, "+491"}, {10, "2"},      {11, "3"},       {12, "9900"},    {14, "VW Polo"}, {15, "2"},    {16, "5"},
    {17, "1"},   {18, "125000"}, {19, "01/2020"}, {20, "100"},     {21, "8"},       {22, "1"},    {23, "3"},
    {24, "0"},   {28, "1"},      {29, "0"},       {38, "1"},       {46, "51.0"},    {47, "7,0"},  {48, "1"},
};

class OlderReaders : public testing::Test
{
protected:
    // The 4 is the id of the search and comes back as `SEID`.
    TDataEntries Parse(const QString& data) const { return cars.ParseData(data, Dealer, 4, Now); }

    TTempFolder folder;
    // Declared after `folder`, whose path it is given.
    const TKFZParser cars{*TConvertHandling::Open(QCoreApplication::applicationDirPath()), folder.Path()};
};

} // namespace

TEST_F(OlderReaders, ReadsPositionalRecordsByTheirPlaces)
{
    // 49 fields reach exactly to place 48, the last one that is read.
    const TDataEntries offers = Parse(Record(49, Car));
    ASSERT_EQ(offers.size(), 1);
    const TDataEntry& car = offers[0];
    const QStringList texts = {car.IntID, car.URL,   car.PicURL,   car.Address,   car.Postalcode,       car.City,
                               car.Fax,   car.Costs, car.CarLabel, car.Kilometer, car.ConstructionYear, car.Power,
                               car.Fuel,  car.Build, car.Color,    car.Gear};
    // Some values are converted on the way: 125000 becomes 125.000 km, 100 gains its 136 PS, and
    // the codes for fuel, build, colour and gear become words.
    EXPECT_EQ(texts.join('|'), "A1|http://u|http://p|Weg 1|50667|Köln|3|9900|VW Polo|125.000 km|01/2020|100 (136 PS)|"
                               "Diesel|Kombi|Rot|Automatik");
    EXPECT_EQ(car.Telephone, QStringList({"491", "2"}));
    // A single record is dated six seconds before `Now`, which is 09:29:54.
    EXPECT_EQ(std::tuple(car.Type, car.Marketplace, car.Offeror, car.SEID, car.Date),
              std::tuple(sePKW, mpAutobild, ofPrivate, 4, Now.addMSecs(-6000)));
    // The longitude is written as 7,0, so a decimal comma is read like a point.
    EXPECT_EQ(std::tuple(car.Lat, car.Lon, car.Distance), std::tuple(51.0, 7.0, 111));
    EXPECT_TRUE(car.IsCrashCar && car.HasABS && car.HasEPC && car.HasNavigation && car.HasChanged);
    EXPECT_FALSE(car.IsMwSt || car.HasESP);
}

TEST_F(OlderReaders, ReadsThePositionOnlyFromLongRecordsAndDropsShortOnes)
{
    const struct
    {
        qsizetype Size;
        double Lat;
        bool HasChanged;
    } cases[] = {{49, 51, true}, {48, 51, false}, {47, 0, false}, {39, 0, false}};
    // 48 fields lose the change mark at place 48. 47 also lose the longitude at place 47, and then
    // the latitude is not used either, so position and distance stay 0. 39 is the shortest length
    // that is read.
    for (const auto& [size, lat, hasChanged] : cases) {
        SCOPED_TRACE(size);
        const TDataEntries offers = Parse(Record(size, Car));
        ASSERT_EQ(offers.size(), 1);
        EXPECT_EQ(std::tuple(offers[0].Lat, offers[0].HasChanged), std::tuple(lat, hasChanged));
        EXPECT_EQ(offers[0].Distance, lat == 0 ? 0 : 111);
    }
    // Nothing at all, one field too few, and separators around pieces that are far too short.
    for (const QString& nothing : {QString(), Record(38, Car), QString("A1|B2"), QString("only;one|")})
        EXPECT_TRUE(Parse(nothing).isEmpty()) << nothing;
}

TEST_F(OlderReaders, DatesSeveralRecordsNowAndKeepsTheReadableOnes)
{
    QMap<int, QString> other = Car;
    other[0] = "B2";
    other[1] = "5";
    // A latitude that is no number leaves the position and the distance at 0 but keeps the offer.
    other[46] = "north";
    // The short piece in the middle is dropped, and the records on both sides of it are kept.
    const TDataEntries offers = Parse(Record(49, Car) + "|too;short|" + Record(49, other));
    ASSERT_EQ(offers.size(), 2);
    EXPECT_EQ(offers[1].IntID, "B2");
    EXPECT_EQ(std::tuple(offers[1].Marketplace, offers[1].Lat, offers[1].Distance), std::tuple(mpNone, 0.0, 0));
    for (const TDataEntry& offer : offers)
        EXPECT_EQ(offer.Date, Now);

    const std::pair<QString, TMarketplace> marketplaces[] = {
        {"1", mpMobile}, {"4", mpWebMobil24}, {"10", mpVehicleManagement}, {"12", mpNone}, {"x", mpNone}};
    for (const auto& [code, marketplace] : marketplaces) {
        other[1] = code;
        // `value(0)` gives a default entry if nothing was read, so a dropped record cannot cause
        // an access out of range.
        EXPECT_EQ(Parse(Record(39, other)).value(0).Marketplace, marketplace) << code;
    }
}

TEST(IdList, GivesOneDownloadForEachId)
{
    const TSearchQuery query{.AutoText = {"Golf", "Polo"}, .FreeText = "frei", .DoDirectCall = true};
    const auto parse = [&](const QString& source) {
        // The placeholders are filled in order: the host as it is, the other two in Base64, so a
        // becomes YQ== and b becomes Yg==. The id goes at the end.
        return IntParseResults("http://%s/?u=%s&p=%s&id=", {"host", "a", "b"}, source, query);
    };
    const QString list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?><vurdata><x/><idlist><datacount>%1</datacount>"
                         "<a>11</a><b>12</b></idlist></vurdata>";
    // The list announces three ids and holds two, so the result has two. Announcing one gives one:
    // the smaller number wins.
    const TMarketplaceResults results = parse(list.arg(3)).value();
    ASSERT_EQ(results.size(), 2);
    const TMarketplaceResult& second = results[1];
    EXPECT_EQ(std::tuple(second.DownloadURL, second.IntID, second.FreeText, second.AutoText, second.DoDirectCall),
              std::tuple("http://host/?u=YQ==&p=Yg==&id=12", "12", "frei", query.AutoText, true));
    EXPECT_EQ(parse(list.arg(1))->size(), 1);
    // A count of zero, below zero or without a number is a valid list with no entries, unlike the
    // broken lists below, which give no result.
    for (const char* none : {"0", "-1", "many"})
        EXPECT_EQ(parse(list.arg(none)).value().size(), 0) << none;

    // In order: no text, a closing tag cut short, a list without a count, no list, and a wrong
    // root element.
    for (const QString& broken : QStringList{"", list.chopped(3), "<vurdata><idlist/></vurdata>", "<vurdata/>",
                                             "<other><idlist><datacount>1</datacount><a>1</a></idlist></other>"})
        EXPECT_FALSE(parse(broken)) << broken;
}
