/*
 * Follows a search from its source to its use: derived from an offer or a saved search, loaded
 * into the inventory form, read back, checked, and matched against a vehicle. Reading back matters
 * because the form holds what its lists allow, so values can change on the way. The fixture brings
 * lists, services and translation and adds one form per test, which keeps its content between
 * loads. Most comparisons join a few criteria into one text, where an empty piece is a criterion
 * left blank.
 */
#include "feed/matching/search_matcher.h"
#include "inventory/derived_criteria.h"
#include "inventory/inventory_form.h"
#include "masks/masks_fixture.h"
#include "masks/vur_color_select.h"
#include "support/feed/open_search.h"
#include "ui/skins.h"

namespace {

using S = TSearchEntry;
using O = TDataEntry;

class DerivedCriteria : public TMasksFixture
{
protected:
    // The hitch, the xenon lights and IsMwSt are set to show which of them a derived search takes
    // over.
    static TDataEntry Car()
    {
        return {.CarLabel = "Mercedes-Benz C 220 d T Avantgarde",
                .Costs = "12000",
                .IsMwSt = true,
                .Offeror = ofPrivate,
                .Build = "Kombi",
                .Color = "Schwarz metallic",
                .ConstructionYear = "05/2015",
                .Fuel = "Diesel",
                .Gear = "Automatik",
                .Kilometer = "125.000 km",
                .Power = "110 (150 PS)",
                .HasHitch = true,
                .HasXenon = true};
    }

    // Leaves the form filled, so Shown and SortingOrders afterwards describe this load.
    TSearchEntry InForm(const TSearchEntry& criteria, TLoadedPower power)
    {
        fForm.Load(criteria, power);
        return fForm.Read();
    }

    // Finds the box by its object name and does not check the result, so a renamed box crashes the
    // test.
    QString Shown(const char* name) const { return fForm.findChild<QComboBox*>(name)->currentText(); }

    QStringList SortingOrders() const
    {
        const auto* box = fForm.findChild<QComboBox*>("sorting");
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }

    // Uses fServices of the base class, which is complete before this member is built.
    TInventoryForm fForm{fServices};
};

QString Joined(const TSearchEntry& search, std::initializer_list<QString S::*> criteria)
{
    QStringList texts;
    for (const auto criterion : criteria)
        texts << search.*criterion;
    return texts.join(u'|');
}

} // namespace

TEST_F(DerivedCriteria, ACarGivesASearchAroundItself)
{
    // Price, kilometres and power get a tenth either way: 12000 becomes 10800 to 13200, and 110
    // becomes 99 to 121. The month is widened to the whole year 2015. The hitch and IsMwSt of the
    // car are missing here, so they must not be carried over.
    const TSearchEntry expected = {.HighlightColor = TVURColorSelect::DefaultColor,
                                   .CarLabel = "Mercedes-Benz",
                                   .Model = "220",
                                   .Build = "Kombi",
                                   .Color = "Schwarz",
                                   .Fuel = "Diesel",
                                   .Gear = "Automatik",
                                   .ConstructionYearFrom = "01.01.2015",
                                   .ConstructionYearTo = "31.12.2015",
                                   .CostsFrom = "10800",
                                   .CostsTo = "13200",
                                   .KilometerFrom = "112500",
                                   .KilometerTo = "137500",
                                   .PowerFrom = "99",
                                   .PowerTo = "121",
                                   .Offeror = ofPrivate,
                                   .HasXenon = true};
    EXPECT_EQ(SearchFromOffer(Car(), fLists), expected);
}

