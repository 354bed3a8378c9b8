#include "document_fixture.h"
#include "documents/offer_texts.h"
#include "documents/purchase/report_window.h"
#include "marketplace/offer_reloader.h"
#include "support/standin/stand_in.h"

#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {

TEST(Purchase, WritesNumbersAndPricesAsOnALetter)
{
    // A number that starts with a country code gains the plus, and a German one also the "(0)":
    // +493023125 prints as +49 (0)3023125. Numbers that start with 0 or already hold the "(0)"
    // stay as they are, and so does the second telephone number, 49171.
    const std::pair<const char*, const char*> numbers[] = {
        {"493023125000", "+49 (0)3023125000"},
        {"+49 (0)30 23125", "+49 (0)30 23125"},
        {"+493023125", "+49 (0)3023125"},
        {"4312345", "+4312345"},
        {"030 23125", "030 23125"},
        {"", ""},
    };
    for (const auto& [stored, printed] : numbers) {
        const TDataEntry offer = TPurchase::Of({.Telephone = {stored, "49171"}, .Fax = stored}).Offer;
        EXPECT_EQ(offer.Telephone, (QStringList{printed, "49171"}));
        EXPECT_EQ(offer.Fax, printed);
    }
    // A dot before three digits groups thousands, whereas one before two digits is the decimal
    // point, so 12500.50 becomes 12.500,50. A single decimal is filled up to two, and text that is
    // no number passes unchanged.
    const std::pair<const char*, const char*> prices[] = {
        {"12500", "12.500"}, {"12.500", "12.500"}, {"12500.50", "12.500,50"}, {"1234,5", "1.234,50"}, {"VB", "VB"},
    };
    for (const auto& [stored, printed] : prices)
        EXPECT_EQ(PrintedPrice(stored), printed);
}

class PurchaseWindow : public TDocumentTest
{
protected:
    // The members are initialised before this body runs, so StandIn can already give its address
    // and take the answer.
    PurchaseWindow()
    {
        Offer.Marketplace = mpKleinanzeigen;
        Offer.URL = StandIn.Http("/seller-page");
        StandIn.Answer("/seller-page", 200, R"(<h2 class="user-presentation--title">Erika Beispiel
50667 Köln</h2>)");
    }

    void Open()
    {
        Window = std::make_unique<TReport>(Parts, Reloader, Offer, nullptr);
        Window->open();
    }

    template <class TControl = QPlainTextEdit>
    TControl* Field(const char* name) const
    {
        return FindWidget<TControl>(Window.get(), name);
    }

    TStandIn StandIn{Folder.Path()};
    TServerDataHandling ServerData{Parts.Folders};
    TOfferReloader Reloader{Settings, ServerData};
    TDataEntry Offer = SampleOffer();
    // Declared last and thus destroyed first, while the reloader it was given still exists.
    std::unique_ptr<TReport> Window;
};

TEST_F(PurchaseWindow, SavesOnePageWithEverythingInItsPlace)
{
    Settings.Set(&TProperties::UseReportLogo, true);
    Settings.Set(&TProperties::ReportLogoFile, Picture("logo.jpg", Qt::blue));
    // The signature file is set without its switch, which is why its place on the page must stay
    // white.
    Settings.Set(&TProperties::ReportSignFile, Picture("sign.jpg", Qt::red));
    Offer.CarLabel = "<b>VW</b> Golf";
    // 200 repeats of 15 characters make 3000, too many for the one page. The text has to be cut
    // with an ellipsis, so its last word must not appear.
    Offer.Description = QString("Sehr gepflegt. ").repeated(200) + "Schlusswort";
    Open();
    const QString pdf = SavePdf(Window.get());
    EXPECT_EQ(SuggestedName, "Kaufbestaetigung.pdf");

    const auto info = PdfInfo(pdf);
    EXPECT_EQ(info["Pages"], "1");
    EXPECT_TRUE(info["Page size"].endsWith("(A4)"));
    EXPECT_EQ(info["Author"], "Jörg Müller");
    EXPECT_EQ(info["Subject"], "VUR Rido - Kaufbestätigung");
    EXPECT_EQ(info["Producer"], "VUR Rido");

    const QString text = PdfText(pdf);
    for (const char* wanted : {"Autohaus Müller (Süd)", "St.-Nr.: 215/5012/0815", "Erika Beispiel", "<b>VW</b> Golf",
                               "Tel.: +49 (0)3023125000", "12.490 EURO", "10.03.2026", "… Zusatzvereinbarungen",
                               "(§§433, 434 f., 439, 440 BGB)."})
        EXPECT_TRUE(text.contains(wanted)) << wanted << qPrintable(" in " + text);
    for (const char* unwanted : {"Mobil:", "UStID", "MwSt.", "Schlusswort"})
        EXPECT_FALSE(text.contains(unwanted)) << unwanted;
    EXPECT_EQ(text.count("50667 Köln"), 2) << "Once for the buyer, once for the seller";

    const std::pair<const char*, QPointF> places[] = {
        {"Autohaus", {143, 12}}, {"Erika", {12, 72}}, {"12.490", {40, 147}}, {"Unterschrift", {50, 275}}};
    for (const auto& [word, place] : places)
        EXPECT_LT((PdfPosition(pdf, word) - place).manhattanLength(), 1) << word;
    EXPECT_TRUE(Resembles(PdfColor(pdf, 1, {50, 35}), Qt::blue));
    EXPECT_TRUE(Resembles(PdfColor(pdf, 1, {175, 264}), Qt::white)) << "The signature is switched off";
}

