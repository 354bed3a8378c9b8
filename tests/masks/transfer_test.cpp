#include "masks/mask_utils.h"
#include "masks_fixture.h"
#include "support/stored/stored.h"

#include <QFileDialog>
#include <QListWidget>
#include <QXmlStreamReader>

namespace {

class Transfer : public TMasksFixture
{
protected:
    static void Tick(const QDialog* dialog, int row)
    {
        auto* list = FindWidget<QListWidget>(dialog);
        list->setCurrentRow(row);
        QTest::keyClick(list, Qt::Key_Space);
    }

    static void ChooseFile(const QString& path)
    {
        auto* dialog = WaitForWindow<QFileDialog>();
        FindWidget<QLineEdit>(dialog, "fileNameEdit")->setText(path);
        static_cast<QDialog*>(dialog)->accept();
    }

    QDialog* StartImport(const QString& path)
    {
        QDialog* dialog = ShowSearchImport(&fOwner, fServices, [this](const QList<int>& ids) { fIDs = ids; });
        EXPECT_FALSE(FindButton(dialog, "Weiter")->isEnabled());
        QTest::mouseClick(FindWidget<QLineEdit>(dialog), Qt::LeftButton);
        ChooseFile(path);
        SaveScreenshot(dialog, "import_file");
        ClickButton(dialog, "Weiter");
        return dialog;
    }

    QString Write(const QByteArray& data) const
    {
        return fFolder.Write("in.vd", "<vur><data>" + data + "</data></vur>");
    }

