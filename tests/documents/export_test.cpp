/*
 * Checks the export of offers to a CSV file inside a zip. The format tests build a single line and
 * look at its columns, counted from 1 as in the tables below. The dialog tests go the dealer's
 * way: choose a file, press the button, answer the question, then read the archive back. Their
 * fixture builds on the common document fixture, which supplies the dealer's settings, folder,
 * clock and translation.
 */
#include "base/encoding.h"
#include "document_fixture.h"
#include "documents/export/export_dialog.h"
#include "documents/export/mobile_format.h"
#include "ui/file_edit.h"

#include <QProgressBar>

namespace {

QStringList Columns(const TDataEntry& offer)
{
    // The export's number, its date and the offer's index are fixed, so a column made from them
    // can be predicted: an offer without an IntID gets "4711_2". An unreadable line gives an empty
    // list, which the callers' size checks catch.
    return ReadCsv(TMobileFormat{4711, {2026, 3, 10}}.GetAsCSVLine(offer, 2) + "\r\n").value(0);
}

/// "1-3 5" gives 1, 2, 3 and 5.
QList<int> Positions(const QString& ranges)
{
    QList<int> positions;
    for (const QString& range : ranges.split(u' ')) {
        // A range without a dash, such as "5", has the same first and last section and so gives
        // just 5.
        for (int position = range.section(u'-', 0, 0).toInt(); position <= range.section(u'-', -1).toInt(); ++position)
            positions << position;
    }
    return positions;
}

TEST(ExportFormat, FillsExactlyTheColumnsOfEachCategory)
{
    // One entry per category, found by its type. A new column in the format, or a sample offer
    // with one more field filled, changes these lists.
    const TPerCategory<const char*> filled = {
        "1-6 9-12 16-18 21 22 28-34 36 38 39 41 42 51 101 102 104 110 111",
        "1-5 9 11 12 16 21 22 29-31 34 51 55 56 64 71 76 81 84 85",
        "1-6 9-12 16-18 21 22 28-31 34 35 38 40 42 51 56 66 70 78 80 110 111",
        "1-6 9-12 16-18 21 22 28-31 34 35 38 42 51 56 62 64 66 70-72 76 77 81 83 110 111",
        "1-5 9 11 12 16 21 22 29-31 34 51 55 56 81 84 85",
        "1-6 9-12 16-18 21 22 28-31 33-35 38 42 51 56 62 64 66 69 72 77 81 83 110 111",
        "1-6 9-12 16-18 21 22 28-31 34 35 38 40 42 51 65 66 74 102 104 110 111",
        "1-6 9-12 16 17 21 22 28-31 34 48-51 53 110 111",
    };
    for (const TSearchEntryType type : VehicleCategories) {
        const QStringList columns = Columns(SampleOffer(type));
        // Stops here on a wrong count, since the positions would then mean other columns.
        ASSERT_EQ(columns.size(), 148);
        QList<int> found;
        for (int position = 1; position <= columns.size(); ++position) {
            if (!columns[position - 1].isEmpty())
                found << position;
        }
        EXPECT_EQ(found, Positions(filled[type])) << type;
    }
}

TEST(ExportFormat, ConvertsTheOffersTexts)
{
    using T = TDataEntry;
    // The label is split into a make in capitals and a model, whose line breaks become one blank
    // each, even \r\n. An empty registration gives 01.1960, while the impossible month 13 gives
    // the export's own month, 03.2026. Prices may use a dot for thousands or for cents: "12.500"
    // is 12500, "12500.50" is 12500.5. Cargo takes no thousands dot, so "2.800" gives 0. Only the
    // exact word Schaltgetriebe counts as 1; in lower case it falls to 3 like the rest.
    const struct
    {
        QString T::*Field;
        const char* Text;
        int Position;
        const char* Written;
        // Cases that name no category are tried on a car.
        TSearchEntryType Type = sePKW;
    } cases[] = {
        {&T::IntID, "", 2, "4711_2"},
        {&T::Build, "-", 3, "andere PKW"},
        {&T::Build, "4/5 Türer", 3, "Limousine"},
        {&T::Build, "Koffer", 3, "andere Lkw ueber 7,5t", seTruckBig},
        {&T::CarLabel, "Mercedes-Benz C 200", 4, "MERCEDES-BENZ"},
        {&T::CarLabel, "Citroën C3", 4, "CITROËN"},
        {&T::CarLabel, "Citroën C3", 5, "C3"},
        {&T::CarLabel, "", 5, ""},
        {&T::CarLabel, "VW Golf 17\";\"\r\nAlu\nneu", 5, "Golf 17\";\" Alu neu"},
        {&T::Power, "110 (150 PS)", 6, "110"},
        {&T::ConstructionYear, "05/2015", 9, "05.2015"},
        {&T::ConstructionYear, "", 9, "01.1960"},
        {&T::ConstructionYear, "13/2015", 9, "03.2026"},
        {&T::Kilometer, "1.234.567 km", 10, "1234567"},
        {&T::Costs, "VB", 11, "0"},
        {&T::Costs, "12.500", 11, "12500"},
        {&T::Costs, "12500.50", 11, "12500.5"},
        {&T::Costs, "12.500,50", 11, "12500.5"},
        {&T::Color, "-", 17, ""},
        {&T::Cargo, "2.800", 55, "0", seTumbril},
        {&T::Cargo, "2800", 55, "2800", seTumbril},
        {&T::Fuel, "Diesel", 110, "2"},
        {&T::Fuel, "Elektro", 110, "0"},
        {&T::Gear, "Schaltgetriebe", 111, "1"},
        {&T::Gear, "Automatik", 111, "3"},
        {&T::Gear, "Halbautomatik", 111, "3"},
        {&T::Gear, "schaltgetriebe", 111, "3"},
        {&T::Gear, "", 111, "3"},
    };
    for (const auto& [field, text, position, written, type] : cases) {
        // The sample fills the other fields, so just the one under test differs.
        TDataEntry offer = SampleOffer(type);
        offer.*field = text;
        const QStringList columns = Columns(offer);
        // The model with quotes, a semicolon and line breaks must still leave one line of 148
        // columns.
        ASSERT_EQ(columns.size(), 148) << text;
        EXPECT_EQ(columns[position - 1], written) << text;
    }
}

class ExportDialog : public TDocumentTest
{
protected:
    void Open(const TDataEntries& offers)
    {
        Dialog = std::make_unique<TVehicleExport>(Parts, offers, nullptr);
        Dialog->open();
    }

