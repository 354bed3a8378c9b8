/*
 * Checks that a file is saved whole or not at all, and that a start clears away what killed saves
 * left without touching the user's own files. A save writes under a name of its own beside the
 * target, with a mark and six characters at the end, and then takes the target's place. The tests
 * cut saves off between these steps, fill the disk or watch each step, and then compare the
 * folders with a snapshot. Names that nearly carry the mark, very long names and links are tried
 * as well.
 */
#include "base/files.h"

#include "support/file_steps/file_steps.h"
#include "support/temp_folder.h"
#include "support/testing.h"

#include <QDirIterator>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace {

/// Every file that the program saves in its data folder, as the start finds it.
const QStringList SavedFiles = {
    "config.ini",
    "server.ini",
    "component.dat",
    "secret.key",
    "vurremotedial.dat",
    "verinfo",
    "statchksm.dat",
    "saved/1.dat",
    "saved/1.dat.new",
    "backup/rotation.plan",
    "stat/1.dat",
    "temp/mail/Expose_123.pdf",
    "cache/1/2/3/4/5/12345.dat",
};

/// What a dealer may name his own copies of them, also with a mark like the program's typed by hand.
const QStringList DealersSuffixes = {".241230",
                                     ".Backup",
                                     ".Kopie1",
                                     ".backup",
                                     ".tmp",
                                     ".alt",
                                     ".orig~",
                                     ".vur-unfinished-",
                                     ".vur-unfinished-abcde",
                                     ".vur-unfinished-abcdefg",
                                     ".vur-unfinished-abc-ef",
                                     ".VUR-UNFINISHED-abcdef"};

/// Every file and folder below the folder, by its path there, with the content of the files.
QMap<QString, QByteArray> Contents(const TTempFolder& folder)
{
    // Folders get a fixed text as content, which also tells them from files when two snapshots are
    // compared. Linked folders are listed but not entered, so a link that disappears shows up as a
    // missing entry.
    QMap<QString, QByteArray> contents;
    for (QDirIterator entries(folder.Path(), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                              QDirIterator::Subdirectories);
         entries.hasNext();) {
        const QString name = QDir(folder.Path()).relativeFilePath(entries.next());
        contents[name] = QFileInfo(folder.Path(name)).isDir() ? "a folder" : folder.Read(name);
    }
    return contents;
}

} // namespace

