#include "document_fixture.h"
#include "documents/dat/dat_fields.h"
#include "documents/dat/dat_window.h"
#include "support/standin/stand_in.h"
#include "support/widgets/browser.h"
#include "ui/browser/browser_pane.h"

#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

TEST(DATFields, AreThoseThatTheFormCanTake)
{
    // The values come in the order location, year, month, mileage, make. Months count from 0, so
    // "05/2015" gives 2015 and 4. The 10/2008 car gets neither year nor month, and a make without
    // a number, like Trabant, gets no last value.
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"Mercedes-Benz C 200", "05/2015", "50667 2015 4 125000 570"},
        {"VW Golf", "12/2010", "50667 2010 11 125000 905"},
        {"Alfa Romeo Giulia", "01/2009", "50667 2009 0 125000 40"},
        {"BMW 320d", "10/2008", "50667 125000 130"},
        {"Trabant 601", "", "50667 125000"},
    };
    for (const auto& [label, registration, wanted] : cases) {
        QStringList values;
        for (const TDATField& field :
             DATFields({.CarLabel = label, .ConstructionYear = registration, .Kilometer = "125.000 km"}, "50667"))
            values << field.Value;
        EXPECT_EQ(values.join(u' '), wanted);
    }
}

using DATWindow = TDocumentTest;

TEST_F(DATWindow, FillsTheFormOnceItIsBuilt)
{
    TStandIn standIn;
    TBrowserEngine engine(TestBrowserSettings(Folder), Clock, Parts.Translation);
    TDataEntry car = SampleOffer(sePKW, 1);
    // The quotes and the final backslash would break a script string if pasted in as they are. The
    // form has to receive the text unchanged.
    car.Kilometer = R"(1";alert(2);"\)";
    TDAT window(Parts, engine, standIn.ServerData().DatForm, car, nullptr);
    // Must exist before open(), or a quick load could end unnoticed.
    const QSignalSpy loads(FindWidget<TDUVUzozivr>(&window), &TDUVUzozivr::OnLoadEnd);
    window.open();
    ASSERT_TRUE(WaitUntil([&] { return !loads.isEmpty(); }));

    Clock.Advance(4s);
    // The form may report while it is only partly filled, so the wait is for the report with the
    // make, the last of the fields.
    ASSERT_TRUE(WaitUntil([&] {
        const auto told = standIn.Received("filled");
        return !told.empty() && told.back().Query["make"] == u"130";
    }));
    const QMap<QString, QString> wanted = {
        {"location", "50667"}, {"year", "2017"}, {"month", "5"}, {"mileage", car.Kilometer}, {"make", "130"}};
    EXPECT_EQ(standIn.Received("filled").back().Query, wanted);

    // The card above the form leads to the listing.
    const auto doubleClickCard = [card = FindWidget<QTableView>(&window)->viewport()] {
        QTest::mouseClick(card, Qt::LeftButton, {}, {300, 10});
        QTest::mouseDClick(card, Qt::LeftButton, {}, {300, 10});
    };
    doubleClickCard();
    EXPECT_EQ(Desktop.Links, QStringList(car.GetURL()));
    // A desktop that cannot open links must lead to a message.
    Desktop.Works = false;
    doubleClickCard();
    EXPECT_EQ(AnswerMessageBox(), "Die Seite lässt sich nicht im Browser öffnen.");
}

} // namespace
