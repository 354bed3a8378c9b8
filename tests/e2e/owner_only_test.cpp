/*
 * Runs the program on a data folder with loose permissions and reads back the permission bits that
 * it leaves. One test opens the folder itself to everybody and expects that, after a session,
 * nothing in it is open to others. The other replaces the program's own folders by links into a
 * shared folder, after a first session has filled them, and compares the mode of each entry after
 * the next start. It sorts the entries into colleagues' and program's before that start, as the
 * two must end up with different modes.
 */
#include "support/program/dealer_test.h"

#include <QDirIterator>

#include <filesystem>

namespace {

/// A data folder that was there before the first start, readable by everybody.
class OwnerOnly : public TDealerTest
{
protected:
    /// A run that leaves what the program keeps of one: a parked car with its picture, the browser's profile, the saved
    /// lists and a backup.
    void RunADay()
    {
        Launch();
        OpenPage("Fahrzeuge");
        const TRowHandle row = DeliverOne({{"platform", mpEbay}, {"haschanged", "1"}});
        ClickRow(row);
        ASSERT_TRUE(PaneShows("<body"));
        ClickRow(row, TCardArea::Park);
        Quit();
    }

    /// What others may read, write or enter in the data folder; links are not followed.
    QStringList OpenToOthers() const
    {
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QStringList open;
        // The iterator below yields only what is inside the folder, so the folder itself is tested
        // here and reported as ".".
        if (QFile::permissions(Program.Folder.Path()) & others)
            open << ".";
        QDirIterator entries(Program.Folder.Path(),
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo entry = entries.nextFileInfo();
            // `QFileInfo` answers with the permissions of a link's target, so a link would be
            // blamed for a file that may lie outside the folder.
            if (!entry.isSymLink() && (entry.permissions() & others))
                open << QDir(Program.Folder.Path()).relativeFilePath(entry.filePath());
        }
        return open;
    }
};

} // namespace

TEST_F(OwnerOnly, EverythingInTheDataFolderBecomesTheDealersOnly)
{
    const QFile::Permissions everybody = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(Program.Folder.Path(), everybody));
    AddSearch(OpenSearch(sePKW));
    // Shows that the check sees the loosened folder; without this the empty list at the end would
    // prove little.
    ASSERT_FALSE(OpenToOthers().isEmpty());

    ASSERT_NO_FATAL_FAILURE(RunADay());

    for (const char* name : {"vur.vdb", "config.ini", "server.ini", "temp/browser", "saved", "backup"})
        EXPECT_TRUE(QFileInfo::exists(Program.Folder.Path(name))) << name;
    EXPECT_EQ(OpenToOthers(), QStringList());
}

TEST_F(OwnerOnly, WhereTheProgramsFoldersLeadToSharedOnesOnlyItsOwnFilesBecomeTheDealersAndThatIsSaidOnce)
{
    AddSearch(OpenSearch(sePKW));
    ASSERT_NO_FATAL_FAILURE(RunADay());

    // The dealer moves the program's folders to his office's, which his colleagues share, open to them as all there.
    const TTempFolder office;
    QStringList colleagues;
    QStringList programs;
    for (const QString& name : TFolders::OwnFolders()) {
        const QString shared = office.Path(name);
        // The move comes before the colleagues' file is written, since that file goes under the
        // path which the moved folder takes.
        ASSERT_TRUE(QDir().rename(Program.Folder.Path(name), shared)) << name;
        colleagues << office.Write(name + "/Angebote/kunde.docx", "theirs") << office.Path(name + "/Angebote");
        QDirIterator entries(shared, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo entry = entries.nextFileInfo();
            // The colleagues' entries are listed by now, so whatever else turns up was left by the
            // session.
            if (!entry.isSymLink() && !colleagues.contains(entry.filePath()))
                programs << entry.filePath();
        }
        colleagues << shared;
        ASSERT_TRUE(QFile::link(shared, Program.Folder.Path(name)));
    }
    const auto open = [](const QString& path) {
        // `chmod` is called directly because `QFile::Permissions` has no set-group-ID bit, the
        // leading 2 of 02775.
        return ::chmod(QFile::encodeName(path), QFileInfo(path).isDir() ? 02775 : 0664) == 0;
    };
    ASSERT_TRUE(std::ranges::all_of(colleagues + programs, open));
    ASSERT_TRUE(programs.size() > 20) << programs.join(u'\n').toStdString();

    Program.Start();
    SaveScreenshot(WaitForWindow<QMessageBox>(), "data-folder-shared");
    const QString said = AnswerMessageBox();
    for (const QString& name : TFolders::OwnFolders())
        EXPECT_TRUE(said.contains(Program.Folder.Path(name))) << said;
    EXPECT_FALSE(said.contains("kunde.docx")) << said;
    LogIn();
    AwaitStartUp();
    const auto mode = [](const QString& path) {
        // Reads the whole mode, including the set-group-ID bit, and of the entry itself rather
        // than of a link's target.
        return static_cast<unsigned>(std::filesystem::symlink_status(QFile(path).filesystemFileName()).permissions());
    };
    for (const QString& path : colleagues)
        EXPECT_EQ(mode(path), QFileInfo(path).isDir() ? 02775U : 0664U) << path;
    for (const QString& path : programs) {
        // The browser removes some of its files as it goes.
        if (QFileInfo::exists(path)) {
            // Only the bits for group and others go: 02775 becomes 02700 with its set-group-ID bit
            // kept, and 0664 becomes 0600.
            EXPECT_EQ(mode(path), QFileInfo(path).isDir() ? 02700U : 0600U) << path;
        }
    }
    Quit();

    Program.Start();
    LogIn();
    AwaitStartUp();
    EXPECT_EQ(VisibleWindow<QMessageBox>(), nullptr) << "Said once";
    Quit();
}