    QList<int> fIDs;
};

TEST_F(Transfer, FileIsAnsiXmlThatReadsBack)
{
    TSearchEntry search{.ID = 17,
                        .Name = "Müller & <Söhne> Ł🚗 \u0081",
                        .DoDirectCall = true,
                        .CarLabel = "Audi",
                        .Model = "Škoda für 9.999 €",
                        .TextSearch = R"({"type":0})",
                        .CrashCars = ccOnlyShow,
                        .Offeror = ofDealer,
                        .IsMwStNew = 1,
                        .HasXenon = true};
    ASSERT_TRUE(TMaskUtils::ExportSearchmasks({search}, fFolder.Path("a.vd"), fClock.Now()));

    const QByteArray file = fFolder.Read("a.vd");
    EXPECT_TRUE(
        file.startsWith("<?xml version=\"1.0\" encoding=\"windows-1252\" ?>\r\n<vur>\r\n<header>\r\n"
                        "<version>1.0.0.0</version>\r\n<created>2026-03-10 09:30:00</created>\r\n"
                        "<maskscount>1</maskscount>\r\n</header>\r\n<data>\r\n<searchmask>\r\n<general>\r\n"
                        "<id>17</id>\r\n<name>M\xFCller &amp; &lt;S\xF6hne&gt; &#321;&#128663; &#129;</name>\r\n"
                        "<brand>Audi</brand>\r\n<model>\x8Akoda f\xFCr 9.999 \x80</model>\r\n"));
    EXPECT_TRUE(file.contains("<ismwst>1</ismwst>\r\n<isvb>0</isvb>\r\n<offeror>2</offeror>"));
    EXPECT_EQ(file.count("\r\n"), 10 + 49);

    // A reader that takes the declaration at its word.
    QXmlStreamReader strict(file);
    QStringList texts;
    while (!strict.atEnd()) {
        if (strict.readNext() == QXmlStreamReader::StartElement &&
            (strict.name() == u"name" || strict.name() == u"model"))
            texts << strict.readElementText();
    }
    EXPECT_FALSE(strict.hasError()) << qPrintable(strict.errorString());
    EXPECT_EQ(texts, (QStringList{search.Name, search.Model}));

    search.ID = 0;
    search.IsMwSt = true;
    EXPECT_EQ(TMaskUtils::ParseSearchmasks(fFolder.Path("a.vd")).ValueOr({}), TSearchEntries{search});
    // As earlier versions wrote it.
    const QString old = fFolder.Write("old.vd", file.sliced(file.indexOf('\r')).prepend(R"(<?xml version="1.0" ?>)"));
    EXPECT_EQ(TMaskUtils::ParseSearchmasks(old).ValueOr({}), TSearchEntries{search});
}

TEST_F(Transfer, ReadsForeignFilesAndRefusesBrokenOnes)
{
    const QByteArray body = "<x><data><note/><searchmask><general><name>ä</name><offeror>5</offeror></general>"
                            "</searchmask></data></x>";
    for (const QByteArray head : {"\xEF\xBB\xBF", R"(<?xml version="1.0" encoding="UTF-8"?>)"})
        EXPECT_EQ(TMaskUtils::ParseSearchmasks(fFolder.Write("a", head + body)).ValueOr({}),
                  TSearchEntries{{.Name = "ä"}});
    for (const QByteArray& broken : {QByteArray(), QByteArray("text"), body.chopped(4), body + "<y/>"})
        EXPECT_FALSE(TMaskUtils::ParseSearchmasks(fFolder.Write("a", broken))) << broken.toStdString();

    const QDialog* dialog = StartImport(Write("<searchmask/><searchmask>"));
    EXPECT_TRUE(AnswerMessageBox().contains("nicht gelesen"));
    ClickButton(dialog, "Abbrechen");
    EXPECT_TRUE(fIDs.isEmpty() && Cars().isEmpty());
}

TEST_F(Transfer, ChosenSearchesTravelAndArriveSwitchedOff)
{
    for (const char* make : {"Audi", "BMW", "Citroën"})
        Add({.IsActive = true, .CarLabel = make, .Model = "Alle"});

    QDialog* dialog = ShowSearchExport(&fOwner, fServices);
    EXPECT_FALSE(FindButton(dialog, "Ok")->isEnabled());
    Tick(dialog, 0);
    Tick(dialog, 2);
    SaveScreenshot(dialog, "export_select");
    ClickButton(dialog, "Ok");
    ChooseFile(fFolder.Path("out"));
    fClock.Advance(3500ms);
    EXPECT_TRUE(VisibleTexts(dialog).contains(fTranslation.GetMSG(Msg::SearchesExported)));
    ClickButton(dialog, "Ok");

    dialog = StartImport(fFolder.Path("out.vd"));
    EXPECT_EQ(FindWidget<QListWidget>(dialog)->item(1)->text(), "1 - Citroën Alle(Citroën Alle)");
    Tick(dialog, 1);
    for (const auto answer : {QMessageBox::No, QMessageBox::Yes}) {
        ClickButton(dialog, "Ok");
        AnswerMessageBox(answer);
    }
    SaveScreenshot(dialog, "import_done");
    ClickButton(dialog, "Ok");

    ASSERT_EQ(fIDs, QList{Cars().last().ID});
    EXPECT_EQ(Cars().size(), 4);
    EXPECT_TRUE(!Cars().last().IsActive && IsStoredSearchInit(fDB, sePKW, fIDs.first()));
}

TEST_F(Transfer, FailuresAreReported)
{
    Add({.CarLabel = "Audi"});
    QDialog* dialog = ShowSearchExport(&fOwner, fServices);
    Tick(dialog, 0);
    ClickButton(dialog, "Ok");
    ChooseFile(fFolder.Write("file", {}) + "/out.vd");
    EXPECT_TRUE(AnswerMessageBox().contains("nicht exportiert"));
    ClickButton(dialog, "Abbrechen");

    ASSERT_GE(fDB.DB.Exec("CREATE TRIGGER refuse BEFORE INSERT ON vursearches WHEN new.name = 'x' "
                          "BEGIN SELECT RAISE(ABORT, 'no'); END"),
              0);
    dialog = StartImport(Write("<searchmask><general><name>x</name></general></searchmask><searchmask/>"));
    Tick(dialog, 0);
    Tick(dialog, 1);
    ClickButton(dialog, "Ok");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(VisibleTexts(dialog).contains("1 von 2"));
    ClickButton(dialog, "Ok");
    EXPECT_EQ(fIDs.size(), 1);
}

} // namespace
