#pragma once

#include "base/files.h"
#include "base/lite_db.h"
#include "db/db_backup.h"
#include "support/file_steps/file_steps.h"
#include "support/testing.h"

#include <QDir>

/// What another program leaves that put the file in write-ahead mode and ended without a checkpoint: the file holds
/// the version before, its log the last one.
inline void LeaveAWriteAheadLog(const TTempFolder& folder, int before, int last)
{
    const TTempFolder other;
    {
        TLiteDB db(other.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16);
        for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
                                "CREATE TABLE vursearches (id INTEGER PRIMARY KEY, version)"})
            ASSERT_GE(db.Exec(sql), 0) << db.LastError();
        ASSERT_TRUE(db.Query("INSERT INTO vursearches VALUES (1, ?)", {before}));
        ASSERT_GE(db.Exec("PRAGMA wal_checkpoint(TRUNCATE)"), 0);
        ASSERT_TRUE(db.Query("UPDATE vursearches SET version = ?", {last}));
        for (const char* name : {"vur.vdb", "vur.vdb-wal", "vur.vdb-shm"})
            folder.Write(name, other.Read(name));
    }
}

/// The same in place of a backup of the folder.
inline void LeaveAWriteAheadLogAt(const TTempFolder& folder, const QString& backup, int last)
{
    const TTempFolder other;
    ASSERT_NO_FATAL_FAILURE(LeaveAWriteAheadLog(other, 5, last));
    for (const QString& part : FilesOfDatabase("vur.vdb")) {
        if (QFile::exists(other.Path(part)))
            folder.Write(QString(part).replace("vur.vdb", backup), other.Read(part));
    }
}

/// None of them, each of them and each pair of them.
inline QList<QStringList> EachAndEachPair(const QStringList& files)
{
    QList<QStringList> sets{{}};
    for (qsizetype first = 0; first < files.size(); ++first) {
        sets.push_back({files[first]});
        for (qsizetype second = first + 1; second < files.size(); ++second)
            sets.push_back({files[first], files[second]});
    }
    return sets;
}

/// Gives a backup another date, as a copy of the dealer's or a rotation that failed may leave it.
inline void SetWritten(const QString& file, const QDateTime& written)
{
    QFile backupFile(file);
    ASSERT_TRUE(backupFile.open(QIODevice::ReadWrite) && backupFile.setFileTime(written, QFile::FileModificationTime));
}

class Backup : public testing::Test
{
protected:
    /// A database whose one saved search holds the version.
    void SetVersion(int version)
    {
        TLiteDB db(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16);
        db.Exec("CREATE TABLE IF NOT EXISTS vursearches (id INTEGER PRIMARY KEY, version)");
        ASSERT_TRUE(db.Query("REPLACE INTO vursearches VALUES (1, ?)", {version}));
    }

    /// A database whose searches fill several pages, the last of which is overwritten.
    void DamageAPageOfTheSearches()
    {
        SetVersion(9);
        {
            TLiteDB db(folder.Path("vur.vdb"), TLiteDB::TOpenMode::CreateUTF16);
            ASSERT_GE(db.Exec("WITH RECURSIVE n(i) AS (SELECT 2 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
                              "INSERT INTO vursearches SELECT i, zeroblob(1000) FROM n"),
                      0)
                << db.LastError();
        }
        QFile file(folder.Path("vur.vdb"));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(file.size() - 4096));
        file.write(QByteArray(4096, '\x7f'));
    }

    QString Version(const QString& file) const
    {
        TLiteDB db(folder.Path(file), TLiteDB::TOpenMode::ReadOnly);
        return db.GetResult("SELECT version FROM vursearches").FieldAsString(0);
    }

    void RemoveDatabase() const
    {
        for (const QString& name : QDir(folder.Path()).entryList({"vur.*"}, QDir::Files))
            QFile::remove(folder.Path(name));
    }

    /// Every file of a folder with the version it holds.
    QString Files(const QString& subfolder = ".") const
    {
        QStringList files;
        for (const QFileInfo& file : QDir(folder.Path(subfolder)).entryInfoList(QDir::Files, QDir::Name)) {
            TLiteDB db(file.filePath(), TLiteDB::TOpenMode::ReadOnly);
            files << file.fileName() + '=' + db.GetResult("SELECT version FROM vursearches").FieldAsString(0);
        }
        return files.join(u' ');
    }

    /// Which backups another program left with a write-ahead log, and what each reads then.
    struct TLogs
    {
        bool Older;
        bool Newer;
        std::pair<QString, QString> Versions;
    };
    static inline const TLogs Layouts[] = {
        {false, false, {"1", "2"}},
        {true, true, {"7", "8"}},
        {true, false, {"7", "2"}},
        {false, true, {"1", "8"}},
    };

    static std::string Trace(const TLogs& logs, int step)
    {
        return QString("logs %1 %2, step %3").arg(logs.Older).arg(logs.Newer).arg(step).toStdString();
    }

    /// Backups of versions 1 and 2, and nothing else in their folder.
    void MakeFreshBackups()
    {
        QDir(folder.Path("backup")).removeRecursively();
        for (const int version : {1, 2}) {
            SetVersion(version);
            ASSERT_TRUE(backup.MakeDBBackup());
        }
    }

    /// The backups of versions 1 and 2 with those logs, told apart by their dates, and the file at version 3.
    void MakeBackups(const TLogs& logs)
    {
        ASSERT_NO_FATAL_FAILURE(MakeFreshBackups());
        for (const auto& [name, hasLog, last] :
             {std::tuple("backup.vdb", logs.Older, 7), {"backup2.vdb", logs.Newer, 8}}) {
            if (hasLog) {
                ASSERT_NO_FATAL_FAILURE(LeaveAWriteAheadLogAt(folder, QString("backup/") + name, last));
            }
        }
        SetWritten(folder.Path("backup/backup.vdb"), QDateTime::currentDateTime().addSecs(-120));
        SetWritten(folder.Path("backup/backup2.vdb"), QDateTime::currentDateTime().addSecs(-60));
        ASSERT_EQ(Backups(), logs.Versions);
        SetVersion(3);
    }

    std::pair<QString, QString> Backups() const
    {
        return std::pair(Version("backup/backup.vdb"), Version("backup/backup2.vdb"));
    }

    TTempFolder folder;
    TDBBackup backup{folder.Path("vur.vdb"), folder.Path("backup")};
};
