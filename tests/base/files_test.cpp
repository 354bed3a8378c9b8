#include "base/files.h"

#include "support/file_steps/file_steps.h"
#include "support/temp_folder.h"
#include "support/testing.h"

#include <QDirIterator>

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

/// What a dealer may name his own copies of them.
const QStringList DealersSuffixes = {".241230", ".Backup", ".Kopie1", ".backup", ".tmp", ".alt", ".orig~"};

/// Every file and folder below the folder, by its path there, with the content of the files.
QMap<QString, QByteArray> Contents(const TTempFolder& folder)
{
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
    const QMap<QString, QByteArray> kept = Contents(folder);

    // A save killed before it puts its file in place, as often for each file as it takes to draw a name of six small
    // letters once, and a folder of a killed unpacking beside the price files.
    QStringList leftovers;
    for (const QString& name : SavedFiles) {
        const QString path = folder.Path(name);
        ASSERT_TRUE(CutOffAt(1, TFileStep::Name, {path}, [&] { std::ignore = WriteFile(path, "half"); }));
        const QStringList left =
            QDir(QFileInfo(path).path()).entryList({QFileInfo(path).fileName() + "?*"}, QDir::Files);
        QStringList own;
        std::ranges::copy_if(left, std::back_inserter(own), [&](const QString& entry) {
            return !kept.contains(QDir(folder.Path()).relativeFilePath(QFileInfo(path).dir().filePath(entry)));
        });
        ASSERT_EQ(own.size(), 1) << name.toStdString();
        leftovers << QFileInfo(name).dir().filePath(own.first());
    }
    for (const QString& leftover : QStringList(leftovers)) {
        QString smallLetters = leftover;
        smallLetters.replace(smallLetters.size() - 6, 6, "abcdef");
        folder.Write(smallLetters, "half");
        leftovers << smallLetters;
    }
    const QString mark = leftovers.first().mid(QString("config.ini").size());
    ASSERT_TRUE(QDir().mkpath(folder.Path("stat/unpacking" + mark)));
    folder.Write("stat/unpacking" + mark + "/1.dat", "unpacked");
    leftovers << "stat/unpacking" + mark;

    RemoveUnfinishedWrites(folder.Path());
    EXPECT_EQ(Contents(folder), kept);
    for (const QString& leftover : leftovers)
        EXPECT_FALSE(QFileInfo::exists(folder.Path(leftover))) << leftover.toStdString();
}

TEST(Files, ASaveThatFailsOrIsNotCommittedLeavesTheOldFileAndNothingElse)
{
    const TTempFolder folder;
    const QString path = folder.Path("config.ini");
    ASSERT_TRUE(WriteFile(path, "old"));
    {
        TFileSave uncommitted(path);
        ASSERT_TRUE(uncommitted.Write("new"));
    }
    {
        const TFullDisk full(folder.Path());
        const TStatus written = WriteFile(path, QByteArray(100'000, 'x'));
        ASSERT_FALSE(written);
        EXPECT_TRUE(written.Error().Message.startsWith(path + ": ")) << written.Error().Message.toStdString();
    }
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{"config.ini"});
    EXPECT_EQ(folder.Read("config.ini"), "old");
}

TEST(Files, ASaveThroughALinkReplacesWhatItLeadsTo)
{
    const TTempFolder folder;
    ASSERT_TRUE(WriteFile(folder.Path("real.ini"), "old"));
    ASSERT_TRUE(QFile::link(folder.Path("real.ini"), folder.Path("config.ini")));
    ASSERT_TRUE(WriteFile(folder.Path("config.ini"), "new"));
    EXPECT_TRUE(QFileInfo(folder.Path("config.ini")).isSymLink());
    EXPECT_EQ(folder.Read("real.ini"), "new");
}

TEST(Files, AFileWhoseNameTakesAllItsBytesIsSavedAndItsLeftoverRemoved)
{
    const TTempFolder folder;
    // 255 bytes, of two each but the last.
    const QString name = QString(127, u'ü') + u'x';
    ASSERT_EQ(QFile::encodeName(name).size(), 255);
    const QString path = folder.Path(name);
    ASSERT_TRUE(WriteFile(path, "sound"));
    ASSERT_TRUE(CutOffAt(1, TFileStep::Name, {path}, [&] { std::ignore = WriteFile(path, "half"); }));
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files).size(), 2);

    RemoveUnfinishedWrites(folder.Path());
    EXPECT_EQ(Contents(folder), (QMap<QString, QByteArray>{{name, "sound"}}));
}