    void Export(const QString& path, QMessageBox::StandardButton answer = QMessageBox::Yes)
    {
        // A click on the file field opens the file dialog, which the next line answers.
        QTest::mouseClick(FindWidget<TFileEdit>(Dialog.get()), Qt::LeftButton);
        AnswerFileDialog(path);
        ClickButton(Dialog.get(), "Exportieren");
        // Answers only the question that follows the button. A message about a failure comes after
        // it and is left to the caller.
        AnswerMessageBox(answer);
        // The button is enabled again once the export is over, so the file can be read after this.
        ASSERT_TRUE(WaitUntil([this] { return FindButton(Dialog.get(), "Exportieren")->isEnabled(); }));
    }

    // Belongs to the derived class and so goes before the settings, clock and desktop in the base
    // that it was built with.
    std::unique_ptr<TVehicleExport> Dialog;
};

TEST_F(ExportDialog, WritesOneAnsiFileNamedAfterTheExportsNumber)
{
    Open(SampleOffers(sePKW, 3));
    // Answering No must leave no file behind. The paths are given without an ending, and the
    // dialog adds .zip.
    Export(Folder.Path("refused"), QMessageBox::No);
    EXPECT_FALSE(QFile::exists(Folder.Path("refused.zip")));
    Export(Folder.Path("cars"));
    EXPECT_EQ(FindWidget<QProgressBar>(Dialog.get())->value(), 3);

    const auto entries = Unzip(Folder.Path("cars.zip"));
    ASSERT_EQ(entries.size(), 1);
    // The file is ANSI, not UTF-8. The umlaut in Geländewagen below would come out wrong if either
    // side disagreed.
    const QList<QStringList> lines = ReadCsv(FromAnsi(entries.first()));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(entries.firstKey(), lines[0][0] + ".csv");
    // An ordinary file, which nobody else may change once it is unpacked.
    EXPECT_EQ(ZipModes(Folder.Path("cars.zip")).value(entries.firstKey()), "-rw-r--r--");
    // The index in the name counts from 0, so the third offer ends in _2.
    EXPECT_EQ(lines[2].mid(1, 3), (QStringList{lines[0][0] + "_2", "Geländewagen", "AUDI"}));
}

TEST_F(ExportDialog, LeavesTheFileToWhatTheDesktopGives)
{
    StartOnASharingDesktop();
    // Stands for a place the dealer picks outside the program's own folder.
    const TTempFolder chosen;
    Open({SampleOffer()});
    Export(chosen.Path("cars"));
    // 0666 less the desktop's mask 002. The program's stricter mask for its own files must not
    // reach this one.
    EXPECT_EQ(ModeOf(chosen.Path("cars.zip")), 0664U);
}

TEST_F(ExportDialog, SaysWhyNothingWasWritten)
{
    Open({});
    // No file has been chosen yet, so the dialog asks for one before anything else.
    ClickButton(Dialog.get(), "Exportieren");
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::ChooseExportFile));
    // With a file but no offers, the question comes first and the failure after it.
    Export(Folder.Path("empty"));
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::ExportFailed) + "\r\nKeine Daten vorhanden.");

    Open({SampleOffer()});
    // An ordinary file stands where the path needs a folder, so the archive cannot be created.
    Folder.Write("file", "no folder");
    Export(Folder.Path("file/cars.zip"));
    const QStringList message = AnswerMessageBox().split("\r\n");
    EXPECT_EQ(message.value(0), Translation.GetMSG(Msg::ExportFailed));
    // The wording of the reason may depend on the system, so only its presence is checked.
    EXPECT_FALSE(message.value(1).isEmpty()) << "The reason follows";
    EXPECT_EQ(FindWidget<QProgressBar>(Dialog.get())->value(), 0);
}

} // namespace
