/*
 * Runs the single-instance lock, the data folder's permissions, plugin loading and branding
 * against real files in temporary folders. Each test builds its own TTempFolder, so no files pass
 * from one test to the next. The permission tests share one path: set loose modes with chmod, call
 * KeepToOwner, then compare both the returned TOpenToOthers and the modes on disk. An empty
 * TOpenToOthers means nothing has to be reported. Steps that need a file of another owner run only
 * as root, because chown demands it.
 */
#include "base/files.h"
#include "platform/branding.h"
#include "platform/plugin_handling.h"
#include "platform/single_instance.h"
#include "support/platform/fake_platform.h"
#include "support/testing.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

TEST(SingleInstance, ASecondStartIsTurnedAwayAndCanHandOver)
{
    const TTempFolder folder;
    // The second name alone has 120 characters, more than the 108 bytes a Unix socket address
    // holds on Linux, so the hand-over has to work whatever the length of the data folder's path.
    for (const QString& user : {folder.Path("short"), folder.Path(QString(120, u'x'))}) {
        const TFolders folders{"", user};
        ASSERT_TRUE(folders.CreateUserFolder());
        EXPECT_FALSE(QFile::permissions(user) & (QFile::ReadGroup | QFile::ReadOther));

        // Held by pointer so that it can be destroyed further down while the second instance lives
        // on.
        auto first = std::make_unique<TSingleInstance>(folders);
        ASSERT_TRUE(first->Acquire());
        QByteArrayList received;
        QObject::connect(first.get(), &TSingleInstance::StartedAgain, [&] { received << "again"; });
        QObject::connect(first.get(), &TSingleInstance::PayloadReceived,
                         [&](const QByteArray& payload) { received << payload; });

        TSingleInstance second(folders);
        EXPECT_FALSE(second.Acquire());
        // Send reports success for all three payloads, yet just "offer" is expected to come out of
        // PayloadReceived: neither the 5000 bytes nor the empty payload may show up in the list.
        for (const QByteArray& payload : {QByteArray(5000, 'x'), QByteArray(), QByteArray("offer")})
            EXPECT_TRUE(second.Send(payload));
        ASSERT_TRUE(WaitUntil([&] { return received.size() == 2; }));
        // The order in which the two signals arrive is not part of the contract, so the list is
        // sorted before it is compared.
        std::ranges::sort(received);
        EXPECT_EQ(received, QByteArrayList({"again", "offer"}));

        // Destroying the first instance gives up the lock, and the same object that was turned
        // away before can then acquire it.
        first.reset();
        EXPECT_TRUE(second.Acquire());
    }
}

TEST(Folders, ADataFolderThatCannotBeMadeSaysTheSystemsReason)
{
    const TTempFolder folder;
    // A plain file stands where a parent folder is needed, so the system answers ENOTDIR. Unlike a
    // missing permission, this stops root as well.
    folder.Write("file", "in the way");
    const TStatus created = TFolders{"", folder.Path("file/user")}.CreateUserFolder();
    ASSERT_FALSE(created);
    EXPECT_EQ(created.Error().Message, folder.Path("file/user") + ": " + qt_error_string(ENOTDIR));
}

TEST(SingleInstance, WhatACrashLeftOfTheLockKeepsNobodyOutButAgeFreesNoLiveOne)
{
    const TTempFolder folder;
    // Dates the lock file back by one day. Append mode opens it for writing without truncating, so
    // what the lock holds stays as it was.
    const auto age = [&] {
        QFile lock(folder.Path("instance.lock"));
        return lock.open(QIODevice::Append) &&
               lock.setFileTime(QDateTime::currentDateTime().addDays(-1), QFile::FileModificationTime);
    };
    // The last remains have the layout of a Qt lock file: process id, program name, host name.
    // Process 1 is running on any Linux system, so the id alone would make this lock look alive;
    // the host name is what differs.
    for (const char* remains : {"", "garbage", "1\nvur\nan-earlier-host-name\n"}) {
        folder.Write("instance.lock", remains);
        ASSERT_TRUE(age());
        // Goes out of scope at the end of each round and so releases the lock before the next
        // remains are written.
        TSingleInstance first(FoldersIn(folder));
        EXPECT_TRUE(first.Acquire()) << remains;
        // Now the lock belongs to a living instance. Looking a day old must not be enough to take
        // it away.
        ASSERT_TRUE(age());
        EXPECT_FALSE(TSingleInstance(FoldersIn(folder)).Acquire());
    }
}

