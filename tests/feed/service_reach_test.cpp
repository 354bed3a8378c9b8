/*
 * Plays polls of two jobs against TServiceReach on a fake clock, which moves only when told, so
 * the limits can be checked to the second. The fixture calls Begin, and the tests then report how
 * polls start, arrive and end and ask whether the service counts as reached.
 */
#include "feed/service_reach.h"

#include "support/testing.h"

namespace {

/// Two jobs: one whose poll stays on its way, and one that is answered meanwhile.
class Reach : public testing::Test
{
protected:
    Reach() { reach.Begin(); }

    // Declared before reach, which is built from it.
    TFakeClock clock;
    TServiceReach reach{clock};
    // The address identifies the job; the value plays no part.
    const int hanging = 0;
    const int polling = 0;
};

} // namespace

TEST_F(Reach, APollOnItsWayCountsAsMissedOnlyOnceThePatienceHasPassedSinceTheLastAnswer)
{
    reach.PollBegins(&hanging);
    clock.Advance(10s);
    reach.PollBegins(&polling);
    reach.PollEnded(&polling, true, true);
    clock.Advance(TServiceReach::Patience - 1s);
    EXPECT_TRUE(reach.IsReached()) << "The other job was answered since";
    // Exactly Patience after the answer at 10 s the limit is met, not just passed.
    clock.Advance(1s);
    EXPECT_FALSE(reach.IsReached());

    reach.PollEnded(&polling, true, true);
    EXPECT_TRUE(reach.IsReached());
    // Without this the open poll would still count against the service below.
    reach.Forget(&hanging);
    reach.PollBegins(&polling);
    reach.PollEnded(&polling, false, false);
    clock.Advance(TServiceReach::Patience * 2);
    EXPECT_TRUE(reach.IsReached()) << "A poll that asked nobody tells nothing";
}

TEST_F(Reach, AnAnswerThatIsArrivingCountsAsASignOfTheService)
{
    reach.PollBegins(&hanging);
    reach.PollBegins(&polling);
    reach.PollEnded(&polling, true, false);
    // Steps of half the patience keep the hanging poll alive well beyond the time it could stay
    // silent.
    for (std::chrono::milliseconds arrived{}; arrived < 3 * TServiceReach::Patience;
         arrived += TServiceReach::Patience / 2) {
        clock.Advance(TServiceReach::Patience / 2);
        reach.PollArrives(&hanging);
    }
    clock.Advance(TServiceReach::Patience - 1s);
    EXPECT_TRUE(reach.IsReached()) << "Neither the poll that arrives nor the one that missed since";
    reach.PollArrives(&polling);
    clock.Advance(1s);
    EXPECT_FALSE(reach.IsReached()) << "A poll that came back tells nothing more";

    reach.PollEnded(&hanging, true, true);
    EXPECT_TRUE(reach.IsReached());
    reach.PollBegins(&hanging);
    reach.PollArrives(&hanging);
    reach.PollEnded(&hanging, true, false);
    clock.Advance(TServiceReach::Patience);
    EXPECT_FALSE(reach.IsReached()) << "An answer that arrived and could not be used is none";
}