TEST_F(DerivedCriteria, EachCategoryHasItsOwnRules)
{
    // One field of an offer and the two criteria to look at, which need not both stem from that
    // field.
    struct TCase
    {
        TSearchEntryType Type;
        QString O::*Field;
        QString Text;
        QString S::*First;
        QString S::*Second;
        QString Expected;
    };
    // At 10000 the price range is a fifth either way, not the tenth used for 12000. A number has
    // to open the text: "ca. 110 kW" gives no range. For 85 kW the limits 76.5 and 93.5 become 76
    // and 94. Weights and capacities move up to the next step of their list, so 7.501 becomes 12 t
    // and 1.200 ccm becomes 2000. Above the last step the categories differ: a trailer of 40.000
    // gets "32 t" upwards, while seTumbril stays blank.
    const TCase cases[] = {
        {sePKW, &O::Costs, "10000", &S::CostsFrom, &S::CostsTo, "8000|12000"},
        {sePKW, &O::Costs, "VB", &S::CostsFrom, &S::CostsTo, "|"},
        {sePKW, &O::Kilometer, "0 km", &S::KilometerFrom, &S::KilometerTo, "beliebig|beliebig"},
        {sePKW, &O::ConstructionYear, "01/0001", &S::ConstructionYearFrom, &S::ConstructionYearTo, "|"},
        {sePKW, &O::ConstructionYear, "2019", &S::ConstructionYearFrom, &S::ConstructionYearTo, "|"},
        {sePKW, &O::Power, "85 kW (116 PS)", &S::PowerFrom, &S::PowerTo, "76|94"},
        {sePKW, &O::Power, "ca. 110 kW (150 PS)", &S::PowerFrom, &S::PowerTo, "beliebig|beliebig"},
        {sePKW, &O::CarLabel, "*TOP* VW Golf", &S::CarLabel, &S::Model, "Alle|"},
        {seTumbril, &O::CarLabel, "Böckmann Andere Comfort", &S::CarLabel, &S::Model, "Böckmann|  comfort"},
        {seTumbril, &O::TotalWeight, "750", &S::TotalWeightFrom, &S::TotalWeightTo, "7.5 t|7.5 t"},
        {seTumbril, &O::TotalWeight, "7.501", &S::TotalWeightFrom, &S::TotalWeightTo, "12 t|12 t"},
        {seTumbril, &O::TotalWeight, "7500,5", &S::TotalWeightFrom, &S::TotalWeightTo, "12 t|12 t"},
        {seTumbril, &O::TotalWeight, "750 kg", &S::TotalWeightFrom, &S::TotalWeightTo, "beliebig|beliebig"},
        {seTumbril, &O::TotalWeight, "40.000", &S::TotalWeightFrom, &S::TotalWeightTo, "|"},
        {seTumbril, &O::Axes, "2", &S::Axes, &S::KilometerFrom, "2|"},
        {seTruckSmall, &O::CarLabel, "VW Crafter 35 ", &S::CarLabel, &S::Model, "VW| Crafter 35 "},
        {seTruckSmall, &O::Build, "Koffer", &S::Category, &S::Axes, "Koffer|beliebig"},
        {seTruckBig, &O::Gear, "Automatik", &S::Gear, &S::Category, "Automatik|Beliebig"},
        {seTrailer, &O::TotalWeight, "40.000", &S::TotalWeightFrom, &S::TotalWeightTo, "32 t|beliebig"},
        {seTrailer, &O::TotalWeight, "", &S::TotalWeightFrom, &S::Country, "beliebig|Deutschland"},
        {seTractor, &O::Kilometer, "999.999 km", &S::KilometerFrom, &S::KilometerTo, "899999|1099999"},
        {seTractor, &O::Kilometer, "1.250.000 km", &S::KilometerFrom, &S::KilometerTo, "beliebig|beliebig"},
        {seCamper, &O::Color, "Blau", &S::Color, &S::Gear, "Blau|"},
        {seBike, &O::CA, "1.200 ccm", &S::CapacityFrom, &S::CapacityTo, "2000|2000"},
        {seBike, &O::CA, "7000 ccm", &S::CapacityFrom, &S::CapacityTo, "6000|beliebig"},
        {seBike, &O::CA, "124,5 ccm", &S::CapacityFrom, &S::CapacityTo, "125|125"},
        {seBike, &O::CA, "ca. 125 ccm", &S::CapacityFrom, &S::CapacityTo, "beliebig|beliebig"},
    };
    for (const TCase& each : cases) {
        // Everything but the type and one field keeps its default, so a second criterion of
        // another kind shows the value a category starts with.
        TDataEntry offer{.Type = each.Type};
        offer.*each.Field = each.Text;
        EXPECT_EQ(Joined(SearchFromOffer(offer, fLists), {each.First, each.Second}), each.Expected);
    }
}

