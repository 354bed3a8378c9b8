/*
 * Drives a file cache kept in a temporary folder under a clock that the tests move by hand.
 * Content goes in under a name and a lifetime, is read back, and the lapse of a day is played by
 * advancing the clock. The fixture hands every test a new folder, clock and cache. Two tests go
 * further: one opens more caches over the same folder with a clock that is wrong, the other shares
 * the cache between threads.
 */
#include "db/file_cache.h"

#include "support/testing.h"

#include <QDirIterator>

#include <thread>

class FileCache : public testing::Test
{
protected:
    TTempFolder folder;
    TFakeClock clock;
    // Must stay below the folder and the clock, since members are built in the order of their
    // declaration and the cache takes both.
    TVURFileCache cache{folder.Path("a/b/cache"), clock};
};

TEST_F(FileCache, KeepsTheFirstContentUntilItIsRemoved)
{
    // Empty content is refused and leaves no entry, so the next add is the first. The third add
    // also reports success, though the file keeps "first".
    EXPECT_FALSE(cache.AddToCache("123456.dat", "", TCacheType::Permanent));
    EXPECT_TRUE(cache.AddToCache("123456.dat", "first", TCacheType::Permanent));
    EXPECT_TRUE(cache.AddToCache("123456.dat", "second", TCacheType::Permanent));
    EXPECT_EQ(folder.Read("a/b/cache/1/2/3/4/5/123456.dat"), "first");
    EXPECT_TRUE(cache.RemoveFromCache("123456.dat"));
    EXPECT_FALSE(cache.RemoveFromCache("123456.dat"));
    EXPECT_FALSE(cache.GetFromCache("123456.dat"));
}

TEST_F(FileCache, NoNameLeavesTheFolderOrMeetsAnother)
{
    const QStringList names = {"..",
                               ".",
                               "%2E",
                               "a",
                               "aa",
                               "../../../../../../../x",
                               folder.Path("x"),
                               "a\\b",
                               "cache.vdb",
                               QString("a") + QChar(0)};
    // Every name is stored with itself as content. As the first content is kept, two names sharing
    // one file would show up in the second loop: the later one would read back the earlier one's
    // name.
    for (const QString& name : names)
        EXPECT_TRUE(cache.AddToCache(name, name.toUtf8(), TCacheType::OneDay)) << name;
    for (const QString& name : names)
        EXPECT_EQ(cache.GetFromCache(name), name.toUtf8());
    for (QDirIterator files(folder.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); files.hasNext();)
        EXPECT_TRUE(files.next().startsWith(folder.Path("a/b/cache/")));
}

TEST_F(FileCache, OnlyFilesThatWereNeverAddedForGoodExpire)
{
    cache.AddToCache("listed", "x", TCacheType::OneDay);
    cache.AddToCache("listed, then parked", "x", TCacheType::OneDay);
    cache.AddToCache("listed, then parked", "x", TCacheType::Permanent);
    cache.AddToCache("parked, then listed", "x", TCacheType::Permanent);
    cache.AddToCache("parked, then listed", "x", TCacheType::OneDay);

    clock.Advance(23h);
    cache.RemoveExpired();
    EXPECT_TRUE(cache.Exists("listed"));
    // 23 + 1 hours make exactly one day, and that already counts as expired, without another call
    // of RemoveExpired.
    clock.Advance(1h);
    cache.AddToCache("later", "x", TCacheType::OneDay);
    EXPECT_FALSE(cache.Exists("listed"));
    EXPECT_TRUE(cache.Exists("listed, then parked") && cache.Exists("parked, then listed"));
}

TEST_F(FileCache, AFileAddedWhileTheClockStoodAheadExpiresOnceTheClockIsRight)
{
    // The three wrong times are worked out before the first round, so the minute that each round
    // adds does not shift them.
    for (const auto& [ahead, clockAhead] : {std::pair("a day", clock.Now().addDays(1)),
                                            {"a week", clock.Now().addDays(7)},
                                            {"a year", clock.Now().addYears(1)}}) {
        SCOPED_TRACE(ahead);
        {
            TFakeClock wrong(clockAhead);
            TVURFileCache before(folder.Path("a/b/cache"), wrong);
            ASSERT_TRUE(before.AddToCache("listed", "x", TCacheType::OneDay));
        }
        // When it was added is unknown, so it counts as expired, and is fetched anew where it is wanted.
        TVURFileCache after(folder.Path("a/b/cache"), clock);
        ASSERT_TRUE(after.AddToCache("added since", "x", TCacheType::OneDay));
        clock.Advance(1min);
        after.RemoveExpired();
        EXPECT_FALSE(after.Exists("listed"));
        EXPECT_TRUE(after.Exists("added since"));
    }
}

TEST_F(FileCache, ServesSeveralThreadsAtOnce)
{
    const auto work = [this] {
        for (int number = 0; number < 100; ++number) {
            const QByteArray name = QByteArray::number(number);
            EXPECT_TRUE(cache.AddToCache(name, name, TCacheType::OneDay));
            EXPECT_EQ(cache.GetFromCache(name), name);
        }
    };
    // The threads add the same hundred names and so collide on purpose. Their destructors join
    // them at the end of the test, while the cache still exists.
    const std::jthread threads[] = {std::jthread(work), std::jthread(work), std::jthread(work)};
}