TEST(Files, AStartRemovesWhatKilledSavesLeftBesideEveryFileAndNoCopyOfTheDealers)
{
    const TTempFolder folder;
    for (const QString& name : SavedFiles) {
        ASSERT_TRUE(WriteFile(folder.Path(name), "sound " + name.toUtf8()));
        for (const QString& suffix : DealersSuffixes)
            folder.Write(name + suffix, "the dealer's copy");
    }
    // Folders of his own so named, and links to his folders elsewhere, one of them with the program's mark.
    const TTempFolder elsewhere;
    // Carries a complete mark, so it would be removed if the cleaning went through the link into
    // this folder.
    elsewhere.Write("config.ini.vur-unfinished-Ab12Cd", "the dealer's, outside the data folder");
    // The second name has three letters after the mark where the program draws six, so this folder
    // is the user's and must stay.
    for (const QString name : {"saved/1.dat.Kopie2", "stat/unpacking.vur-unfinished-abc"}) {
        ASSERT_TRUE(QDir().mkpath(folder.Path(name)));
        folder.Write(name + "/1.dat", "the dealer's copy");
    }
    ASSERT_TRUE(QFile::link(elsewhere.Path(), folder.Path("Meine Sicherung")));
    // The snapshot holds all that must survive. The link made next is left out of it: its name has
    // the full mark, so the link has to go, but not what it leads to.
    const QMap<QString, QByteArray> kept = Contents(folder);
    ASSERT_TRUE(QFile::link(elsewhere.Path(), folder.Path("saved/1.dat.vur-unfinished-Zz99zz")));

    // A save killed before it puts its file in place, as often for each file as it takes to draw a name of six small
    // letters once, and a folder of a killed unpacking beside the price files.
    QStringList leftovers;
    for (const QString& name : SavedFiles) {
        const QString path = folder.Path(name);
        // Stops the save at the step that would give the file its final name, so the finished but
        // still marked file stays behind.
        ASSERT_TRUE(CutOffAt(1, TFileStep::Name, {path}, [&] { std::ignore = WriteFile(path, "half"); }));
        const QStringList left =
            QDir(QFileInfo(path).path()).entryList({QFileInfo(path).fileName() + "?*"}, QDir::Files);
        // The pattern also finds the user's copies, which the snapshot filters out. It would find
        // leftovers of longer names too, so 1.dat has to stand before 1.dat.new in the list: the
        // other way round, 1.dat would see two.
        QStringList own;
        std::ranges::copy_if(left, std::back_inserter(own), [&](const QString& entry) {
            return !kept.contains(QDir(folder.Path()).relativeFilePath(QFileInfo(path).dir().filePath(entry)));
        });
        ASSERT_EQ(own.size(), 1) << name.toStdString();
        leftovers << QFileInfo(name).dir().filePath(own.first());
    }
    // Loops over a copy, because the body appends to the same list.
    for (const QString& leftover : QStringList(leftovers)) {
        QString smallLetters = leftover;
        // The drawn characters are the last six. Replacing them with small letters gives a name
        // that looks typed by hand, but has the right form and must be removed as well.
        smallLetters.replace(smallLetters.size() - 6, 6, "abcdef");
        folder.Write(smallLetters, "half");
        leftovers << smallLetters;
    }
    // The first leftover belongs to config.ini, the first saved file, so what follows those ten
    // characters is the mark with its six drawn ones.
    const QString mark = leftovers.first().mid(QString("config.ini").size());
    ASSERT_TRUE(QDir().mkpath(folder.Path("stat/unpacking" + mark)));
    folder.Write("stat/unpacking" + mark + "/1.dat", "unpacked");
    leftovers << "stat/unpacking" + mark;

    RemoveUnfinishedWrites(folder.Path());
    // One comparison covers both sides: a leftover that stays is an entry too many, a removed copy
    // of the user's one too few.
    EXPECT_EQ(Contents(folder), kept);
    EXPECT_EQ(elsewhere.Read("config.ini.vur-unfinished-Ab12Cd"), "the dealer's, outside the data folder");
    for (const QString& leftover : leftovers)
        EXPECT_FALSE(QFileInfo::exists(folder.Path(leftover))) << leftover.toStdString();
}