TEST(Plugins, GetEveryOfferAndCannotBreakTheProgram)
{
    const TTempFolder folder;
    // Has the file name of a plugin but cannot be loaded. It lies at the top level, so both load
    // calls below meet it.
    folder.Write("broken.so", "no shared object");
    folder.Write("deeper/readme.txt", "");
    ASSERT_TRUE(QFile::copy(FoldersIn(folder).ProgramFile("test_plugins/libsample_plugin.so"),
                            folder.Path("deeper/sample.so")));

    TVURPluginHandling plugins;
    // Without recursion only the broken file is in reach, hence a count of 0. The recursive call
    // then finds the sample one level down and skips the text file beside it.
    plugins.LoadPluginsFromDirectoy(folder.Path(), false);
    EXPECT_EQ(plugins.GetLoadedCount(), 0);
    plugins.LoadPluginsFromDirectoy(folder.Path(), true);
    ASSERT_EQ(plugins.GetLoadedCount(), 1);

    plugins.ExecuteAllPlugins({.CarLabel = "VW Käfer", .Price = 900, .Phone = "4917"});
    // The sample plugin throws on a price of 0 before it stores the offer. The exception has to
    // end inside ExecuteAllPlugins, and the comment still shows the first offer.
    plugins.ExecuteAllPlugins({.CarLabel = "throws", .Price = 0});
    EXPECT_STREQ(plugins.Plugins()[0]->Comment(), "VW Käfer, 4917");
}

TEST(Branding, ReplacesBothNamesOnce)
{
    const TTempFolder folder;
    // With no branding.ini in the folder the built-in brand applies.
    EXPECT_TRUE(TBranding::Load({folder.Path()}).IsVUR());

    folder.Write("branding.ini", "[branding]\nshortname=Blitz\nlongname=Blitz by VUR Rido");
    // The long name starts with the short one, and the new long name contains the old short one.
    // Replacing the short name first, or going over the result again, would spoil the text, for
    // instance into "Blitz by Blitz".
    EXPECT_EQ(TBranding::Load({folder.Path()}).Apply("VUR Rido: VUR Rido - Professionelle Kelvora"),
              "Blitz: Blitz by VUR Rido");
}

/// The permissions of a file or folder itself, and of a link not those of what it leads to.
unsigned ModeOf(const QString& path)
{
    // These permissions include the set-group-ID bit, for which QFile::permissions has no flag.
    // The tests that expect 02775 and 02700 depend on it.
    return static_cast<unsigned>(std::filesystem::symlink_status(QFile(path).filesystemFileName()).permissions());
}

TEST(Folders, ADataFolderThatIsALinkIsKeptToTheOwnerWhereItLeads)
{
    const TTempFolder folder;
    const QString real = folder.Path("elsewhere/vurplus");
    ASSERT_TRUE(QDir().mkpath(real));
    const QString file = folder.Write("elsewhere/vurplus/config.ini", "[a]");
    ::chmod(QFile::encodeName(real), 0755);
    ::chmod(QFile::encodeName(file), 0644);
    const QString user = folder.Path("vurplus");
    // The data folder's path is itself the link, so the modes are expected to change at the folder
    // it leads to and on the file in there.
    ASSERT_TRUE(QFile::link(real, user));

    EXPECT_EQ(TFolders({"", user}).KeepToOwner(), TOpenToOthers());
    EXPECT_EQ(ModeOf(real), 0700U);
    EXPECT_EQ(ModeOf(file), 0600U);

    // A link that leads to nothing, or to another's folder, is named.
    ASSERT_TRUE(QFile::link(folder.Path("nothing"), folder.Path("broken")));
    // The report names the link, not the missing target.
    EXPECT_EQ(TFolders({"", folder.Path("broken")}).KeepToOwner().Unchanged, QStringList{folder.Path("broken")});
    if (::geteuid() == 0) {
        ::chmod(QFile::encodeName(real), 0755);
        ASSERT_EQ(::chown(QFile::encodeName(real), 65534, 65534), 0);
        // Root could change this folder's mode all the same, so the 0755 that stays shows that the
        // owner decides, not a failing chmod.
        EXPECT_EQ(TFolders({"", user}).KeepToOwner().Unchanged, QStringList{user});
        EXPECT_EQ(ModeOf(real), 0755U);
    }
}

