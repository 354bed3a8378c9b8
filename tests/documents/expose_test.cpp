/*
 * Exercises the exposé of a vehicle, from its file name and field texts up to the finished PDF.
 * The first two tests call free functions; the others drive a real TExpose through clicks, keys
 * and answered dialogs, then read the PDF or the recorded mails. Input reaches the output through
 * Apply and a Yes, so pictures are added and a main one chosen before that. Places on a page are
 * in millimetres from its top left corner.
 */
#include "document_fixture.h"
#include "documents/expose/expose_document.h"
#include "documents/expose/expose_window.h"
#include "ui/file_edit.h"

#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

TEST(Expose, MakesAHarmlessFileNameOfAnyTitle)
{
    // Dots, commas, colons and the ö vanish, while blanks, slashes and the remaining special or
    // control characters become one underscore apiece: the eight after the b give eight. An empty
    // title falls back to the clock's time.
    const std::pair<const char*, const char*> cases[] = {
        {"Golf 1.6 TDI, Klima: ja", "Golf_16_TDI_Klima_ja"},
        {"../../.bashrc", "__bashrc"},
        {"Kögel\\a*b?\"<>|\r\n\x7F", "Kgel_a_b________"},
        {"", "2026-03-10_09-30-00"},
    };
    for (const auto& [title, name] : cases)
        EXPECT_EQ(MakeFileTitle(title, TFakeClock().Now()), name);
}

TEST(Expose, BeginsWithTheFieldsOfTheCategory)
{
    // Two joined strings are empty if both are, so towed vehicles are shown to have neither
    // mileage nor fuel, the others just to have at least one of them. The brackets around Klima
    // must be gone.
    for (const TSearchEntryType type : VehicleCategories) {
        TDataEntry offer = SampleOffer();
        offer.Type = type;
        offer.Description = "[Klima]";
        const TDataEntry vehicle = ExposeVehicle(offer);
        const bool isTowed = type == seTumbril || type == seTrailer;
        EXPECT_EQ(vehicle.Costs + vehicle.Description, "12.490,-Klima");
        EXPECT_EQ(vehicle.Build.isEmpty(), isTowed || type == seCamper || type == seBike);
        EXPECT_EQ((vehicle.Kilometer + vehicle.Fuel).isEmpty(), isTowed);
        EXPECT_EQ((vehicle.Power + vehicle.Color).isEmpty(), type != sePKW);
    }
}

class ExposeWindow : public TDocumentTest
{
protected:
    // QPointer does not own the window, hence the delete. It turns null when the window deletes
    // itself on closing, and deleting null does nothing.
    ~ExposeWindow() override { delete Window; }

    void Open(const TDataEntry& offer = SampleOffer())
    {
        Window = new TExpose(Parts, offer);
        Window->show();
    }

    void ShowTab(int index) const { FindWidget<QTabWidget>(Window)->setCurrentIndex(index); }
    QTreeWidget* List() const { return FindWidget<QTreeWidget>(Window); }
    QPoint Row(int index) const { return List()->visualItemRect(List()->topLevelItem(index)).center(); }

    void AddPicture(Qt::GlobalColor color) const
    {
        ShowTab(2);
        ClickButton(Window, "Bild hinzufügen");
        AnswerFileDialog(Picture(QString("%1.jpg").arg(color), color));
    }

    void ChooseMain(int index) const
    {
        // The click selects the row and the double click marks it as the main picture. It stays
        // selected, so "Bild entfernen" right afterwards removes the main picture.
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, Row(index));
        QTest::mouseDClick(List()->viewport(), Qt::LeftButton, {}, Row(index));
    }

    void ApplyWithOnePicture() const
    {
        AddPicture(Qt::red);
        ChooseMain(0);
        Apply(Window, QMessageBox::Yes);
        WaitForOutput(Window);
    }

    QPointer<TExpose> Window;
};

