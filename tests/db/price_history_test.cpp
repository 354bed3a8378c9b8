/*
 * Looks up earlier prices in numbered database files, by vehicle id and marketplace, where 0 means
 * no price. A file with unusable content is replaced, one that cannot be opened is left alone.
 */
#include "db/db_price_history.h"
#include "support/testing.h"

TEST(DBPriceHistory, ReplacesAGarbageFileAndFindsNumbersAndGuids)
{
    const TTempFolder folder;
    const QString file = folder.Write("2.dat", QByteArray(4096, 'x'));
    TDBPriceHistory history(folder.Path(), seTumbril);
    // The insert succeeds only if the constructor has already put a database with this table in
    // place of the garbage.
    ASSERT_TRUE(TLiteDB(file, TLiteDB::TOpenMode::CreateUTF16)
                    .Query("INSERT INTO stats (pid, vid, price) VALUES (1, 123, 4500.5), (2, 'ab-12', 900)"));

    EXPECT_EQ(history.GetOldPrice("123", mpMobile), 4500.5);
    EXPECT_EQ(history.GetOldPrice("ab-12", mpAutoScout24), 900);
    EXPECT_EQ(history.GetOldPrice("123", mpAutoScout24), 0);
    EXPECT_EQ(TDBPriceHistory(folder.Path(), seEasyautosale).GetOldPrice("123", mpMobile), 0);
}

TEST(DBPriceHistory, KeepsAFileThatMerelyCannotBeOpened)
{
    const TTempFolder folder;
    // The link's target does not exist, so opening fails without saying anything about the
    // content.
    ASSERT_TRUE(QFile::link(folder.Path("unmounted/1.dat"), folder.Path("1.dat")));
    EXPECT_EQ(TDBPriceHistory(folder.Path(), sePKW).GetOldPrice("123", mpMobile), 0);
    EXPECT_TRUE(QFileInfo(folder.Path("1.dat")).isSymLink());
}
