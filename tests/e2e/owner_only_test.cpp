#include "support/program/dealer_test.h"

#include <QDirIterator>

namespace {

/// A data folder that was there before the first start, readable by everybody.
class OwnerOnly : public TDealerTest
{
protected:
    /// What others may read, write or enter in the data folder; links are not followed.
    QStringList OpenToOthers() const
    {
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        QStringList open;
        if (QFile::permissions(Program.Folder.Path()) & others)
            open << ".";
        QDirIterator entries(Program.Folder.Path(),
                             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                             QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QFileInfo entry = entries.nextFileInfo();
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
    ASSERT_FALSE(OpenToOthers().isEmpty());

    Launch();
    OpenPage("Fahrzeuge");
    const TRowHandle row = DeliverOne({{"platform", mpEbay}, {"haschanged", "1"}});
    ClickRow(row);
    ASSERT_TRUE(PaneShows("<body"));
    ClickRow(row, TCardArea::Park);
    Quit();

    for (const char* name : {"vur.vdb", "config.ini", "server.ini", "temp/browser", "saved", "backup"})
        EXPECT_TRUE(QFileInfo::exists(Program.Folder.Path(name))) << name;
    EXPECT_EQ(OpenToOthers(), QStringList());
}