TEST_F(ExposeWindow, NeedsAMainPictureAndTakesSixAtMost)
{
    Open();
    ClickButton(Window, "Übernehmen");
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::NoPictures));
    for (const auto color : {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::gray, Qt::yellow})
        AddPicture(color);
    ClickButton(Window, "Bild hinzufügen");
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::TooManyPictures));

    ChooseMain(1);
    ClickButton(Window, "Bild entfernen");
    ClickButton(Window, "Übernehmen");
    EXPECT_EQ(AnswerMessageBox(), Translation.GetMSG(Msg::NoMainPicture));
    EXPECT_EQ(List()->topLevelItemCount(), 5);
    EXPECT_FALSE(FindButton(Window, "E-Mail")->isEnabled());

    ClickButton(Window, "Alle Entfernen");
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_EQ(List()->topLevelItemCount(), 0);
}

// Green is the main picture, so it fills page 1, and page 3 has red above blue. The second round
// of edits ends with No: neither its texts nor the removal of red may show in the first PDF.
TEST_F(ExposeWindow, PrintsTheSnapshotOfTheLastYes)
{
    Settings.Set(&TProperties::ExposeLogo, Picture("logo.jpg", Qt::black));
    Settings.Set(&TProperties::ExposeLogoAlign, 0);
    Open();
    for (const auto color : {Qt::red, Qt::green, Qt::blue})
        AddPicture(color);
    ChooseMain(1);
    Apply(Window, QMessageBox::Yes);

    ClickButton(Window, "Bearbeiten");
    FindWidget<QLineEdit>(Window, "vehicle")->setText("Verworfen");
    FindWidget<QLineEdit>(Window, "company")->setText("Verworfen");
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {}, Row(0));
    ClickButton(Window, "Bild entfernen");
    Apply(Window, QMessageBox::No);

    QString pdf = SavePdf(Window);
    EXPECT_EQ(SuggestedName, "Expose_Volkswagen_Golf_14_TSI_Highline.pdf");
    const auto info = PdfInfo(pdf);
    EXPECT_EQ((QStringList{info["Pages"], info["Author"], info["Title"], info["Creator"]}),
              (QStringList{"3", "Autohaus Müller (Süd)", "Fahrzeug-Exposé", "VUR Rido"}));
    const QString text = PdfText(pdf);
    EXPECT_FALSE(text.contains("Verworfen"));
    EXPECT_EQ(text.count("Autohaus Müller (Süd) Ringstraße 12, 50667 Köln Tel: 0221 4710100,"), 3);
    EXPECT_LT((PdfPosition(pdf, "12.490,-") - QPointF(121, 226)).manhattanLength(), 2);
    EXPECT_LT((PdfPosition(pdf, "Gepflegtes") - QPointF(12, 111)).manhattanLength(), 1);
    EXPECT_TRUE(Resembles(PdfColor(pdf, 1, {100, 140}), Qt::green));
    EXPECT_TRUE(Resembles(PdfColor(pdf, 2, {15, 20}), Qt::black));
    EXPECT_TRUE(Resembles(PdfColor(pdf, 3, {58, 96}), Qt::red));
    EXPECT_TRUE(Resembles(PdfColor(pdf, 3, {58, 166}), Qt::blue));

    ClickButton(Window, "Bearbeiten");
    Apply(Window, QMessageBox::Yes);
    pdf = SavePdf(Window);
    // The window kept the removal of red in its list despite the No. Applying again prints that
    // shorter list, which leaves one picture for page 3 and the lower place white.
    EXPECT_TRUE(Resembles(PdfColor(pdf, 3, {58, 96}), Qt::green));
    EXPECT_TRUE(Resembles(PdfColor(pdf, 3, {58, 166}), Qt::white));
}

