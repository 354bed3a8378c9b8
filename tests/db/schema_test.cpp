/*
 * Drives the user database through the states its file can be in: new, old and incomplete,
 * garbage, locked or read-only. The fixture's SetUp has already created the tables, so the tests
 * of old files first damage them by SQL, then either call CheckDBStructure to complete them or
 * open the file anew without that call. After that the stores have to read and write what is
 * there. Some results are also fetched by plain SQL, because the stores put default values in
 * place of what is not stored.
 */
#include "user_database.h"

using Schema = TUserDatabaseTest;

TEST_F(Schema, ANewFileHasAllTablesAndNothingElse)
{
    // Each row becomes a table's name and its number of columns, so any column added to or dropped
    // from the schema changes a number here. SQLite makes sqlite_sequence itself for
    // AUTOINCREMENT, hence the exception.
    EXPECT_EQ(Ask("SELECT name || ':' || (SELECT count(*) FROM pragma_table_info(m.name)) FROM sqlite_master m "
                  "WHERE name <> 'sqlite_sequence' ORDER BY name"),
              "messages:5 vurdata:53 vurdata_bike:43 vurdata_camper:51 vurdata_tractor:54 vurdata_trailer:40 "
              "vurdata_truckbig:58 vurdata_trucksmall:51 vurdata_tumbril:42 vursearches:54 vursearches_bike:38 "
              "vursearches_camper:36 vursearches_tractor:39 vursearches_trailer:27 vursearches_truckbig:40 "
              "vursearches_trucksmall:40 vursearches_tumbril:30");
    EXPECT_EQ(db.Searches.GetSearchEntries(sePKW, false)->size(), 0);
    // Still true from SetUp's check, which created the tables. The next check finds them all and
    // clears it.
    EXPECT_TRUE(db.IsNew());
    ASSERT_TRUE(db.CheckDBStructure({}));
    EXPECT_FALSE(db.IsNew());
}

TEST_F(Schema, AnOldFileIsCompletedInOneStartWithItsRowsIntact)
{
    // Has 7 of the 53 columns that a new file gets, and the row stored below holds IsParked as the
    // word 'Wahr' instead of a number.
    const char* oldCarTable = "CREATE TABLE VURDATA (carlabel TEXT, lastupdate DATE, IsParked BOOLEAN, "
                              "marketplace INTEGER, date DATE, id INTEGER PRIMARY KEY AUTOINCREMENT, INTID TEXT)";
    for (const char* sql : {
             "DROP TABLE vurdata_bike",
             "DROP TABLE vurdata",
             oldCarTable,
             "INSERT INTO vurdata VALUES ('Golf', '1899-12-30 00:00:00', 'Wahr', 2, '2026-03-01', 7, 'a1')",
             "ALTER TABLE vursearches_tumbril DROP HighlightColor",
             "ALTER TABLE vursearches_tumbril DROP axes",
             "INSERT INTO vursearches_tumbril (name) VALUES ('Kipper')",
         })
        Run(sql);

    ASSERT_TRUE(db.CheckDBStructure("50667"));
    EXPECT_FALSE(db.IsNew()) << "Only some tables were missing";
    // A repeated check must change nothing. A second example search, for instance, would lengthen
    // the answer to the last query of this test.
    ASSERT_TRUE(db.CheckDBStructure("50667"));

    const TDataEntry car = StoredOffer(db, sePKW, 7).value();
    EXPECT_EQ(car.CarLabel + car.IntID, "Golfa1");
    EXPECT_TRUE(car.IsParked);
    ASSERT_TRUE(db.Offers.UpdateDataEntryComment({.Type = sePKW, .ID = 7, .Comments = {"Scheckheft"}}));
    // In a condition SQLite takes the text 'Wahr' as 0, so the row gets a numeric flag before the
    // parked offers are asked for. Its stored day 1899-12-30 is then read as one day before the
    // clock's now.
    Run("UPDATE vurdata SET IsParked = 1 WHERE id = 7");
    EXPECT_EQ(db.Offers.GetParkingEntries(sePKW)->value(0).LastUpdate, clock.Now().addDays(-1));
    // The row was inserted while the column was gone, so this is the colour that stands for a
    // missing one.
    EXPECT_EQ(StoredSearch(db, seTumbril, 1).value().HighlightColor, 10996977);
    EXPECT_TRUE(db.Seen.AddIntID("b1", seBike));
    // The example search comes with a check that finds tables missing and is given a postal code.
    // SetUp passes no code, and the first test finds no search after it.
    EXPECT_EQ(Ask("SELECT name || ', ' || PostalRadius || ' um ' || PostalCode FROM vursearches WHERE IsActive"),
              "Beispiel Suchfilter, 25 km um 50667");
}

