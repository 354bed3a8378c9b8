#pragma once

#include "documents/document_parts.h"
#include "support/documents/readers.h"
#include "support/fake_clock.h"
#include "support/platform/fake_platform.h"
#include "support/samples/samples.h"
#include "support/widgets/widgets.h"

#include <sys/stat.h>

#include <filesystem>

/// A dealer with a letterhead.
class TDocumentTest : public testing::Test
{
protected:
    TDocumentTest()
    {
        EXPECT_TRUE(Settings.SetProperties([](TProperties& dealer) {
            dealer.Company = "Autohaus Müller (Süd)";
            dealer.Surname = "Jörg";
            dealer.Name = "Müller";
            dealer.Street = "Ringstraße 12";
            dealer.Postalcode = "50667";
            dealer.City = "Köln";
            dealer.Telephone = "0221 4710100";
            dealer.TaxNumber = "215/5012/0815";
        }));
    }

    ~TDocumentTest() override
    {
        if (fUmaskBefore)
            ::umask(*fUmaskBefore);
    }

    /// As the start leaves a desktop that gives its user's group new files to change: the program keeps to the dealer
    /// what it makes, and knows what the desktop gives the files that he saves where he chooses.
    void StartOnASharingDesktop()
    {
        fUmaskBefore = ::umask(002);
        Parts.Folders = FoldersIn(Folder);
        ASSERT_EQ(Parts.Folders.KeepToOwner(), TOpenToOthers());
    }

    static unsigned ModeOf(const QString& path)
    {
        return static_cast<unsigned>(std::filesystem::status(QFile(path).filesystemFileName()).permissions());
    }

    /// A JPEG of one colour.
    QString Picture(const QString& name, Qt::GlobalColor color, QSize size = {400, 300}) const
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(color);
        EXPECT_TRUE(image.save(Folder.Path(name), "JPEG"));
        return Folder.Path(name);
    }

    static void WaitForOutput(const QWidget* window)
    {
        ASSERT_TRUE(WaitUntil([window] { return FindButton(window, "PDF Erstellen")->isEnabled(); }));
    }

    /// Saves a document window's PDF as the dealer does, in the data folder unless he chooses another, and answers its
    /// path.
    QString SavePdf(const QWidget* window, const TTempFolder* chosen = nullptr)
    {
        const QString path = (chosen ? *chosen : Folder).Path(QString("document%1").arg(++fSaved));
        WaitForOutput(window);
        ClickButton(window, "PDF Erstellen");
        SuggestedName = AnswerFileDialog(path);
        WaitForOutput(window);
        return path + ".pdf";
    }

    static void Apply(const QWidget* window, QMessageBox::StandardButton answer)
    {
        ClickButton(window, "Übernehmen");
        EXPECT_EQ(AnswerMessageBox(answer), "Sollen die Änderungen übernommen werden?");
    }

    TTempFolder Folder;
    TTestTranslation Translation;
    TPropertiesHandling Settings{FoldersIn(Folder)};
    TFakeClock Clock;
    TFakeDesktop Desktop;
    TDocumentParts Parts = {Translation, Settings, Clock, Desktop, FoldersIn(Folder)};
    QString SuggestedName;

private:
    int fSaved = 0;
    std::optional<mode_t> fUmaskBefore;
};

/// JPEG leaves no colour exactly as it was.
inline bool Resembles(const QColor& found, const QColor& wanted)
{
    return qAbs(found.red() - wanted.red()) + qAbs(found.green() - wanted.green()) +
               qAbs(found.blue() - wanted.blue()) <
           30;
}
