/*
 * Checks what the list shows, both as text and as pixels. The formatting and card content
 * functions are called directly and compared as strings, which read German because the fixture's
 * Translation starts in that language. For the looks, a test opens a real list, changes its offers
 * through UpdateOffer and grabs the view, so its coordinates depend on the row height and the card
 * layout. A picture shows up some time after its offer has got it, so tests for pictures wait
 * instead of grabbing once.
 */
#include "base/dates.h"
#include "base/phone_numbers.h"
#include "list_fixture.h"
#include "model/equipment.h"
#include "model/offer_json.h"
#include "resultlist/list_texts.h"
#include "resultlist/paint/card_content.h"
#include "resultlist/paint/data_painter.h"
#include "ui/colors.h"
#include "ui/skins.h"

#include <QBuffer>
#include <QPainter>

namespace {

class Painting : public TListFixture
{
protected:
    // Renders the viewport anew on each call, so a change needs no repaint event first. The header
    // lies outside the viewport: with cards 100 high and the list unscrolled, y 50, 150 and 250
    // hit the first three visible rows.
    QColor Pixel(int x, int y) const { return View()->viewport()->grab().toImage().pixelColor(x, y); }

    TVURDataListLanguage Captions{Translation};
};

// Trimming lets a fact that lacks its caption or its value stand without a stray blank, like
// "Getriebe" for a camper whose gear is "-".
QString Words(const TFacts& facts)
{
    QStringList words;
    for (const TFact& fact : facts)
        words << (fact.Caption + u' ' + fact.Value).trimmed();
    return words.join('|');
}

TEST_F(Painting, ValuesReadAsADealerWritesThem)
{
    const QDateTime now = Clock.Now();
    // Takes the age of an auction in days. It runs for seven: age 6 leaves one day, "Morgen", age
    // 7 leaves none, "Heute", and age 8 is past the end, "Beendet".
    const auto auctionEnd = [&](int age) {
        return AuctionEndText(AuctionDaysLeft(now.date().addDays(-age), now.date()));
    };
    // The clock stands at 09:30 on 10.03.2026. Both 23 and 25 hours earlier fall on the day
    // before, yet the first gives a time and the second a date, so the age in hours decides, not
    // the calendar day. A null date reads as the zero date, 30.12.1899, while an empty price stays
    // empty.
    const std::pair<QString, const char*> cases[] = {
        {FormatGroupedNumber("150000"), "150.000"},
        {FormatGroupedNumber("150.000 km"), "150.000 km"},
        {PriceText("12490,5"), "12.490,5 €"},
        {PriceText(""), ""},
        {DateOrTimeText(now.addSecs(-23 * 3600), now), "10:30:00"},
        {DateOrTimeText(now.addSecs(-25 * 3600), now), "09.03.2026"},
        {DateOrTimeText({}, now), "30.12.1899"},
        {DateTimeToText(OrZeroDate({})), "30.12.1899"},
        {FormatPhoneCountryCode("493023125000"), "+49 (0)3023125000"},
        {FormatPhoneCountryCode("4312345"), "+4312345"},
        {auctionEnd(0), "in 7 Tagen"},
        {auctionEnd(6), "Morgen"},
        {auctionEnd(7), "Heute"},
        {auctionEnd(8), "Beendet"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(text, expected);
}

TEST_F(Painting, CardsSayWhatMattersInTheirCategory)
{
    EXPECT_EQ(Words(FeatureLines(SampleOffer(seTrailer), Captions)[0]),
              "EZ 01/2016|Achsen: 3|zGG: 39.000|Nutzlast: 31.200");
    EXPECT_EQ(Words(FeatureLines(SampleOffer(seBike), Captions)[1]),
              "Hubraum: 1.170 ccm|Kraftstoff Benzin|Getriebe Schaltung");
    TDataEntry camper = SampleOffer(seCamper);
    camper.Gear = "-";
    EXPECT_EQ(Words(FeatureLines(camper, Captions)[1]), "Getriebe|Kraftstoff Diesel");

    TSearchEntry search = SampleSearch();
    search.IsMwStNew = 2;
    // The crane is set as well, but it must stay out of the equipment line expected below.
    search.HasAirCondition = search.IsNewCar = search.HasCrane = true;
    EXPECT_EQ(Words(CriteriaColumns(search, Captions)[1]),
              "Aufbau beliebig|Preis: beliebig bis 20.000|MwSt. nicht Ausweisbar");
    EXPECT_EQ(EquipmentLine(search, Captions), "Klima, Neuwagen");
}

// Goes through languages, categories and equipment, so a new piece of equipment needs its caption
// in all languages before this passes. The word in the message tells which one lacks it.
TEST_F(Painting, AllEquipmentHasACaptionInEveryLanguage)
{
    for (const QString& language : Translation.Languages()) {
        Translation.SetLanguage(language);
        for (const TSearchEntryType type : VehicleCategories) {
            for (const TEquipment& equipment : Equipment(type))
                EXPECT_NE(Translation.Text("datalist", equipment.CaptionKey), "") << equipment.Word;
        }
    }
}

TEST_F(Painting, StripesCountHiddenRowsAndTheHighlightLiesOnTop)
{
    Open(TListSetup::Live(sePKW), 4);
    List->UpdateOffer(List->Rows()[0], [](TDataEntry& offer) {
        offer.HighlightVehicle = true;
        // Red is in the low byte: 0x0080FF means red 0xFF, green 0x80 and blue 0, which is the
        // QColor(255, 128, 0) expected below.
        offer.HighlightColor = 0x0080FF;
    });
    List->UpdateOffer(List->Rows()[1], [](TDataEntry& offer) { offer.Telephone.clear(); });
    // Hides the second offer, which has just lost its number, so that offers 1, 3 and 4 are left
    // at y 50, 150 and 250.
    List->SetFilter({.FilterOnlyWithNumber = true});
    EXPECT_EQ(Pixel(4, 50), QColor(255, 128, 0));
    // Offers 1 and 3 have the even indexes 0 and 2 among all rows and share the plain background;
    // offer 4 at index 3 has the stripe. Counting visible rows would stripe the second card
    // instead. The highlight covers x 4 but no longer x 9.
    EXPECT_EQ(Pixel(9, 150), Pixel(9, 50));
    EXPECT_EQ(Pixel(9, 250), QColor(245, 245, 245));
    List->setPalette(SkinPalette(skDark));
    EXPECT_EQ(Pixel(9, 250), Accents(List->palette()).Stripe);

    // Auctions and inventory results were found by no saved search of the dealer's.
    for (const TListSetup& setup : {TListSetup::Auctions(), TListSetup::Inventory()}) {
        Open(setup, 1);
        List->UpdateOffer(List->Rows()[0], [](TDataEntry& offer) {
            offer.HighlightVehicle = true;
            offer.HighlightColor = 0x0080FF;
        });
        EXPECT_NE(Pixel(4, 50), QColor(255, 128, 0)) << setup.DataMode;
    }
}

TEST_F(Painting, PicturesAppearOnceDecodedAndFollowTheOffer)
{
    Open(TListSetup::Live(sePKW), 1);
    const auto showsCarIn = [&](int number, int hue) {
        List->UpdateOffer(List->Rows()[0], [&](TDataEntry& offer) { offer.Picture = SamplePicture(number); });
        // The saturation tells the coloured car from a grey or white background, whose hue would
        // mean nothing.
        return WaitUntil([&] { return Pixel(62, 69).saturation() > 100 && std::abs(Pixel(62, 69).hue() - hue) < 20; });
    };
    EXPECT_TRUE(showsCarIn(0, 215));

    // PicURL is cleared too and stays empty in the next update, so the two images compared differ
    // in nothing but the picture's bytes.
    List->UpdateOffer(List->Rows()[0], [](TDataEntry& offer) { offer.PicURL = offer.Picture = {}; });
    const QImage withoutPicture = View()->grab().toImage();
    List->UpdateOffer(List->Rows()[0], [](TDataEntry& offer) { offer.Picture = "no picture at all"; });
    EXPECT_TRUE(WaitUntil([&] { return View()->grab().toImage() == withoutPicture; }));
}

TEST_F(Painting, APictureFillsItsBoxWithoutTheBarsThatItIsStoredWith)
{
    Open(TListSetup::Live(sePKW), 1);
    // The red area leaves black bars of 4 and 5 columns at the sides, the green one bars of 9 and
    // 10 rows above and below.
    for (const auto& [inside, color] : {std::pair(QRect(4, 0, 93, 70), Qt::red), {QRect(0, 9, 102, 51), Qt::green}}) {
        QImage stored(102, 70, QImage::Format_RGB32);
        stored.fill(Qt::black);
        QPainter(&stored).fillRect(inside, color);
        QBuffer file;
        // BMP stores the colours without loss, which allows the exact comparison below.
        stored.save(&file, "BMP");
        List->UpdateOffer(List->Rows()[0], [&](TDataEntry& offer) { offer.Picture = file.data(); });
        const QColor expected = color;
        // The two points lie near opposite corners of the picture's box, so a bar left on any side
        // would blacken one of them. In the second round the wait also covers the time in which
        // the red picture is still shown.
        EXPECT_TRUE(WaitUntil([&] { return Pixel(11, 25) == expected && Pixel(113, 94) == expected; }));
    }
}

TEST_F(Painting, CardsFollowTheLanguage)
{
    Open(TListSetup::Live(sePKW), 1);
    const QImage german = List->grab().toImage();
    // The list stays open and its offers stay as they are, so a difference can come only from the
    // language.
    Translation.SetLanguage("English");
    EXPECT_NE(List->grab().toImage(), german);
}

TEST_F(Painting, OnlyTablesWithoutPrintButtonHaveTheBand)
{
    const std::tuple<TListSetup, TViewMode, bool> cases[] = {{TListSetup::Live(seTractor), vmVURTable, true},
                                                             {TListSetup::Live(seTractor), vmVUR, false},
                                                             {TListSetup::Watch(seTractor), vmVURTable, false}};
    for (const auto& [setup, mode, hasBand] : cases) {
        Open(setup, 2);
        List->SetViewMode(mode);
        EXPECT_EQ(List->findChild<QWidget*>("previewBand")->isVisible(), hasBand);
        EXPECT_EQ(View()->rowHeight(1), mode == vmVUR ? 100 : 20);
    }
}

} // namespace

TEST_F(Painting, ARowAndItsPainterTellTheirFieldsAsJson)
{
    Open(TListSetup::Live(seTrailer));
    TDataEntry offer = SampleOffer(seTrailer);
    offer.OldCosts = "9900";
    offer.IsDeleted = true;
    const TRowHandle row = List->AddDataEntry(offer);
    const QJsonObject json = row->ToJson();
    TDataEntry shown = row->CarsData;
    // The JSON leaves the picture out, so the copy has to lose its own before the comparison.
    shown.Picture.clear();
    EXPECT_EQ(CreateFromJson(seTrailer, json["carsData"].toObject()), shown);
    EXPECT_TRUE(json["searchesData"].isNull());
    EXPECT_TRUE(json["costsChanged"].toBool() && json["entryDeleted"].toBool() && !json["isOpen"].toBool());

    Open(TListSetup::Searches(seBike));
    TSearchEntry search;
    search.ID = 7;
    search.Name = "Enduro";
    const QJsonObject searchJson = List->AddSearchEntry(search)->ToJson();
    EXPECT_TRUE(searchJson["carsData"].isNull());
    // Compares the whole object, so an additional key fails just as a wrong value does.
    EXPECT_EQ(searchJson["searchesData"].toObject(), (QJsonObject{{"id", 7}, {"name", "Enduro"}, {"isActive", false}}));

    TDataPainter painter(TListSetup::Watch(seCamper), Translation, Clock);
    const QPalette dark = SkinPalette(skDark);
    // The colours reported by ToJson come from the palette given here, so this has to come first.
    painter.Prepare(dark);
    const QJsonObject painterJson = painter.ToJson();
    const QJsonObject setup = painterJson["setup"].toObject();
    EXPECT_EQ(setup["dataType"].toInt(), seCamper);
    EXPECT_EQ(setup["dataMode"].toInt(), dmCars);
    EXPECT_TRUE(setup["showComment"].toBool() && !setup["showTelephone"].toBool());
    EXPECT_EQ(painterJson["now"].toInteger(), DateTimeToUnix(Clock.Now()));
    EXPECT_EQ(painterJson["colors"]["base"].toString(), dark.color(QPalette::Base).name());
    EXPECT_TRUE(painterJson["colors"]["isDarkMode"].toBool());
}

TEST_F(Painting, CaptionsTakenFromAnotherListAnswerAsItsOwn)
{
    const TTestTranslation english("English");
    TVURDataListLanguage source(english);
    // One caption is read from each side before Assign. Afterwards Captions must answer in English
    // for a key it has already answered in German, and for keys that the source was never asked
    // for.
    EXPECT_EQ(source[Caption::EZ], "Reg.");
    EXPECT_EQ(Captions[Caption::Color], "Farbe");

    Captions.Assign(source);
    for (const char* key : {Caption::EZ, Caption::Color, Caption::Build, Caption::Dealer, Caption::Cargo,
                            Caption::LoadPicture, "11", "62", "s10"})
        EXPECT_EQ(Captions[key], english.Text("datalist", key)) << key;
    EXPECT_EQ(Captions[Caption::Color], "Colour");
}