TEST_F(Schema, AColumnThatCannotBeAddedAsDeclaredHoldsUpNothing)
{
    // The offer goes in before its date column is dropped, so the column has to come back to a
    // table that already holds a row. The view takes the name of a table: SQLite can neither add
    // columns to it nor create the table beside it. The bike searches must get their column back
    // all the same.
    for (const char* sql : {
             "INSERT INTO vurdata (IntID, IsParked, marketplace, carlabel) VALUES ('a1', 1, 2, 'Golf')",
             "ALTER TABLE vurdata DROP date",
             "DROP TABLE vurdata_tumbril",
             "CREATE VIEW vurdata_tumbril AS SELECT 1 AS id",
             "ALTER TABLE vursearches_bike DROP DoAppNotify",
         })
        Run(sql);

    EXPECT_TRUE(db.CheckDBStructure("50667"));
    EXPECT_EQ(Ask("SELECT name FROM pragma_table_info('vursearches_bike') WHERE name = 'DoAppNotify'"), "DoAppNotify");
    EXPECT_EQ(Ask("SELECT count(*) FROM vursearches"), "0") << "No table was missing";
    const TDataEntry car = db.Offers.GetParkingEntries(sePKW)->value(0);
    EXPECT_EQ(car.CarLabel, "Golf");
    EXPECT_EQ(car.Date, QDateTime()) << "The column came without a day, as if empty";
    EXPECT_TRUE(db.Offers.AddOrUpdateEntry({.Type = sePKW, .IntID = "a2"}));
}

// The second handling opens the file without CheckDBStructure, so the dropped columns are still
// missing when it reads. Reading gives defaults and leaves the file alone; the first write to a
// table adds that table's columns.
TEST_F(Schema, AFileThatLacksColumnsIsReadWithoutThemAndAWriteAddsThemFirstAndKeepsEveryValue)
{
    TSearchEntry search{.Type = sePKW, .Name = "Golf", .IsActive = true};
    search.HasAllWheel = true;
    search.Country = "Österreich";
    search.ID = *db.Searches.AddSearchEntry(search);
    ASSERT_TRUE(db.Searches.AddSearchEntry({.Type = seBike, .Name = "Enduro"}));
    TDataEntry car{.Type = sePKW, .IntID = "a1", .CarLabel = "Golf", .Country = "AT", .IsParked = true};
    car.SEID = search.ID;
    car.ID = *db.Offers.AddDataEntry(car);
    for (const char* sql : {"ALTER TABLE vursearches DROP HasAllWheel", "ALTER TABLE vursearches DROP Country",
                            "ALTER TABLE vursearches DROP HighlightColor", "ALTER TABLE vursearches_bike DROP Country",
                            "ALTER TABLE vurdata DROP country", "ALTER TABLE vurdata DROP seid"})
        Run(sql);

    // A start whose upgrade failed goes on with such a file.
    TDBHandling old(db.DBPath, clock);
    const TSearchEntry oldSearch = old.Searches.GetSearchEntry(sePKW, search.ID)->value();
    EXPECT_EQ(std::tuple(oldSearch.Name, oldSearch.HasAllWheel, oldSearch.Country, oldSearch.HighlightColor),
              std::tuple("Golf", false, "Deutschland", 10996977));
    EXPECT_EQ(old.Searches.GetSearchEntries(seBike, false)->size(), 1);
    const TDataEntries parked = old.Offers.GetParkingEntries(sePKW).ValueOr({});
    ASSERT_EQ(parked.size(), 1);
    EXPECT_EQ(std::tuple(parked[0].CarLabel, parked[0].Country, parked[0].SEID), std::tuple("Golf", "", 0));
    // Without a stored SEID the offer counts as one with 0.
    EXPECT_EQ(old.Offers.GetParkingEntries(sePKW, 0)->size(), 1);

    // Starts from what was read, so the default colour 10996977 is written back with the other
    // changes. Polo never went through a read and keeps the 0 of a fresh entry.
    TSearchEntry changed = oldSearch;
    changed.Name = "Golf GTI";
    changed.HasAllWheel = true;
    changed.Country = "Österreich";
    EXPECT_TRUE(old.Searches.UpdateSearchEntry(changed));
    EXPECT_TRUE(old.Searches.AddSearchEntry({.Type = sePKW, .Name = "Polo"}));
    // Carries the first offer's ID along but has another IntID, and must become a row of its own.
    TDataEntry second = car;
    second.IntID = "a2";
    EXPECT_TRUE(old.Offers.AddOrUpdateEntry(second));

    const TSearchEntry stored = old.Searches.GetSearchEntry(sePKW, search.ID)->value();
    EXPECT_EQ(std::tuple(stored.Name, stored.HasAllWheel, stored.Country), std::tuple("Golf GTI", true, "Österreich"));
    EXPECT_EQ(Ask("SELECT name || HighlightColor FROM vursearches ORDER BY id"), "Golf GTI10996977 Polo0");
    // The first offer keeps its row with seid 0 and no country, which gives "a1" + "0" + "-". The
    // second gives "a21AT" if the search's id is 1. Without ifnull, one NULL would turn the whole
    // joined text into NULL.
    EXPECT_EQ(Ask("SELECT IntID || seid || ifnull(country, '-') FROM vurdata WHERE IsParked ORDER BY id"),
              QString("a10- a2%1AT").arg(search.ID));
    EXPECT_EQ(old.Offers.GetParkingEntries(sePKW)->size(), 2);
    // The bike searches were only read, so their column is still missing.
    EXPECT_EQ(Ask("SELECT count(*) FROM pragma_table_info('vursearches_bike') WHERE name = 'Country'"), "0");
}