TEST_F(PurchaseWindow, PrintsOnlyWhatTheDealerSaidYesTo)
{
    StartOnASharingDesktop();
    Offer.Type = seTumbril;
    Open();
    WaitForOutput(Window.get());
    ClickButton(Window.get(), "Bearbeiten");
    for (const char* unused : {"build", "mileage", "fuel"})
        EXPECT_TRUE(!Field<QLineEdit>(unused)->isEnabled() && Field<QLineEdit>(unused)->text().isEmpty());
    Field("agreements")->setPlainText("Abholung am Freitag");
    Field<QLineEdit>("price")->setText("11900.50");
    // Return in a field must not close the window, which Apply needs next.
    QTest::keyClick(Field<QLineEdit>("price"), Qt::Key_Return);
    Apply(Window.get(), QMessageBox::Yes);

    ClickButton(Window.get(), "Bearbeiten");
    Field("agreements")->setPlainText("Verworfen");
    Apply(Window.get(), QMessageBox::No);

    WaitForOutput(Window.get());
    ClickButton(Window.get(), "Drucken");
    auto* dialog = WaitForWindow<QPrintDialog>();
    const TTempFolder chosen;
    const QString printed = chosen.Path("printed.pdf");
    // With a file name set, QPrinter writes a file instead of sending to a printer. This has to
    // happen before the dialog is accepted, because printing follows from that.
    dialog->printer()->setOutputFileName(printed);
    dialog->done(QDialog::Accepted);

    const QString saved = SavePdf(Window.get(), &chosen);
    EXPECT_EQ(ModeOf(printed), 0664U);
    for (const QString& pdf : {saved, printed}) {
        const QString text = PdfText(pdf);
        EXPECT_TRUE(text.contains("Abholung am Freitag") && text.contains("11.900,50 EURO")) << qPrintable(text);
        EXPECT_FALSE(text.contains("Verworfen") || text.contains("Benzin"));
        EXPECT_LT((PdfPosition(pdf, "Abholung") - QPointF(12, 207)).manhattanLength(), 1);
    }
}

TEST_F(PurchaseWindow, KeepsTheAppliedAddressWhenTheSellerArrivesLate)
{
    // The answer is delivered by the event loop, which does not run until the address is applied.
    Open();
    EXPECT_FALSE(FindButton(Window.get(), "Drucken")->isEnabled());
    ClickButton(Window.get(), "Bearbeiten");
    Field("address")->setPlainText("Von Hand");
    Apply(Window.get(), QMessageBox::Yes);

    // A later window's seller shows that this one's has had its time.
    const auto first = std::exchange(Window, nullptr);
    // Open() assigns a new window to Window, so the first one had to be moved out to survive.
    Open();
    ClickButton(Window.get(), "Bearbeiten");
    EXPECT_TRUE(WaitUntil([this] { return Field("address")->toPlainText() == u"Erika Beispiel"; }));
    Window.reset();

    const QString text = PdfText(SavePdf(first.get()));
    EXPECT_TRUE(text.contains("Von Hand") && !text.contains("Erika"));
}

} // namespace