TEST(Files, ASaveThatFailsAtAnyStepOrIsNotCommittedLeavesTheOldFileAndNothingElseAndSaysWhy)
{
    const TTempFolder folder;
    const QString path = folder.Path("config.ini");
    ASSERT_TRUE(WriteFile(path, "old"));
    {
        // Goes out of scope without a commit. What was written must vanish with it, and the old
        // content must stay.
        TFileSave uncommitted(path);
        ASSERT_TRUE(uncommitted.Write("new"));
    }
    // The disk runs full at four points, from the first write to the last rename. At each one the
    // error has to name the file and give the same cause.
    for (const TFullAt at : {TFullAt::Write, TFullAt::PartWay, TFullAt::Sync, TFullAt::Rename}) {
        const TFullDisk full(folder.Path(), at);
        const TStatus written = WriteFile(path, QByteArray(100'000, 'x'));
        ASSERT_FALSE(written) << int(at);
        EXPECT_EQ(written.Error().Message, path + ": " + qt_error_string(ENOSPC)) << int(at);
        EXPECT_EQ(written.Error().Cause, TCause::DiskFull) << int(at);
    }
    // Hidden files are listed too, so a leftover under a dotted name could not slip through.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
    EXPECT_EQ(folder.Read("config.ini"), "old");
}

TEST(Files, ASaveBeyondTheLimitOfAFilesSizeSaysSo)
{
    const TTempFolder folder;
    const QString path = folder.Path("saved/1.dat");
    // The size limit holds for a whole process, so a child takes it on and the tests after this
    // one can still write files.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The limit takes part of the write that crosses it, and refuses the rest.
        signal(SIGXFSZ, SIG_IGN);
        // The system would end the process with a signal at the limit. With the signal ignored,
        // the write fails with EFBIG instead, which is the error the save has to report.
        const rlimit limit{.rlim_cur = 1000, .rlim_max = RLIM_INFINITY};
        setrlimit(RLIMIT_FSIZE, &limit);
        const TStatus written = WriteFile(path, QByteArray(100'000, 'x'));
        const bool isSaid = !written && written.Error().Message == path + ": " + qt_error_string(EFBIG) &&
                            written.Error().Cause == TCause::FileTooLarge;
        if (!isSaid)
            qWarning() << (written ? "Saved" : written.Error().Message);
        // Leaves without running destructors. Otherwise the child would clean up its copy of the
        // temporary folder while the parent still needs it.
        _exit(isSaid ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // An end by a signal counts as a failure as well, not just a wrong exit code.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(QDir(folder.Path("saved")).entryList(QDir::Files | QDir::Hidden), QStringList{});
}

TEST(Files, WhileASaveIsWrittenOthersMayReadNoMoreThanTheyMayOfTheFile)
{
    using enum QFileDevice::Permission;
    // Qt reports the rights of the current user beside those of the owner, so both pairs are
    // needed for an exact comparison.
    const QFileDevice::Permissions OwnerOnly = ReadOwner | WriteOwner | ReadUser | WriteUser;
    const QFileDevice::Permissions ForAll = OwnerOnly | ReadGroup | ReadOther;
    // Rights of the file before the save, if there is one, the access asked for, and the rights
    // afterwards. Default keeps what an existing file has, while OwnerOnly narrows a file that was
    // open to all.
    const struct
    {
        std::optional<QFileDevice::Permissions> Before;
        TFileAccess Access;
        QFileDevice::Permissions After;
    } cases[] = {
        {std::nullopt, TFileAccess::OwnerOnly, OwnerOnly},
        {OwnerOnly, TFileAccess::Default, OwnerOnly},
        {ForAll, TFileAccess::OwnerOnly, OwnerOnly},
        {ForAll, TFileAccess::Default, ForAll},
    };
    for (const auto& [before, access, after] : cases) {
        const TTempFolder folder;
        const QString path = folder.Path("secret.key");
        if (before) {
            folder.Write("secret.key", "old");
            ASSERT_TRUE(QFile::setPermissions(path, *before));
        }
        QFileDevice::Permissions whileWritten;
        {
            // Runs at the steps of the save and collects the rights of the file being written,
            // which has the target's name and a dot in front of its mark. Rights that were open
            // for just one step stay in the sum.
            const TFileStepWatch watch({"secret.key."}, [&](TFileStep) {
                for (const QFileInfo& file : QDir(folder.Path()).entryInfoList({"secret.key.*"}, QDir::Files))
                    whileWritten |= file.permissions();
            });
            ASSERT_TRUE(WriteFile(path, "key", access));
        }
        SCOPED_TRACE(QString::number(after.toInt(), 16).toStdString());
        // Shows that the watch saw the file at all. Without it, the next check would pass on an
        // empty sum.
        EXPECT_NE(whileWritten.toInt(), 0);
        // Any right beyond the final ones fails, even if it was taken back before the save ended.
        EXPECT_EQ(whileWritten & ~after, QFileDevice::Permissions());
        EXPECT_EQ(QFileInfo(path).permissions(), after);
    }
}

TEST(Files, AFileWithTheLongestNameThatAFolderTakesIsSavedAndWhatAKilledSaveOfItLeftIsRemoved)
{
    const TTempFolder folder;
    // A name of 255 bytes, one of 254 in two-byte letters, and one of 255 with a letter where the mark's room ends.
    for (const QString& name :
         {QString(255, u'x'), QString(127, u'ü'), QString(232, u'x') + u'ü' + QString(21, u'x')}) {
        // The mark and its six characters take 22 bytes, so of 255 there is room for 233 of the
        // name. In the third name the two-byte letter covers bytes 233 and 234, so a cut at that
        // point would split it.
        const QString path = folder.Path(name);
        ASSERT_LE(QFile::encodeName(name).size(), 255);
        ASSERT_TRUE(WriteFile(path, "old")) << name.size();
        // The first save creates the file and this one replaces it, so both ways are tried with a
        // name that leaves no room for the mark.
        ASSERT_TRUE(WriteFile(path, "new")) << name.size();
        EXPECT_EQ(folder.Read(name), "new");
        ASSERT_TRUE(CutOffAt(1, TFileStep::Name, {folder.Path()}, [&] { std::ignore = WriteFile(path, "half"); }));
        // The file and the leftover of the cut-off save. The leftover's name had to be shortened,
        // and the cleaning must still know it.
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), 2);
        RemoveUnfinishedWrites(folder.Path());
        EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{name});
        EXPECT_EQ(folder.Read(name), "new");
        // Each round counts the files in the folder, so it has to start with none.
        ASSERT_TRUE(QFile::remove(path));
    }
}

TEST(Files, ASaveThroughALinkReplacesWhatItLeadsTo)
{
    const TTempFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path("real.ini"), "old"));
    ASSERT_TRUE(QFile::link(folder.Path("real.ini"), folder.Path("config.ini")));
    ASSERT_TRUE(WriteFile(folder.Path("config.ini"), "new"));
    // Putting the new file in place of the link would cut the connection and leave real.ini with
    // the old content.
    EXPECT_TRUE(QFileInfo(folder.Path("config.ini")).isSymLink());
    EXPECT_EQ(folder.Read("real.ini"), "new");
}

