#pragma once

#include "documents/document_parts.h"
#include "support/documents/readers.h"
#include "support/fake_clock.h"
#include "support/platform/fake_platform.h"
#include "support/samples/samples.h"
#include "support/widgets/widgets.h"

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

    /// Saves a document window's PDF as the dealer does, and answers its path.
    QString SavePdf(const QWidget* window)
    {
        const QString path = Folder.Path(QString("document%1").arg(++fSaved));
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
    const TDocumentParts Parts = {Translation, Settings, Clock, Desktop, FoldersIn(Folder)};
    QString SuggestedName;

private:
    int fSaved = 0;
};

/// JPEG leaves no colour exactly as it was.
inline bool Resembles(const QColor& found, const QColor& wanted)
{
    return qAbs(found.red() - wanted.red()) + qAbs(found.green() - wanted.green()) +
               qAbs(found.blue() - wanted.blue()) <
           30;
}
