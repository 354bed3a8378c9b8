#pragma once

#include "base/files.h"
#include "base/result.h"

#include <sys/types.h>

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
    /// the folder is the user's own, and its `OwnFolders` where they lead when they are links. Answers what others may
    /// still read, because it is not the user's or would not change.
    QStringList KeepToOwner() const;

    /// The folders that the program makes in the data folder, by their names there. Where one is a link, what it leads
    /// to is the program's all the same.
    static QStringList OwnFolders();

    QString ProgramFile(const QString& name) const { return Program + u'/' + name; }
    QString UserFile(const QString& name) const { return User + u'/' + name; }

    QString GetVURDBFile() const { return UserFile("vur.vdb"); }

    // These make their folder when it is missing.
    QString GetVURBackupDir() const { return UserFolder("backup"); }
    QString GetVURCacheDir() const { return UserFolder("cache"); }
    QString GetVURStatDir() const { return UserFolder("stat"); }
    QString GetVURTempDir() const { return UserFolder("temp"); }
    QString GetVURVehiclesDir() const { return UserFolder("saved"); }

private:
    QString UserFolder(const QString& name) const;
};