TEST(Folders, WhereTheDataFolderLeadsToAFolderSharedWithOthersOnlyTheProgramsOwnThereIsKeptToTheOwner)
{
    const TTempFolder folder;
    const auto setMode = [](const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path), mode), 0); };
    ASSERT_TRUE(QDir().mkpath(folder.Path("office/Angebote")));
    const QStringList others = {folder.Write("office/Angebote/kunde.docx", "theirs"),
                                folder.Write("office/liste.ods", "his"), folder.Path("office/Angebote"),
                                folder.Path("office")};
    const QStringList programs = {folder.Write("office/config.ini", "[a]"), folder.Write("office/vur.vdb", "ours"),
                                  folder.Write("office/backup/backup.vdb", "ours"), folder.Path("office/backup")};
    // Modes are set once everything exists, so neither the umask nor a mode inherited at creation
    // plays a part. Folders also get the set-group-ID bit, with which new files take over the
    // folder's group.
    for (const QString& path : others + programs)
        setMode(path, QFileInfo(path).isDir() ? 02775 : 0664);
    const QString user = folder.Path("vurplus");
    ASSERT_TRUE(QFile::link(folder.Path("office"), user));

    // Files of others in the folder make it count as shared. It is reported under the link's path,
    // not as "office".
    EXPECT_EQ(TFolders({"", user}).KeepToOwner(), TOpenToOthers{.Shared = {user}});
    for (const QString& path : others)
        EXPECT_EQ(ModeOf(path), QFileInfo(path).isDir() ? 02775U : 0664U) << path.toStdString();
    // Only the rights of group and others go: 02775 becomes 02700 and 0664 becomes 0600, so the
    // set-group-ID bit survives.
    for (const QString& path : programs)
        EXPECT_EQ(ModeOf(path), QFileInfo(path).isDir() ? 02700U : 0600U) << path.toStdString();
}

TEST(Folders, AFolderOfTheProgramsThatIsALinkIsKeptToTheOwnerWhereItLeadsAndAnotherOfHisIsLeftAlone)
{
    const TTempFolder folder;
    const QString user = folder.Path("data");
    ASSERT_TRUE(QDir().mkpath(user));
    const QString backup = folder.Write("disk/backup/backup.vdb", "a backup");
    const QString mine = folder.Write("disk/mine/letter.txt", "the dealer's");
    for (const QString& path : {backup, mine}) {
        ::chmod(QFile::encodeName(QFileInfo(path).path()), 0755);
        ::chmod(QFile::encodeName(path), 0644);
    }
    ASSERT_TRUE(QFile::link(QFileInfo(backup).path(), user + "/backup"));
    // Same kind of link and same starting modes as "backup", but not a name of the program's. It
    // is neither followed nor reported.
    ASSERT_TRUE(QFile::link(QFileInfo(mine).path(), user + "/Meine Briefe"));

    const TFolders folders{"", user};
    EXPECT_EQ(folders.KeepToOwner(), TOpenToOthers());
    EXPECT_EQ(ModeOf(QFileInfo(backup).path()), 0700U);
    EXPECT_EQ(ModeOf(backup), 0600U);
    EXPECT_EQ(ModeOf(QFileInfo(mine).path()), 0755U);
    EXPECT_EQ(ModeOf(mine), 0644U);

    // One that leads to nothing, or to another's folder, is named.
    ASSERT_TRUE(QFile::remove(user + "/backup"));
    ASSERT_TRUE(QFile::link(folder.Path("nothing"), user + "/backup"));
    EXPECT_EQ(folders.KeepToOwner().Unchanged, QStringList{user + "/backup"});
    if (::geteuid() == 0) {
        // QFile::remove takes away the link, not what it leads to, so the backup folder is still
        // there to be linked again.
        ASSERT_TRUE(QFile::remove(user + "/backup"));
        ASSERT_TRUE(QFile::link(QFileInfo(backup).path(), user + "/backup"));
        ::chmod(QFile::encodeName(QFileInfo(backup).path()), 0755);
        ASSERT_EQ(::chown(QFile::encodeName(QFileInfo(backup).path()), 65534, 65534), 0);
        EXPECT_EQ(folders.KeepToOwner().Unchanged, QStringList{user + "/backup"});
        EXPECT_EQ(ModeOf(QFileInfo(backup).path()), 0755U);
    }
}

