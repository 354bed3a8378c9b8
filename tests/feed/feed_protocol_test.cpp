/*
 * Compares the addresses the feed polls with fixed strings, and feeds hand-made answers to
 * `TFeedCursor`, with no network or clock. A cursor keeps its last id and its count of refusals
 * from one `Take` to the next, so the tables of answers are sequences: moving a row changes what
 * later rows expect.
 */
#include "feed/feed_protocol.h"

#include "feed_log.h"
#include "support/testing.h"

namespace {

THTTPAnswer Answer(int status, const QByteArray& body)
{
    // The members not named here keep their defaults, so such an answer carries no `Failure` of
    // its own.
    return {.Status = status, .Body = body};
}

} // namespace

TEST(FeedProtocol, NamesWhatItAsksFor)
{
    // Each number is followed by a bar, the last one too, and the order is not numeric: 10 stands
    // between 4 and 5.
    EXPECT_EQ(PlatformsParam(AllMarketplaces()), "1|2|3|4|10|5|6|11|12|13|");
    EXPECT_EQ(PollAddress({.Platforms = "1|2|", .CarViewType = cvNewOnly, .Server = "host:81"}, seBike, 4711),
              "http://host:81/?cmd=GETDATA&lid=4711&dt=8&p=1|2|&cvt=new&of=json");
    // Without platforms `p=` stays in the address with nothing after it, and `ForceHTTPS` changes
    // just the scheme.
    EXPECT_EQ(PollAddress({.CarViewType = cvNewAndPriceUpdates, .Server = "host", .ForceHTTPS = true}, sePKW, 0),
              "https://host/?cmd=GETDATA&lid=0&dt=1&p=&cvt=all&of=json");
}

TEST(FeedProtocol, FollowsTheLastIdAndPacesItself)
{
    // Each row holds an answer, the id expected after it, and the waits in milliseconds for cars
    // and bikes. An id counts even with status 500, and as a number or as text. A missing,
    // fractional, negative or unreadable one leaves 4711 in place, as does 9223372036854775808,
    // which is one more than a `qint64` holds. A readable id may be lower than the last: 12
    // follows the largest value.
    const std::tuple<THTTPAnswer, qint64, int, int> steps[] = {
        {Answer(200, R"({"lid":5000000000,"items":[]})"), 5'000'000'000, 300, 1000},
        {Answer(500, R"({"lid":"4711"})"), 4711, 300, 1000},
        {Answer(200, R"({"items":[]})"), 4711, 300, 1000},
        {Answer(200, ""), 4711, 550, 1000},
        {Answer(200, "{cut"), 4711, 600, 2000},
        {Answer(403, "no"), 4711, 800, 1500},
        {Answer(502, "no"), 4711, 800, 1500},
        {{.Failure = THTTPFailure::TimedOut}, 4711, 810, 1525},
        {Answer(200, R"({"lid":"x"})"), 4711, 300, 1000},
        {Answer(200, R"({"lid":1e30})"), 4711, 300, 1000},
        {Answer(200, R"({"lid":-5})"), 4711, 300, 1000},
        {Answer(200, R"({"lid":"-5"})"), 4711, 300, 1000},
        {Answer(200, R"({"lid":4711.5})"), 4711, 300, 1000},
        {Answer(200, R"({"lid":"9223372036854775808"})"), 4711, 300, 1000},
        {Answer(200, R"({"lid":null})"), 4711, 300, 1000},
        {Answer(200, R"({"lid":"9223372036854775807"})"), 9'223'372'036'854'775'807, 300, 1000},
        {Answer(200, R"({"lid":12})"), 12, 300, 1000},
        {Answer(200, R"({"lid":"0"})"), 0, 300, 1000},
    };
    TFeedCursor cars(sePKW);
    TFeedCursor bikes(seBike);
    // Both cursors see every answer, because the waits differ by category while the id is read the
    // same way.
    for (const auto& [answer, lastID, carWait, bikeWait] : steps) {
        SCOPED_TRACE(answer.Body.constData());
        EXPECT_EQ(cars.Take(answer).Wait.count(), carWait);
        EXPECT_EQ(bikes.Take(answer).Wait.count(), bikeWait);
        EXPECT_EQ(cars.LastID(), lastID);
    }
    // An unusable id does not cost the items that came with it.
    EXPECT_EQ(cars.Take(Answer(200, R"({"lid":"x","items":[{"intid":"1"}]})")).Items.size(), 1);
}

TEST(FeedProtocol, TheLogGivesTheReasonAndNamesTheJobByItsLabelAndNothingForCars)
{
    const TFeedLog log;
    const std::pair<TSearchEntryType, const char*> labels[] = {
        {sePKW, nullptr},       {seTumbril, "Tumbril"}, {seTruckSmall, "TruckSmall"}, {seTruckBig, "TruckBig"},
        {seTrailer, "Trailer"}, {seTractor, "Tractor"}, {seCamper, "Camper"},         {seBike, "Bike"},
    };
    for (const auto& [type, label] : labels) {
        TFeedCursor cursor(type);
        // Three ways to fail, in order: JSON that breaks off, valid JSON that is an array, and an
        // object without an id.
        cursor.Take(Answer(200, "{cut"));
        cursor.Take(Answer(200, "[{}]"));
        cursor.Take(Answer(200, R"({"items":[]})"));
        // With a label, each answer logs two lines, first the reason and then the label with the
        // result. Cars log neither.
        const QStringList wanted =
            label ? QStringList{"unterminated object at offset 2.", QString(label) + ": Could not read JSON",
                                "The answer is no JSON object.",    QString(label) + ": Could not read JSON",
                                R"(The answer has no "lid".)",      QString(label) + ": Could not get LID"}
                  : QStringList();
        // `Take` also empties the log, so the next category starts without these lines.
        EXPECT_EQ(TFeedLog::Take(), wanted) << type;
    }
}

TEST(FeedProtocol, WantsNewKeysAtEveryFifthRefusalSinceTheLastData)
{
    const QHash<char, THTTPAnswer> answers = {{'r', Answer(403, "no")},
                                              {'p', Answer(403, "<style>p {}</style>")},
                                              {'j', Answer(403, R"({"error":1})")},
                                              {'d', Answer(403, R"({"items":[]})")},
                                              {'e', Answer(500, "")}};
    TFeedCursor cursor(sePKW);
    QByteArray wanted;
    // The `std::string` keeps the terminating zero of the literal out of the loop, which would
    // otherwise count as one more answer.
    for (const char kind : std::string("rrrrdrpjrerrrrrr"))
        wanted += cursor.Take(answers[kind]).WantsNewKeys ? '!' : '.';
    // The data at the fifth place ends the first four refusals without a mark, although its status
    // is 403 too. The five 403 answers after it, whatever their body, bring the mark at the
    // eleventh place, with the 500 between them not counted. Five more bring the next.
    EXPECT_EQ(wanted, "..........!....!");
}
