/*
 * Pins how TISearchesHandling turns the texts of the search masks into ids without opening a file.
 * Static functions take a figure out of a text, while member functions look up a name, some of
 * them by category or make as well. A miss is part of the contract and differs by function: it can
 * give an empty string, a fixed number or the text itself.
 */
#include "lookup/searches_handling.h"

#include "support/testing.h"

using TIds = TISearchesHandling;

TEST(SearchesHandling, ReadsFiguresOutOfTexts)
{
    const struct
    {
        // A plain function pointer takes static members only; the conversions that need an object
        // are tested further down.
        QString (*Convert)(const QString&);
        // Weights go from tonnes to kilograms, so 3.5 t gives 3500. The blank before kW matters:
        // 75 kW (102 PS) gives 75, but 75kW (102 PS) gives 102. For gears a text that is not
        // known, even Beliebig with a capital, gives 1 like Automatik.
        std::vector<std::pair<QString, QString>> Cases;
    } rules[] = {
        {TIds::PowerFromToID, {{"75 kW (102 PS)", "75"}, {"75kW (102 PS)", "102"}, {"75kW", "0"}, {"100", "100"}}},
        {TIds::PowerToToID, {{"beliebig", "0"}, {"", "0"}}},
        {TIds::ZipRadiusToID, {{"BELIEBIG", ""}, {"100 km", "100"}, {"weit", "0"}}},
        {TIds::GearToID,
         {{"beliebig", "0"}, {"Beliebig", "1"}, {"Schaltgetriebe", "2"}, {"Automatik", "1"}, {"", "1"}}},
        {TIds::EmissionClassToID, {{"Euro 6", "6"}, {"Euro", ""}, {"beliebig", ""}}},
        {TIds::TWToId, {{"3.5 t", "3500"}, {"12 t", "12000"}, {"1.2.3", "12.300"}, {"Beliebig", "0"}, {"", "0"}}},
        {TIds::CCMToId, {{"125", "125"}, {"Beliebig", ""}}},
        {TIds::KMFromToID, {{"beliebig", "beliebig"}}},
        {TIds::DaysOldToID, {{"seit 14 Tagen", "14"}, {"beliebig", "0"}, {"", "1"}}},
    };
    for (const auto& rule : rules) {
        for (const auto& [text, id] : rule.Cases)
            EXPECT_EQ(rule.Convert(text), id) << text;
    }
}

TEST(SearchesHandling, TakesNamesExactlyAsTheMasksSpellThem)
{
    const TIds ids;
    EXPECT_EQ(ids.CountryToID("Österreich"), "AT");
    EXPECT_EQ(ids.CountryToID("deutschland"), "");
    EXPECT_EQ(ids.ColorToID("Weiss"), "12");
    EXPECT_EQ(ids.ColorToID("Weiß"), "");
    EXPECT_EQ(ids.FuelToID("andere"), "8");
    EXPECT_EQ(ids.ClimatisationTypeToID("Klimaanlage", sePKW), "2");
    // The id 2 holds for cars; for a camper the text comes back unchanged.
    EXPECT_EQ(ids.ClimatisationTypeToID("Klimaanlage", seCamper), "Klimaanlage");
}

TEST(SearchesHandling, KeepsTheBodyTypesOfTheCategoriesApart)
{
    // The same name has a different id in each of three categories. A miss has two forms:
    // seTumbril gives an empty string for Kipper, seEasyautosale returns the name.
    const std::tuple<QString, TSearchEntryType, QString> cases[] = {
        {"beliebig", sePKW, "0"},         {"Beliebig", sePKW, ""},
        {"Sportwagen/Coupè", sePKW, "3"}, {"Kipper", seTruckSmall, "18"},
        {"Kipper", seTruckBig, "17"},     {"Kipper", seTrailer, "7"},
        {"Kipper", seTumbril, ""},        {"Kipper", seEasyautosale, "Kipper"},
    };
    const TIds ids;
    for (const auto& [text, category, id] : cases)
        EXPECT_EQ(ids.BuildToID(text, category), id) << text;
}

TEST(SearchesHandling, FindsCarModelsByMakeAndName)
{
    // The make is compared with regard to case, so abarth finds nothing. X-BOW is a listed model
    // without an id and gives the same empty string as a miss.
    const std::tuple<QString, QString, QString> cases[] = {
        {"Abarth", "Alle", ""},
        {"Abarth", "500.0", "500"},
        {"abarth", "500.0", ""},
        {"KTM", "X-BOW", ""},
        {"VW", "Multivan", "$Multivan"},
        {"Mazda", "3", R"(REGEXP('mazda.*\s3\s'))"},
        {"Porsche", "911 ( alle )", "REGEXP('Porsche_.*(911|964|993|996|997).*')"},
        {"BMW", "3er Reihe (alle)", R"(PREGEXP('((3[\d]{2}[\s|id]{1})\s?)(?!ps|kw|t?km)'))"},
    };
    const TIds ids;
    for (const auto& [make, model, id] : cases)
        EXPECT_EQ(ids.ModelToID(make, model, sePKW), id) << model;
    // Bikes have no ids for models, so the name is passed on.
    EXPECT_EQ(ids.ModelToID("Honda", "CBR 600", seBike), "CBR 600");
}