TEST(Folders, WhereAFolderOfTheProgramsLeadsToAFolderSharedWithOthersOnlyItsOwnFilesAreKeptToTheOwner)
{
    const TTempFolder folder;
    const QString user = folder.Path("data");
    ASSERT_TRUE(QDir().mkpath(user));
    const auto setMode = [](const QString& path, mode_t mode) { ASSERT_EQ(::chmod(QFile::encodeName(path), mode), 0); };
    // The office's folders, which the dealer shares with his colleagues, with their files beside the program's.
    QStringList colleagues;
    QStringList programs;
    for (const QString office : {"office/sicherung", "office/temp"}) {
        ASSERT_TRUE(QDir().mkpath(folder.Path(office + "/Angebote")));
        // Adds four paths a round, in this order: the document, the list, the subfolder, the
        // folder itself. Indexes 0 to 2 therefore lie in office/sicherung, and the removal further
        // down relies on that.
        colleagues << folder.Write(office + "/Angebote/kunde.docx", "theirs") << folder.Write(office + "/liste.ods", "")
                   << folder.Path(office + "/Angebote") << folder.Path(office);
    }
    for (const char* own : {"backup.vdb", "backup2.vdb-journal", "rotation.plan", "unusable-2026/backup.vdb"})
        programs << folder.Write(QString("office/sicherung/") + own, "ours");
    programs << folder.Write("office/temp/browser/Default/Cookies", "ours") << folder.Path("office/temp/browser");
    for (const QString& path : colleagues + programs)
        setMode(path, QFileInfo(path).isDir() ? 02775 : 0664);
    ASSERT_TRUE(QFile::link(folder.Path("office/sicherung"), user + "/backup"));
    ASSERT_TRUE(QFile::link(folder.Path("office/temp"), user + "/temp"));
    // The program's own files that are links, and one of the dealer's.
    const QString settings = folder.Write("synced/config.ini", "[a]");
    const QString key = folder.Write("synced/secret.key", "key");
    const QString letter = folder.Write("synced/Preisliste.pdf", "his");
    for (const QString& path : {settings, key, letter})
        setMode(path, 0644);
    // The three links lie side by side and lead to files of the same mode, so their names make the
    // difference: config.ini and secret.key are closed at their targets, while Preisliste.pdf
    // stays at 0644.
    for (const QString& path : {settings, key, letter})
        ASSERT_TRUE(QFile::link(path, user + u'/' + QFileInfo(path).fileName()));

    const TFolders folders{"", user};
    // Both linked folders are shared and named by their links. The open Preisliste.pdf does not
    // appear.
    const TOpenToOthers open{.Shared = {user + "/backup", user + "/temp"}};
    EXPECT_EQ(folders.KeepToOwner(), open);
    for (const QString& path : colleagues)
        EXPECT_EQ(ModeOf(path), QFileInfo(path).isDir() ? 02775U : 0664U) << path.toStdString();
    for (const QString& path : programs)
        EXPECT_EQ(ModeOf(path), QFileInfo(path).isDir() ? 02700U : 0600U) << path.toStdString();
    EXPECT_EQ(ModeOf(settings), 0600U);
    EXPECT_EQ(ModeOf(key), 0600U);
    EXPECT_EQ(ModeOf(letter), 0644U);

    // What stays open is said once while it does.
    EXPECT_EQ(folders.NotSaidBefore(folders.KeepToOwner()), open);
    // NotSaidBefore remembers what it has passed on. Both folders are still shared, but a second
    // report would repeat the first.
    EXPECT_EQ(folders.NotSaidBefore(folders.KeepToOwner()), TOpenToOthers());
    // Removes all that is the colleagues' in office/sicherung. The folder is then closed as a
    // whole, and office/temp, still shared, has been reported already.
    ASSERT_TRUE(QFile::remove(colleagues.first()));
    ASSERT_TRUE(QFile::remove(colleagues.at(1)));
    ASSERT_TRUE(QDir(colleagues.at(2)).removeRecursively());
    EXPECT_EQ(folders.NotSaidBefore(folders.KeepToOwner()), TOpenToOthers())
        << "The backups' folder is the program's now";
    EXPECT_EQ(ModeOf(folder.Path("office/sicherung")), 02700U);
    // The folder is at 02700 by now, so a foreign file in it no longer means that others can get
    // in.
    folder.Write("office/sicherung/liste.ods", "theirs again");
    EXPECT_EQ(folders.NotSaidBefore(folders.KeepToOwner()), TOpenToOthers())
        << "The backups' folder is the dealer's only, and so need not be said";

    // A file of the program's that leads to another's is named.
    if (::geteuid() == 0) {
        // The earlier calls closed the key's file, so it is opened again before it changes hands.
        setMode(key, 0644);
        ASSERT_EQ(::chown(QFile::encodeName(key), 65534, 65534), 0);
        EXPECT_EQ(folders.NotSaidBefore(folders.KeepToOwner()), TOpenToOthers{.Unchanged = {user + "/secret.key"}});
        EXPECT_EQ(ModeOf(key), 0644U);
    }
}