TEST_F(DerivedCriteria, ACarFillsTheForm)
{
    // The expected texts below follow this order.
    const auto all = {&S::CarLabel,          &S::Model,       &S::Build,   &S::Gear,
                      &S::CostsTo,           &S::KilometerTo, &S::PowerTo, &S::ConstructionYearFrom,
                      &S::ConstructionYearTo};
    const TSearchEntry search = InForm(InventoryCriteriaFromOffer(Car(), fLists), TLoadedPower::Completed);
    // The same numbers as in the derived search, but the power now has its PS beside it: 121 kW
    // are 164.5 PS, shown as 165.
    EXPECT_EQ(Joined(search, all),
              "Mercedes-Benz|220|Kombi|Automatik|13200|137500|121 kW (165 PS)|01.01.2015|31.12.2015");
    EXPECT_EQ((QStringList{Shown("powerfrom"), Shown("powerto"), Shown("coststo")}),
              (QStringList{"99 kW (135 PS)", "121 kW (165 PS)", "13200"}));
    // Texts of another language need other widths, so the form is resized before each picture. The
    // pictures use both skins if there is a language besides Deutsch.
    for (const QString& language : fTranslation.Languages()) {
        fTranslation.SetLanguage(language);
        ApplySkin(language == "Deutsch" ? skSterling : skDark);
        fForm.resize(fForm.sizeHint());
        SaveScreenshot(&fForm, "inventory_from_offer_" + language);
    }
    // Unlike the plain derived search, the inventory criteria do carry IsMwSt over; the hitch is
    // still left out.
    EXPECT_TRUE(search.IsMwStBool() && search.HasXenon && !search.HasHitch);
    EXPECT_TRUE(search.Offeror == ofPrivate && search.CrashCars == ccDontShow);

    // An unknown make falls back to the one a fresh form shows, and a year that cannot be read
    // leaves both dates open. "Manuell" comes back as Schaltgetriebe.
    const TDataEntry stranger = {.CarLabel = "Unbekannt", .ConstructionYear = "neu", .Gear = "Manuell"};
    EXPECT_EQ(Joined(InForm(InventoryCriteriaFromOffer(stranger, fLists), TLoadedPower::Completed), all),
              "Abarth|Alle|beliebig|Schaltgetriebe|beliebig|beliebig|beliebig|beliebig|beliebig");
}

TEST_F(DerivedCriteria, ASavedSearchFillsTheFormAndAResetEmptiesIt)
{
    for (const char* name : {"costsfrom", "kilometerto", "powerfrom"})
        EXPECT_EQ(fForm.findChild<QComboBox*>(name)->currentText(), AnyValue) << name;
    // Taken before anything is loaded, as the measure for the reset at the end.
    const TSearchEntry fresh = fForm.Read();
    EXPECT_EQ(Joined(fresh, {&S::CarLabel, &S::Model, &S::ConstructionYearFrom, &S::DaysOld, &S::Country}),
              "Abarth|Alle|beliebig|beliebig|Deutschland");

    TSearchEntry saved = OpenSearch(sePKW);
    saved.CarLabel = "VW";
    saved.Model = "Golf;Polo";
    saved.CostsFrom = "5000";
    saved.CostsTo = "12345";
    saved.PowerFrom = "90";
    // A bare year; the form gives it back as 01.01.2015 for both ends.
    saved.ConstructionYearFrom = saved.ConstructionYearTo = "2015";
    saved.TextSearch = R"({"type":0})";
    saved.Country = "Belgien";
    saved.IsMwStNew = 1;
    saved.HasHitch = saved.HasSportPackage = true;
    // AsItStands leaves the power as "90", where Completed would add the unit and the PS. The
    // 12345 comes back as beliebig, Belgien as Deutschland, and the sport package is lost, while
    // the hitch stays.
    const TSearchEntry search = InForm(InventoryCriteriaFromSearch(saved, fLists), TLoadedPower::AsItStands);
    EXPECT_EQ(Shown("powerfrom"), "90") << "As it was typed";
    EXPECT_EQ(
        Joined(search, {&S::Model, &S::CostsFrom, &S::CostsTo, &S::ConstructionYearTo, &S::TextSearch, &S::Country}),
        R"(Golf;Polo|5000|beliebig|01.01.2015|{"type":0}|Deutschland)");
    EXPECT_TRUE(search.IsMwStBool() && search.HasHitch && !search.HasSportPackage);
    EXPECT_TRUE(CheckInventorySearch(search).empty()) << "Equal dates pass";

    saved.Build = "Kombi;Limousine";
    saved.Fuel = "Diesel";
    saved.Color = "";
    EXPECT_EQ(Joined(InForm(InventoryCriteriaFromSearch(saved, fLists), TLoadedPower::AsItStands),
                     {&S::Build, &S::Fuel, &S::Color}),
              "beliebig;Kombi;Limousine|beliebig;Diesel|beliebig")
        << "Each list keeps its first entry ticked beside those of the search";

    fForm.Reset();
    // Compares the whole search, so a field that Reset forgets shows up even if no line above
    // looks at it.
    EXPECT_EQ(fForm.Read(), fresh);
}