TEST(Files, AStartRemovesWhatKilledSavesThroughLinksLeftWhereTheyLeadAndNoFileOfTheDealersThere)
{
    const TTempFolder folder;
    const TTempFolder elsewhere;
    // Files that the dealer keeps elsewhere, one of them behind two links, and a folder of the program's on another
    // disk.
    const QStringList linked = {"config.ini", "secret.key", "component.dat", "vurremotedial.dat", "backup"};
    for (const QString& name : linked.first(4))
        ASSERT_TRUE(WriteFile(elsewhere.Path("kept/" + name), "sound"));
    // A link to a link: secret.key in the data folder leads to key, and that to the real file. The
    // leftover lies beside the real file, so the whole chain has to be followed.
    ASSERT_TRUE(QFile::link(elsewhere.Path("kept/secret.key"), elsewhere.Path("kept/key")));
    ASSERT_TRUE(QDir().mkpath(elsewhere.Path("disk/backup")));
    for (const QString& name : linked) {
        const QString target = elsewhere.Path((name == "backup" ? "disk/" : "kept/") + name);
        ASSERT_TRUE(QFile::link(name == "secret.key" ? elsewhere.Path("kept/key") : target, folder.Path(name)));
    }
    // Beside them the dealer's own, also one so named that no link of the program's leads to its file, and a folder of
    // his own elsewhere that a link leads to.
    for (const QString name : {"kept/config.ini.Backup", "kept/server.ini.vur-unfinished-Ab12Cd", "kept/key.Kopie",
                               "mine/rotation.plan.vur-unfinished-abcdef"})
        elsewhere.Write(name, "the dealer's");
    // This folder is linked like backup but is not named in the cleaning call, so the marked file
    // in it must stay.
    ASSERT_TRUE(QFile::link(elsewhere.Path("mine"), folder.Path("Meine Sicherung")));
    // Links that lead nowhere: in a loop, and to a file that is gone, beside which the dealer keeps his own.
    ASSERT_TRUE(QFile::link(folder.Path("loop.b"), folder.Path("loop.a")));
    ASSERT_TRUE(QFile::link(folder.Path("loop.a"), folder.Path("loop.b")));
    ASSERT_TRUE(QFile::link(elsewhere.Path("gone/lists.dat"), folder.Path("lists.dat")));
    elsewhere.Write("gone/lists.dat.old", "the dealer's");
    const QMap<QString, QByteArray> kept = Contents(elsewhere);

    for (const QString& name : linked.first(4) + QStringList{"backup/rotation.plan", "lists.dat"}) {
        const QString path = folder.Path(name);
        ASSERT_TRUE(CutOffAt(1, TFileStep::Name, {folder.Path(), elsewhere.Path()}, [&] {
            std::ignore = WriteFile(path, "half");
        })) << name.toStdString();
    }
    // Four linked files, the plan in the linked backup folder, and the link whose file is gone
    // make six. All the leftovers lie where the links lead, not beside the links.
    ASSERT_EQ(Contents(elsewhere).size(), kept.size() + 6);

    // The second argument names the folder that belongs to the program although a link leads to
    // it. That is what lets the cleaning enter it.
    RemoveUnfinishedWrites(folder.Path(), {"backup"});
    EXPECT_EQ(Contents(elsewhere), kept);
    for (const QString& name : linked)
        EXPECT_TRUE(QFileInfo(folder.Path(name)).isSymLink()) << name.toStdString();
}