TEST_F(ExposeWindow, FormatsTheDescription)
{
    Open({.Description = "Klima"});
    ShowTab(1);
    auto* editor = FindWidget<QTextEdit>(Window);
    // The keys land before the existing text, and the brackets and the semicolon are swallowed on
    // entry.
    QTest::keyClicks(editor, "[Top];");
    EXPECT_EQ(editor->toPlainText(), "TopKlima");

    editor->selectAll();
    for (const char* tool : {"Fett", "Aufzählung", "Aufzählung", "Rechts"})
        ClickButton(Window, tool);
    EXPECT_TRUE(FindButton(Window, "Fett")->isChecked() && !FindButton(Window, "Links")->isChecked());
    EXPECT_FALSE(FindButton(Window, "Aufzählung")->isChecked());
    ApplyWithOnePicture();
    // 19.2 mm is the word's width in bold at 12 points.
    EXPECT_NEAR(PdfPosition(SavePdf(Window), "TopKlima").x(), 198 - 19.2, 0.5);
}

TEST_F(ExposeWindow, MailsOnlyAFileThatWasWritten)
{
    // The label tries to leave the folder by "../" and exceeds the usual limit of 255 bytes for a
    // file name.
    Open({.CarLabel = "../" + QString(300, u'x')});
    ApplyWithOnePicture();
    const QString obstacle = Parts.Folders.GetVURTempDir() + "/mail";
    // A plain file where the mail folder belongs makes writing the PDF fail until it is removed.
    Folder.Write("temp/mail", "no folder");
    ClickButton(Window, "E-Mail");
    EXPECT_TRUE(AnswerMessageBox().startsWith("Die PDF-Datei konnte nicht geschrieben werden."));
    EXPECT_TRUE(Desktop.Mails.isEmpty());

    QFile::remove(obstacle);
    ClickButton(Window, "E-Mail");
    WaitForOutput(Window);
    ASSERT_EQ(Desktop.Mails.size(), 1);
    EXPECT_EQ(Desktop.Mails[0].Subject, "Fahrzeug-Exposé");
    const QString pdf = Desktop.Mails[0].Attachments.value(0);
    // Canonical paths have ".." resolved, so equality shows that the label has not moved the file
    // elsewhere.
    EXPECT_EQ(QFileInfo(pdf).canonicalPath(), QFileInfo(obstacle).canonicalFilePath());
    EXPECT_FALSE(QFile::permissions(obstacle).testAnyFlags(QFile::ReadGroup | QFile::ExeGroup | QFile::ExeOther));
    EXPECT_EQ(PdfInfo(pdf)["Pages"], "2");

    Desktop.Works = false;
    ClickButton(Window, "E-Mail");
    EXPECT_EQ(AnswerMessageBox(), "Fehler beim Senden der E-Mail aufgetreten.");
}

TEST_F(ExposeWindow, SavesWithTheDesktopsModesAndMailsWhatOnlyTheDealerReads)
{
    StartOnASharingDesktop();
    Open();
    ApplyWithOnePicture();
    const TTempFolder chosen;
    // The saved file is 0664, so the group may write it, while the attachment below is 0600, for
    // its owner alone.
    EXPECT_EQ(ModeOf(SavePdf(Window, &chosen)), 0664U);

    ClickButton(Window, "E-Mail");
    WaitForOutput(Window);
    ASSERT_EQ(Desktop.Mails.size(), 1);
    EXPECT_EQ(ModeOf(Desktop.Mails[0].Attachments.value(0)), 0600U);
}

TEST_F(ExposeWindow, RemembersTheHeaderPictureWhenTheDealerClosesIt)
{
    Open();
    FindWidget<TFileEdit>(Window)->setText("/logo.jpg");
    ClickButton(Window, "Rechts");
    // close() returns while the question is still open, so it is answered afterwards. No keeps the
    // window and stores nothing.
    Window->close();
    AnswerMessageBox(QMessageBox::No);
    EXPECT_TRUE(Window->isVisible() && Settings.GetProperties().ExposeLogo.isEmpty());

    Window->close();
    AnswerMessageBox(QMessageBox::Yes);
    EXPECT_TRUE(WaitUntil([this] { return !Window; }));
    const TProperties stored = TPropertiesHandling(Parts.Folders).GetProperties();
    EXPECT_EQ(stored.ExposeLogo, "/logo.jpg");
    EXPECT_EQ(stored.ExposeLogoAlign, 2);
}

} // namespace