TEST(Folders, TheUsersOwnDataFolderAndAllThatIsMadeInItAreTheUsersOnly)
{
    const TTempFolder folder;
    const QString user = folder.Path("data");
    const QString outside = folder.Write("outside", "not ours to change");
    const auto mode = [](const QString& path) {
        return static_cast<unsigned>(std::filesystem::symlink_status(QFile(path).filesystemFileName()).permissions());
    };
    ASSERT_TRUE(QDir().mkpath(user + "/saved"));
    const QString file = folder.Write("data/saved/1.dat", "list");
    for (const QString& path : {user, user + "/saved"})
        ::chmod(QFile::encodeName(path), 0755);
    ::chmod(QFile::encodeName(file), 0644);
    ::chmod(QFile::encodeName(outside), 0644);
    // A link inside the data folder to a file outside it. Following it would change the mode of a
    // file that is not the program's.
    ASSERT_TRUE(QFile::link(outside, user + "/link"));

    const TFolders folders{"", user};
    EXPECT_EQ(folders.KeepToOwner(), TOpenToOthers());
    EXPECT_EQ(mode(user), 0700U);
    EXPECT_EQ(mode(user + "/saved"), 0700U);
    EXPECT_EQ(mode(file), 0600U);
    EXPECT_EQ(mode(outside), 0644U);
    // The test does not make this folder itself, yet it has to be as closed as those it made.
    EXPECT_EQ(mode(folders.GetVURStatDir()), 0700U);
    ASSERT_TRUE(WriteFile(folders.UserFile("new.ini"), "[a]"));
    EXPECT_EQ(mode(folders.UserFile("new.ini")), 0600U);

    // Only the administrator can give a file away, and so play a file or a folder that is somebody else's.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(file), 65534, 65534), 0);
        ::chmod(QFile::encodeName(file), 0644);
        // Within a data folder of the user's own, a foreign file is named by itself.
        EXPECT_EQ(folders.KeepToOwner().Unchanged, QStringList{file});
        ASSERT_EQ(::chown(QFile::encodeName(user), 65534, 65534), 0);
        // Once the data folder itself is another's, it alone is named, although the file inside is
        // still foreign too.
        EXPECT_EQ(folders.KeepToOwner().Unchanged, QStringList{user});
    }
}
