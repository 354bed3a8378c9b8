#include "support/program/dealer_test.h"

#include <thread>

namespace {

// The clock of these tests, before any start.
class Clockwork : public TDealerTest
{
};

TEST_F(Clockwork, ABusyWindowThreadHoldsItUpAndEachCallHasATurnOfItsOwn)
{
    QObject context;
    QStringList calls;
    Clock.After(250ms, &context, [&] {
        calls << "first";
        QMetaObject::invokeMethod(
            &context, [&] { calls << "turn"; }, Qt::QueuedConnection);
    });
    Clock.After(251ms, &context, [&] { calls << "second"; });

    // As a slow machine spends a long time in one handler, while a window waits for its first paint.
    std::this_thread::sleep_for(300ms);
    DeliverPendingEvents();
    EXPECT_TRUE(calls.isEmpty());
    ASSERT_TRUE(WaitUntil([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls, QStringList({"first", "turn", "second"}));
}

} // namespace
