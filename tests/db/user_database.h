#pragma once

#include "db/db_handling.h"
#include "support/stored/stored.h"
#include "support/testing.h"

/// The feed ids of the offers, in their order.
inline QString FeedIds(const TResult<TDataEntries>& offers)
{
    QString ids;
    for (const TDataEntry& offer : *offers)
        ids += offer.IntID;
    return ids;
}

/// A new user database in a real file.
class TUserDatabaseTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(db.CheckDBStructure({})) << db.DB.LastError(); }

    void Run(const QString& sql) { ASSERT_GE(db.DB.Exec(sql), 0) << db.DB.LastError(); }

    /// The first column of a query's rows, joined by blanks.
    QString Ask(const QString& sql)
    {
        QStringList texts;
        EXPECT_TRUE(db.DB.GetResultsAsStrings(sql, texts)) << db.DB.LastError();
        return texts.join(u' ');
    }

    TTempFolder folder;
    TFakeClock clock;
    TDBHandling db{folder.Path("data/vur.vdb"), clock};
};
