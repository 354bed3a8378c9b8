/*
 * Checks that the search store keeps the fields of TSearchEntry and its table columns in step,
 * with one table for each vehicle category. Columns are set by SQL, read through the store,
 * written back by insert or update, and the rows are compared again by SQL. Further tests cover
 * values that older files may hold, and setters that may touch only one column of one row.
 */
#include "db/table.h"
#include "user_database.h"

#include <ranges>

using Searches = TUserDatabaseTest;

TEST_F(Searches, EveryColumnSurvivesReadInsertAndUpdate)
{
    for (const TSearchEntryType type : VehicleCategories) {
        const QString table = SearchTable(type).Name();
        // The id differs between the compared rows, and IsInit has a setter of its own that
        // UpdateSearchEntry does not undo.
        const QString columns = "FROM pragma_table_info('" + table + "') WHERE name NOT IN ('id', 'IsInit')";
        const QStringList names = Ask("SELECT name " + columns).split(u' ');
        // quote() keeps NULL, an empty text and 0 apart, and spares the joined text from becoming
        // NULL because of one column.
        const auto row = [&](int id) {
            return Ask(QString("SELECT quote(%1) FROM %2 WHERE id = %3").arg(names.join(") || quote("), table).arg(id));
        };
        // A search with no country stored reads as Deutschland, so the source starts with that
        // value and does not change merely by being read.
        const int source = *db.Searches.AddSearchEntry({.Type = type, .Country = "Deutschland"});
        const int target = *db.Searches.AddSearchEntry({.Type = type});

        // One column more each round, so that two columns on one field would show.
        for (const QString& name : names | std::views::reverse) {
            SCOPED_TRACE(table + '.' + name);
            // A text column such as Model gets ü'Model, which tries a non-ASCII letter and a quote
            // and differs from column to column. The others get 1.
            const bool isText = Ask("SELECT type " + columns + " AND name = '" + name + "'") == "TEXT";
            Run(QString("UPDATE %1 SET %2 = %3 WHERE id = %4")
                    .arg(table, name, isText ? "'ü''" + name + "'" : "1")
                    .arg(source));
            TSearchEntry search = StoredSearch(db, type, source).value();
            // Values pile up from round to round, so once a car search has IsMwSt the insert is no
            // longer compared. The update still is.
            if (type != sePKW || !search.IsMwSt) {
                EXPECT_EQ(row(*db.Searches.AddSearchEntry(search)), row(source));
            }
            search.ID = target;
            ASSERT_TRUE(db.Searches.UpdateSearchEntry(search));
            EXPECT_EQ(row(target), row(source));
        }
    }
}

TEST_F(Searches, OldAndOddValuesAreReadSensibly)
{
    // Neither row names a country, and audi has NULL for IsActive, text for a colour and -1 for a
    // flag.
    Run("INSERT INTO vursearches (carlabel, IsActive, IsMwSt, IsMwStNew, offeror, HighlightColor, HasABS) VALUES "
        "('BMW', 1, 1, 2, 2, -16777211, 'Wahr'), ('audi', NULL, 1, 0, 3, 'abc', -1)");
    const TSearchEntries searches = *db.Searches.GetSearchEntries(sePKW, false);
    ASSERT_EQ(searches.size(), 2);
    const auto values = [](const TSearchEntry& s) {
        return std::tuple(s.IsMwStNew, s.Offeror, s.HighlightColor, s.HasABS);
    };
    // This is audi, listed first although inserted second. IsMwStNew 0 gives way to the 1 in
    // IsMwSt, while BMW keeps its own 2. Offeror 3 becomes ofAll, 'abc' the default colour and -1
    // false.
    EXPECT_EQ(values(searches[0]), std::tuple(1, ofAll, 10996977, false));
    EXPECT_EQ(values(searches[1]), std::tuple(2, ofDealer, -16777211, true));
    EXPECT_EQ(searches[0].Country, "Deutschland");
    EXPECT_EQ(db.Searches.GetSearchEntries(sePKW, true)->size(), 1);
}

TEST_F(Searches, SwitchesChangeOneColumnOfOneSearch)
{
    TSearchStore& store = db.Searches;
    const int id = *store.AddSearchEntry({.Type = seBike, .CarLabel = "BMW", .Model = "R 80"});
    // Each table counts its own ids, so both searches share one. A setter that picked the wrong
    // table would change this car search.
    ASSERT_EQ(*store.AddSearchEntry({.Type = sePKW}), id);
    TSearchEntry expected = StoredSearch(db, seBike, id).value();
    EXPECT_EQ(expected.Name, "BMW R 80");
    for (const auto& [set, field] : {std::pair(&TSearchStore::SetAppNotifyStatus, &TSearchEntry::DoAppNotify),
                                     std::pair(&TSearchStore::SetEMailNotifyStatus, &TSearchEntry::DoEmailNotify),
                                     std::pair(&TSearchStore::SetDirectCalLStatus, &TSearchEntry::DoDirectCall),
                                     std::pair(&TSearchStore::SetSearchEntryStatus, &TSearchEntry::IsActive)}) {
        // Stays 0 even after the first round has set DoAppNotify, because the search becomes
        // active only in the last round.
        EXPECT_EQ(*store.GetSearchEntriesCountWithAppNotify(), 0);
        EXPECT_TRUE((store.*set)(seBike, id, true));
        EXPECT_FALSE((store.*set)(seEasyautosale, id, true));
        expected.*field = true;
        EXPECT_TRUE(StoredSearch(db, seBike, id) == expected);
    }
    EXPECT_EQ(*store.GetSearchEntriesCountWithAppNotify(), 1);
    EXPECT_FALSE(StoredSearch(db, sePKW, id)->IsActive);

    ASSERT_TRUE(store.SetSearchEntryInitStatus(seBike, id, true) && store.UpdateSearchEntry(expected));
    EXPECT_TRUE(IsStoredSearchInit(db, seBike, id));
    EXPECT_TRUE(store.RemoveSearchEntry(expected));
    EXPECT_FALSE(store.RemoveSearchEntry(expected));
    // One car search and no bike search, written side by side: "1" and "0", not ten.
    EXPECT_EQ(Ask("SELECT (SELECT count(*) FROM vursearches) || (SELECT count(*) FROM vursearches_bike)"), "10");
}
