/*
 * Opens the three lookup classes on missing, damaged and altered copies of their files, and runs
 * the generator on faulty lists. A temporary folder takes the place of the program folder: the
 * shipped bytes are written to its data folder, changed by SQL or cut short, and then read through
 * Open. Errors are judged by the file, table or line that their message names.
 */
#include "base/files.h"
#include "base/lite_db.h"
#include "lookup/convert_handling.h"
#include "lookup/db_searches_handling.h"
#include "lookup/geo_handling.h"
#include "support/testing.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace {

// Success gives an empty string, which contains no file name, so the checks below fail on it as
// well. The instances share one signature and so fit into a table of function pointers.
template <class TLookup>
QString OpenError(const QString& programFolder)
{
    const TResult<TLookup> opened = TLookup::Open(programFolder);
    return opened ? QString() : opened.Error().Message;
}

class LookupFiles : public testing::Test
{
protected:
    static QByteArray Shipped(const QString& file)
    {
        return *ReadFile(QCoreApplication::applicationDirPath() + "/data/" + file);
    }

    QString PathOf(const QString& file) const { return folder.Path("data/" + file); }

    // Writing the shipped bytes first undoes what an earlier call or test step did to the file.
    // The ASSERT macros need a function that returns void, and a failure here ends this helper,
    // not the test that called it.
    void CopyAndAlter(const QString& file, const QString& sql) const
    {
        ASSERT_TRUE(WriteFile(PathOf(file), Shipped(file)));
        ASSERT_GE(TLiteDB(PathOf(file), TLiteDB::TOpenMode::CreateUTF16).Exec(sql), 0);
    }

    TTempFolder folder;
};

} // namespace

TEST_F(LookupFiles, AMissingOrDamagedFileIsAnErrorThatNamesIt)
{
    const std::tuple<QString, QString, QString (*)(const QString&)> files[] = {
        {"vurdata.db", "bike_manufacturers", OpenError<TDBSearchesHandling>},
        {"vurc.vdb", "gearingtype", OpenError<TConvertHandling>},
        {"geo.vdb", "geodata", OpenError<TGeoHandling>},
    };
    for (const auto& [file, table, openError] : files) {
        SCOPED_TRACE(file);
        EXPECT_TRUE(openError(folder.Path()).contains(file));
        // The folder is still empty at this point, so this shows that a failed Open leaves no new
        // file behind.
        EXPECT_FALSE(QFile::exists(PathOf(file)));

        const QByteArray whole = Shipped(file);
        // The half that is padded with zero bytes has the full length and an intact beginning, so
        // neither of these gives the damage away.
        const QByteArray half = whole.first(whole.size() / 2);
        for (const QByteArray& content :
             {QByteArray(), QByteArray("no database"), half, half.leftJustified(whole.size(), '\0')}) {
            ASSERT_TRUE(WriteFile(PathOf(file), content));
            EXPECT_TRUE(openError(folder.Path()).contains(file)) << content.size();
        }
        // The file itself can be read here, so the message has to name the table that is gone or
        // has no rows.
        for (const char* damage : {"DROP TABLE ", "DELETE FROM "}) {
            CopyAndAlter(file, damage + table);
            EXPECT_TRUE(openError(folder.Path()).contains(table)) << damage;
        }
    }
}

TEST_F(LookupFiles, TheInventorySearchFollowsTheMarksOfTheModels)
{
    // H1 is marked with 1 and H2 with NULL, and both vanish from the list once the last argument
    // is true. H3 keeps its shipped mark and stays.
    CopyAndAlter("vurdata.db",
                 "UPDATE pkw_models SET custval1 = iif(name = 'H1', '1', NULL) WHERE name IN ('H1', 'H2')");
    const TDBSearchesHandling lists = *TDBSearchesHandling::Open(folder.Path());
    EXPECT_EQ(lists.ReadModelsFromLabel("Hummer", sePKW, false).join(';'), "Alle;H1;H2;H3");
    EXPECT_EQ(lists.ReadModelsFromLabel("Hummer", sePKW, true).join(';'), "Alle;H3");
}

TEST_F(LookupFiles, IdsComeFromTheFileAsItIs)
{
    // The mark 2 makes the last argument of ModelToID return the name 500.0 in place of the id
    // 500. Mazda 3 needs no such mark, because its id is an expression.
    CopyAndAlter("vurdata.db", "UPDATE pkw_models SET custval1 = '2' WHERE name = '500.0'");
    ASSERT_GE(TLiteDB(PathOf("vurdata.db"), TLiteDB::TOpenMode::CreateUTF16)
                  .Exec("UPDATE emissionclass SET value = '4.0' WHERE name = 'Euro 4'"),
              0);
    const TDBSearchesHandling lists = *TDBSearchesHandling::Open(folder.Path());
    EXPECT_EQ(lists.ModelToID("Abarth", "500.0", sePKW), "500");
    EXPECT_EQ(lists.ModelToID("Abarth", "500.0", sePKW, true), "500.0");
    EXPECT_EQ(lists.ModelToID("Mazda", "3", sePKW, true), "3");
    EXPECT_EQ(lists.EmissionClassToID("Euro 4"), "4");
    EXPECT_EQ(lists.EmissionClassToID("Euro 6"), "6");
}

TEST_F(LookupFiles, TheGeneratorStopsAtAFaultyLine)
{
    const std::pair<QByteArray, QByteArray> cases[] = {
        {"[color]\nRot = 8\n\nRot = 9\n", "lists.txt:4: Rot is given twice"},
        {"[color]\n[color]\n", "lists.txt:2: color is given twice"},
        {"Rot = 8\n", "lists.txt:1:"},
        {"[color\n", "lists.txt:1:"},
        {"[color]\nRot;Blau\n", "lists.txt:2:"},
        {"[color]\nGr\xFCn\n", "lists.txt:2: not UTF-8"},
    };
    for (const auto& [content, message] : cases) {
        ASSERT_TRUE(WriteFile(PathOf("lists.txt"), content));
        QProcess generator;
        generator.start(LOOKUPGEN, {PathOf(""), folder.Path(), folder.Path("rows.cpp")});
        ASSERT_TRUE(generator.waitForFinished());
        EXPECT_EQ(generator.exitCode(), 1);
        EXPECT_TRUE(generator.readAllStandardError().contains(message)) << message.constData();
    }
}
