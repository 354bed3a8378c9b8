#include "base/lite_db.h"
#include "db/db_backup.h"
#include "support/testing.h"

#include <QDir>

class Backup : public testing::Test
{
protected:
    void SetVersion(int version)
    {
        TLiteDB db(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16);
        db.Exec("CREATE TABLE IF NOT EXISTS t (id INTEGER PRIMARY KEY, version)");
        ASSERT_TRUE(db.Query("REPLACE INTO t VALUES (1, ?)", {version}));
    }

    /// Every file of a folder with the version it holds.
    QString Files(const QString& subfolder = ".") const
    {
        QStringList files;
        for (const QFileInfo& file : QDir(folder.Path(subfolder)).entryInfoList(QDir::Files, QDir::Name)) {
            TLiteDB db(file.filePath(), TLiteDB::TOpenMode::ReadOnly);
            files << file.fileName() + '=' + db.GetResult("SELECT version FROM t").FieldAsString(0);
        }
        return files.join(u' ');
    }

    TTempFolder folder;
    TDBBackup backup{folder.Path("vur.vdb"), folder.Path("backup")};
};

TEST_F(Backup, TwoGenerationsRotateOnlyAfterSuccess)
{
    int version = 0;
    for (const char* files : {"backup.vdb=1", "backup.vdb=1 backup2.vdb=2", "backup.vdb=2 backup2.vdb=3"}) {
        SetVersion(++version);
        ASSERT_TRUE(backup.MakeDBBackup());
        EXPECT_EQ(Files("backup"), files);
    }
    folder.Write("vur.vdb", QByteArray(4096, 'x'));
    EXPECT_FALSE(backup.MakeDBBackup());
    EXPECT_EQ(Files("backup"), "backup.vdb=2 backup2.vdb=3");
}

TEST_F(Backup, ARestoreTakesTheOlderOneAndKeepsEveryReplacedFile)
{
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    for (const int version : {3, 4, 5}) {
        SetVersion(version);
        ASSERT_TRUE(backup.RestoreVURBackUpFile());
    }
    EXPECT_EQ(Files(), "vur.old=5 vur.old.1=3 vur.old.2=4 vur.vdb=1");

    folder.Write("vur.vdb-journal", "journal");
    ASSERT_TRUE(backup.RestoreVURBackUpFile());
    EXPECT_EQ(folder.Read("vur.old-journal"), "journal");
    EXPECT_FALSE(QFile::exists(folder.Path("vur.vdb-journal")));
}

TEST_F(Backup, OnlyAnEmptyFileBesideABackupIsLostAndTheNewestOneCanTakeItsPlace)
{
    EXPECT_FALSE(backup.IsDatabaseLost()) << "No file yet";
    folder.Write("vur.vdb", "");
    EXPECT_FALSE(backup.IsDatabaseLost()) << "No backup yet";
    for (const int version : {1, 2}) {
        SetVersion(version);
        ASSERT_TRUE(backup.MakeDBBackup());
    }
    EXPECT_FALSE(backup.IsDatabaseLost());

    folder.Write("vur.vdb", "");
    EXPECT_TRUE(backup.IsDatabaseLost());
    folder.Write("vur.vdb-journal", "journal");
    EXPECT_FALSE(backup.IsDatabaseLost()) << "The journal gives the content back";
    QFile::remove(folder.Path("vur.vdb-journal"));
    ASSERT_TRUE(backup.RestoreVURBackUpFile(backup.GetNewestVURBackupFile()));
    EXPECT_EQ(Files(), "vur.old= vur.vdb=2");
}

TEST_F(Backup, AFailedRestoreChangesNothing)
{
    SetVersion(1);
    EXPECT_FALSE(backup.HasBackup());
    EXPECT_FALSE(backup.RestoreVURBackUpFile());
    folder.Write("backup/backup.vdb", QByteArray(4096, 'x'));
    EXPECT_FALSE(backup.RestoreVURBackUpFile());
    EXPECT_EQ(Files(), "vur.vdb=1");
}

TEST(RestoreSwitch, TakesEitherPrefixAndAnyCase)
{
    EXPECT_TRUE(HasRestoreSwitch({"vur", "-restoredb"}));
    EXPECT_TRUE(HasRestoreSwitch({"vur", "/RESTOREDB"}));
    EXPECT_FALSE(HasRestoreSwitch({"vur", "restoredb"}));
}