TEST_F(Schema, AGarbageFileFailsEverywhereAndStays)
{
    // The bytes must not be empty: SQLite takes a file of length zero for a new database.
    const QByteArray garbage(4096, 'x');
    TDBHandling broken(folder.Write("broken.vdb", garbage), clock);
    EXPECT_FALSE(broken.OpenStatus());
    EXPECT_FALSE(broken.CheckDBStructure("50667"));
    EXPECT_FALSE(broken.Searches.GetSearchEntries(sePKW, false));
    EXPECT_FALSE(broken.Offers.GetParkingEntries(sePKW));
    EXPECT_FALSE(broken.Seen.EntryAlreadyExists("a1", sePKW));
    EXPECT_EQ(folder.Read("broken.vdb"), garbage);
}

TEST_F(Schema, ALockedOrReadOnlyFileIsAFailureNotAMissingRow)
{
    const int id = *db.Seen.AddIntID("a1", sePKW);
    // Runs once under a lock and once in read-only mode. Failed() tells a database error from an
    // update that merely found no row.
    const auto expectFailures = [&] {
        EXPECT_TRUE(db.Offers.UpdateDataEntryComment({.Type = sePKW, .ID = id}).Failed());
        EXPECT_FALSE(db.Seen.AddIntID("a2", sePKW));
        EXPECT_FALSE(db.Offers.AddOrUpdateEntry({.ID = id, .IntID = "a1"}));
        EXPECT_FALSE(db.Offers.DeleteOldData());
    };
    {
        // Makes a locked file fail at once instead of after a wait.
        Run("PRAGMA busy_timeout = 0");
        TDBHandling other(db.DBPath, clock);
        // The lock must end with this block, since the calls after it use the file through db
        // again.
        other.DB.Exec("BEGIN EXCLUSIVE");
        expectFailures();
    }
    const TWriteResult missing = db.Offers.UpdateDataEntryComment({.Type = sePKW, .ID = id + 1});
    EXPECT_FALSE(missing);
    EXPECT_FALSE(missing.Failed());

    Run("PRAGMA query_only = ON");
    expectFailures();
    // Neither the refused insert of a2 nor the refused clean-up has left a trace.
    EXPECT_EQ(Ask("SELECT IntID FROM vurdata WHERE NOT IsParked"), "a1");
}
