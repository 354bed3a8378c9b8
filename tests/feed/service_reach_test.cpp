#include "feed/service_reach.h"

#include "support/testing.h"

namespace {

/// Two jobs: one whose poll stays on its way, and one that is answered meanwhile.
class Reach : public testing::Test
{
protected:
    Reach() { reach.Begin(); }

    TFakeClock clock;
    TServiceReach reach{clock};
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
    clock.Advance(1s);
    EXPECT_FALSE(reach.IsReached());

    reach.PollEnded(&polling, true, true);
    EXPECT_TRUE(reach.IsReached());
    reach.Forget(&hanging);
    reach.PollBegins(&polling);
    reach.PollEnded(&polling, false, false);
    clock.Advance(TServiceReach::Patience * 2);
    EXPECT_TRUE(reach.IsReached()) << "A poll that asked nobody tells nothing";
}