TEST_F(DerivedCriteria, TheSortBoxOffersWhatFilledTheForm)
{
    const QStringList afterReset = {"Datum", "Preis"};
    const QStringList fromOffer = {"Preis", "Alter (Nur Mobile)"};
    EXPECT_EQ(SortingOrders(), afterReset);
    EXPECT_EQ(Shown("sorting"), "Datum");

    // Picks the second entry first, so the 0 after Load proves that the choice went back to the
    // start and was not merely untouched.
    fForm.SetSortingOrder(1);
    fForm.Load(InventoryCriteriaFromOffer(Car(), fLists), TLoadedPower::Completed);
    EXPECT_EQ(SortingOrders(), fromOffer);
    EXPECT_EQ(fForm.SortingOrder(), 0);
    fForm.SetSortingOrder(1);
    fForm.Reset();
    EXPECT_EQ(SortingOrders(), afterReset);
    EXPECT_EQ(fForm.SortingOrder(), 0);
    // ListedOrder is an index into the entries after a reset and has to move along if their order
    // changes.
    EXPECT_EQ(afterReset.value(TInventoryForm::ListedOrder), "Preis");
}

TEST_F(DerivedCriteria, ASearchFromAnOfferSavesUnchangedAndTakesItsOwnVehicle)
{
    // First, third and last month, because the derived range must take in both ends of its year.
    for (const QString registered : {"01/2019", "03/2019", "12/2019"}) {
        const TDataEntry offer = {.CarLabel = "Audi A4", .ConstructionYear = registered};
        std::optional<TSearchEntry> stored;
        // The callback writes into stored, which is still empty if saving was refused.
        QDialog* mask = Activate(ShowEditMask(&fOwner, fServices, SearchFromOffer(offer, fLists), true,
                                              [&](const std::optional<TSearchEntry>& search) { stored = search; }));
        ClickButton(mask, "Speichern");
        // The text after the check is evaluated only on failure, when it adds what the message box
        // says.
        ASSERT_TRUE(stored) << registered.toStdString() << " " << AnswerMessageBox().toStdString();
        EXPECT_EQ(QStringList({stored->ConstructionYearFrom, stored->ConstructionYearTo}),
                  QStringList({"01.01.2019", "31.12.2019"}));

        stored->IsActive = true;
        TSearchMatcher matcher(sePKW, {*stored}, AllMarketplaces());
        // Holds just what the derived search asks about; a further criterion slipping into the
        // search could make it refuse its own vehicle.
        const QJsonObject item{{"platform", "1"},
                               {"manufacturer", "Audi"},
                               {"carlabel", "Audi A4 Avant"},
                               {"countrycode", "DE"},
                               {"constructionyear", registered}};
        EXPECT_TRUE(matcher.ValidWithFilter(item)) << registered.toStdString();
    }
}

TEST(InventoryCheck, TellsOfMakeAndRadiusAndTheFirstReversedRange)
{
    // Make and model stay open, and the radius has no postal code. Two ranges are reversed, but
    // the kilometres are reported and the costs are not, so one fault stands for the ranges.
    // Compared as text, "1.000.000" would come before "150.000", so the limits have to be read as
    // numbers.
    TSearchEntry search = OpenSearch(sePKW);
    search.PostalRadius = "50 km";
    search.KilometerFrom = "1.000.000";
    search.KilometerTo = "150.000";
    search.CostsFrom = "60";
    search.CostsTo = "50";
    const std::vector<TSearchFault> expected = {
        {Msg::ChooseMakeAndModel}, {Msg::RadiusNeedsPostalCode}, {Msg::ReversedRange, Msg::RangeKilometers}};
    EXPECT_EQ(CheckInventorySearch(search), expected);
}
