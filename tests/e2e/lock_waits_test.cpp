#include "support/file_steps/file_steps.h"
#include "support/program/dealer_test.h"
#include "support/standin/child_process.h"

// How long the window waits for the locks of another program, a process of its own, while the program's own
// connections work beside them: a lock that lasts costs one wait, and one that follows it is another.

namespace {

using namespace std::chrono_literals;

class LockWaits : public TDealerTest
{
protected:
    void SetUp() override
    {
        AddSearch(OpenSearch(sePKW));
        Launch();
        fWaitsBefore = Window().WaitsInVain();
    }

    /// Another program on the database, which takes its locks as the steps say (see `lock_holder`).
    TChildProcess& StartOtherProgram(const QStringList& steps)
    {
        fOther.emplace(Program.Folders().ProgramFile("lock_holder"),
                       QStringList{Program.Folders().GetVURDBFile()} + steps);
        return *fOther;
    }
    void AwaitOther(const QString& line) { EXPECT_EQ(fOther->ReadLine(20s), line); }

    TLiteDB& Window() const { return DM().Parts.DB.DB; }
    /// A write on the window's connection, as the change of a search makes one.
    bool Write() const { return Window().Query("UPDATE vursearches SET Name = Name"); }
    int WaitsInVain() const { return Window().WaitsInVain() - fWaitsBefore; }
    /// Waits until the recorder has answered the rounds that it was given.
    void AwaitRecorded() const
    {
        bool isAnswered = false;
        DM().Recorder.AfterRecorded(&Main(), [&isAnswered] { isAnswered = true; });
        ASSERT_TRUE(WaitUntil([&isAnswered] { return isAnswered; }));
    }

    std::optional<TChildProcess> fOther;
    int fWaitsBefore = 0;
};

TEST_F(LockWaits, ShortLocksOfAnotherProgramRightAfterItsLongOneAreWaitedOut)
{
    // Locks that leave the file free for a moment in between, locks that write and follow each other at once, and reads
    // held open, which keep the window's write from the file.
    for (const auto& [kind, pause] :
         {std::pair("write", "pause:30"), std::pair("change", "pause:0"), std::pair("read", "pause:30")}) {
        SCOPED_TRACE(kind);
        StartOtherProgram(
            QStringList({"%1:3000", pause, "%1:150", pause, "%1:250", pause, "%1:300"}).replaceInStrings("%1", kind));
        AwaitOther("took 1");
        EXPECT_FALSE(Write());
        EXPECT_FALSE(Write()) << "Refused at once, as the lock lasts";
        EXPECT_EQ(WaitsInVain(), 1);
        AwaitOther("left 1");
        for (int lock = 2; lock <= 4; ++lock) {
            AwaitOther(QString("took %1").arg(lock));
            EXPECT_TRUE(Write()) << lock;
            AwaitOther(QString("left %1").arg(lock));
        }
        EXPECT_EQ(WaitsInVain(), 1);
        fWaitsBefore = Window().WaitsInVain();
    }
}

TEST_F(LockWaits, ALongReadOfAnotherProgramCostsOneWaitWhileTheRecorderTakesTheFileBesideIt)
{
    StartOtherProgram({"read:8000"});
    AwaitOther("took 1");
    EXPECT_FALSE(Write());
    // Each offer is listed at once, and the recorder, which may take the file for writing beside the read, tries to
    // record its feed id.
    for (int round = 1; round <= 3; ++round) {
        DeliverOne();
        AwaitRecorded();
        EXPECT_FALSE(Write()) << round;
    }
    EXPECT_EQ(WaitsInVain(), 1);
    AwaitOther("left 1");
    EXPECT_TRUE(Write());
    EXPECT_EQ(WaitsInVain(), 1);
}

TEST_F(LockWaits, TheRecordersLockRightAfterALongOneOfAnotherProgramIsWaitedOut)
{
    StartOtherProgram({"write:3000"});
    AwaitOther("took 1");
    EXPECT_FALSE(Write());
    // The car is listed, and its feed id waits for the recorder's next try.
    DeliverOne();
    AwaitRecorded();
    std::atomic_bool isHeld = false;
    // Then the recorder holds the file for a quarter of a second, as on a slow disk.
    const TFileStepWatch slowDisk({"vur.vdb-journal"}, [&isHeld](TFileStep) {
        if (QThread::currentThread() != qApp->thread() && !isHeld.exchange(true))
            std::this_thread::sleep_for(250ms);
    });
    AwaitOther("left 1");
    Clock.Advance(1s);
    ASSERT_TRUE(WaitUntil([&isHeld] { return isHeld.load(); }));
    EXPECT_TRUE(Write()) << Window().LastError().toStdString();
    EXPECT_EQ(WaitsInVain(), 1);
}

} // namespace
