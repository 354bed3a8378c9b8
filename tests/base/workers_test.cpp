/*
 * Checks the classes that move work between threads or run it later: workers, a mailbox and
 * timers. Results and posted calls reach the receiving thread while WaitUntil waits there. Much of
 * the checking concerns ends: a receiver, pool, mailbox or timer that goes away while work is
 * pending. The order in which locals are declared therefore matters, as they are destroyed in
 * reverse.
 */
#include "base/bg_worker.h"
#include "support/testing.h"

#include <latch>
#include <thread>

TEST(Workers, ResultsReachOnlyLivingContextsOnTheirThread)
{
    // With one thread the jobs run in order, so once 2 has arrived the first job is over as well
    // and its 1 would have shown up.
    TVURBGWorker worker(1);
    QObject living;
    auto gone = std::make_unique<QObject>();
    QList<int> results;
    const auto record = [&](int result) {
        EXPECT_EQ(QThread::currentThread(), living.thread());
        results << result;
    };

    worker.Run(
        gone.get(), [](auto) { return 1; }, record);
    // An exception that left the thread's function would end the whole process.
    worker.Run([](auto) { throw std::runtime_error("must not end the thread"); });
    worker.Run(
        &living, [](auto) { return 2; }, record);
    gone.reset();

    ASSERT_TRUE(WaitUntil([&] { return !results.isEmpty(); }));
    EXPECT_EQ(results, QList{2});
}

TEST(Workers, StoppingEndsSleepsAndStartsNothingMore)
{
    // Declared before the pool, so that it outlives the job that counts it down.
    std::latch sleeping(1);
    TWorkerThreadPool pool(1);
    pool.AddJob([&](const std::stop_token& stop) {
        sleeping.count_down();
        EXPECT_FALSE(SleepFor(24h, stop));
    });
    // The one thread is still asleep in the first job, so this one is waiting in the queue when
    // the pool is destroyed.
    pool.AddJob([](auto) { ADD_FAILURE(); });
    // Without this wait the pool could be stopped before the sleep began, and the test would not
    // show that a sleep is cut short.
    sleeping.wait();
}

TEST(Mailbox, RunsWhatAnotherThreadPostsInOrderOnItsOwnAndDropsWhatIsLeft)
{
    QList<int> opened;
    auto left = std::make_shared<int>();
    const std::weak_ptr<int> leftCall = left;
    {
        TMailbox mailbox;
        // Not joined before the calls run, so that only the mailbox orders the poster's writes before them.
        const std::jthread poster([&] {
            for (int i = 0; i < 3; ++i) {
                mailbox.Post([&, value = std::vector{i}] {
                    EXPECT_EQ(QThread::currentThread(), mailbox.thread());
                    opened << value.front();
                });
            }
        });
        ASSERT_TRUE(WaitUntil([&] { return opened.size() == 3; }));
        EXPECT_EQ(opened, (QList{0, 1, 2}));

        // Posting from the mailbox's own thread queues the call too. The call now holds the last
        // reference, so the weak pointer tells whether it still exists.
        mailbox.Post([&, left = std::move(left)] { opened << *left; });
        EXPECT_FALSE(leftCall.expired());
    }
    EXPECT_TRUE(leftCall.expired());
    EXPECT_EQ(opened.size(), 3);
}

TEST(Timer, RepeatsRestartsAndStops)
{
    TFakeClock clock;
    int calls = 0;
    TTimer timer(clock, [&] { ++calls; });

    timer.Start(10min);
    clock.Advance(29min);
    // Calls came at 10 and 20 minutes. The restart at 29 replaces the repeat, so the next is due
    // at 39; a leftover tick at 30 would make the count 3 too early.
    timer.StartOnce(10min);
    clock.Advance(9min);
    EXPECT_EQ(calls, 2);
    clock.Advance(1h);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(timer.IsActive());
}

TEST(Timer, MayBeDestroyedByItsOwnHandler)
{
    TSystemClock clock;
    std::unique_ptr<TTimer> timer;
    // The reset destroys the timer together with the handler that is running, so the timer may not
    // touch its members after the call.
    timer = std::make_unique<TTimer>(clock, [&] { timer.reset(); });
    timer->Start(1ms);
    EXPECT_TRUE(WaitUntil([&] { return !timer; }));
}
