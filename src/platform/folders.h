#pragma once

#include "base/files.h"
#include "base/result.h"

#include <sys/types.h>

/// What others may still use of the program's files, once they were made its user's only.
struct TOpenToOthers
{
    /// What could not be made the user's only, as it is not the user's or would not change.
    QStringList Unchanged;
    /// The program's folders that lead to folders that hold others' files too, which are left open to them.
    QStringList Shared;

    bool IsEmpty() const { return Unchanged.isEmpty() && Shared.isEmpty(); }
    bool operator==(const TOpenToOthers&) const = default;
};

/// Where the program's files are. A plain value that any thread may use.
struct TFolders
{
    /// The folder of the program file, with lang/, data/ and plugins/. Only read.
    QString Program;
    /// The user data folder.
    QString User;
    /// For what the dealer saves where he chooses: the permissions that the desktop gives a new file and folder. Once
    /// `KeepToOwner` has run, all else that the program makes is its user's only.
    TFileAccess DealersFiles;

    /// The folders of the running program and the logged-on user. VUR_DATA_FOLDER names another data folder.
    static TFolders OfThisRun();

    /// The umask that the program was started with, which what it starts for the dealer runs with, even once
    /// `KeepToOwner` has made the process's own stricter.
    static mode_t DesktopUmask();

    /// Makes the user data folder if need be, for its owner only.
    TStatus CreateUserFolder() const;

    /// From now on, the files and folders that the program makes are its user's only, but for those written with
    /// `DealersFiles` and those of the programs that `IDesktop` starts. So are the user data folder and all in it when
    /// the folder is the user's own, and where the data folder or the program's own files and folders in it are links,
    /// the program's own where they lead (`IsOwnFile`): a folder that holds others' files too is left open to them.
    /// Answers what others may still use.
    TOpenToOthers KeepToOwner() const;
    /// Of what `KeepToOwner` answered, what the start before did not answer, which it remembers: what stays open is
    /// said once while it does, not at every start.
    TOpenToOthers NotSaidBefore(const TOpenToOthers& open) const;

    /// The folders that the program makes in the data folder, by their names there. Where one is a link, what it leads
    /// to holds the program's own files, and may hold others.
    static QStringList OwnFolders();
    /// Whether a file or folder of that name in the program's folder of that name, or directly in the data folder for
    /// none, is one that the program makes: a folder of its own is the program's with all in it.
    static bool IsOwnFile(const QString& folder, const QString& name);

    QString ProgramFile(const QString& name) const { return Program + u'/' + name; }
    QString UserFile(const QString& name) const { return User + u'/' + name; }

    QString GetVURDBFile() const { return UserFile("vur.vdb"); }

    // These make their folder when it is missing.
    QString GetVURBackupDir() const { return UserFolder(TOwnFolder::Backup); }
    QString GetVURCacheDir() const { return UserFolder(TOwnFolder::Cache); }
    QString GetVURStatDir() const { return UserFolder(TOwnFolder::Stat); }
    QString GetVURTempDir() const { return UserFolder(TOwnFolder::Temp); }
    QString GetVURVehiclesDir() const { return UserFolder(TOwnFolder::Vehicles); }

private:
    enum class TOwnFolder { Backup, Cache, Stat, Temp, Vehicles };
    QString UserFolder(TOwnFolder folder) const;
};
