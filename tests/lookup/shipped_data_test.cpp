// A search with a wrong list entry silently finds nothing, so these tests walk all of them.

#include "base/lite_db.h"
#include "base/numbers.h"
#include "base/text.h"
#include "lookup/convert_handling.h"
#include "lookup/db_searches_handling.h"
#include "lookup/searches_handling.h"
#include "lookup/table_names.h"
#include "support/testing.h"

#include <QCoreApplication>

namespace {

// The search text is also part of PREGEXP(', so both kinds of expression are recognised.
bool IsExpression(const QString& id)
{
    return id.contains("REGEXP('");
}

/// A model's id as the expression that data/README.md says it stands for.
QRegularExpression TitleRegEx(const QString& make, QString id)
{
    // An underscore stands for a blank in both kinds of id, so it is replaced before they are told
    // apart.
    id.replace('_', ' ');
    // An expression is the text between the first two quotes: REGEXP('BMW_320') leaves BMW 320. A
    // plain id follows the make, and its $ stands for any text, so $Multivan becomes VW
    // .*Multivan. The ending lets a blank, a digit or the end of the title follow, but no further
    // letter.
    const QString pattern =
        IsExpression(id) ? id.section('\'', 1, 1) : make + ' ' + id.replace('$', ".*") + R"((\s|$|\d))";
    // Lowering the whole pattern also lowers its character classes, so an id with \S would be
    // tested as \s.
    return CaselessRegEx(pattern.toLower());
}

/// The ids that data/vurdata.db stores beside its names, read straight from the file, so that they can be held
/// against those compiled into the program.
class TStoredIds
{
public:
    TStoredIds() : fDB(QCoreApplication::applicationDirPath() + "/data/vurdata.db", TLiteDB::TOpenMode::ReadOnly) {}

    // A placeholder can stand for a value but not for a table, so the table name is joined into
    // the statement and must come from the tests themselves.
    QString Of(const QString& table, const QString& name)
    {
        return First(fDB.GetResult("SELECT value FROM " + table + " WHERE name = ?", {name}));
    }

    QString OfModel(const QString& make, const QString& name)
    {
        return First(fDB.GetResult("SELECT value FROM pkw_models WHERE manufacturer = ? AND name = ?", {make, name}));
    }

private:
    // A failed query and a missing row both give a null string, which compares equal to an empty
    // one. A check against an id that may be empty therefore cannot tell a missing row from an
    // empty value.
    static QString First(const TResultSet& rows) { return rows && !rows.Eof() ? rows.FieldAsString(0) : QString(); }

    TLiteDB fDB;
};

// Brings together the three sources that have to agree: the lists and conversions of
// TDBSearchesHandling, the raw rows of the same file, and the ids of TISearchesHandling.
class ShippedData : public testing::Test
{
protected:
    bool Finds(const QString& make, const QString& model, const QString& title) const
    {
        // An empty id has to be ruled out before the match. For BMW it would leave a pattern of
        // the make, a blank and the ending, which finds BMW 320d whatever the model was.
        const QString id = ids.ModelToID(make, model, sePKW);
        return !id.isEmpty() && TitleRegEx(make, id).match(title).hasMatch();
    }

    const TDBSearchesHandling shipped = *TDBSearchesHandling::Open(QCoreApplication::applicationDirPath());
    TStoredIds stored;
    const TISearchesHandling ids;
};

} // namespace

TEST_F(ShippedData, EveryEntryConvertsToTheValueListedBesideIt)
{
    using TLists = TDBSearchesHandling;
    using TIds = TISearchesHandling;
    // Binding the object leaves a function of the text alone, so that member functions fit into
    // Matched beside the static ones.
    const auto bound = [&](auto convert) { return std::bind_front(convert, &ids); };
    // toInt() gives 0 for a text that is not a whole number. An entry such as 5.000 would thus
    // become 0, which the loop below rejects.
    const auto asNumber = [](const QString& text) { return QString::number(text.toInt()); };
    const struct
    {
        QStringList Names;
        QString First;
        QString Table;
        // Computes the id without the file. It is a std::function because the rows fill it with
        // static functions, bound members and lambdas.
        std::function<QString(const QString&)> Matched;
        // The conversion of the same text by way of the file, called on shipped.
        QString (TLists::*Listed)(const QString&) const;
    } lists[] = {
        {shipped.ReadCostsTo(), "beliebig", "price", asNumber, &TLists::CostsToToID},
        {shipped.ReadCostsFrom(), "beliebig", "price", asNumber, &TLists::CostsFromToID},
        {shipped.ReadKilometerTo(), "beliebig", "kilometer", asNumber, &TLists::KMToToID},
        {shipped.ReadKilometerFrom(), "beliebig", "kilometer", asNumber, &TLists::KMFromToID},
        {shipped.ReadPowerTo(), "beliebig", "power", TIds::PowerToToID, &TLists::PowerToToID},
        {shipped.ReadPowerFrom(), "beliebig", "power", TIds::PowerFromToID, &TLists::PowerFromToID},
        {shipped.ReadPostalRadius(), "beliebig", "radius", TIds::ZipRadiusToID, &TLists::ZipRadiusToID},
        {shipped.ReadGears(), "beliebig", "gear", TIds::GearToID, &TLists::GearToID},
        {shipped.ReadCATo(), "beliebig", "cubic_capacity", TIds::CCMToId, &TLists::CAToToID},
        {shipped.ReadCAFrom(), "beliebig", "cubic_capacity", TIds::CCMToId, &TLists::CAFromToID},
        {shipped.ReadTWTo(), "beliebig", "totalweight", TIds::TWToId, &TLists::TWToToID},
        {shipped.ReadTWFrom(), "beliebig", "totalweight", TIds::TWToId, &TLists::TWFromToID},
        {shipped.ReadEmissonClass(), "beliebig", "emissionclass", TIds::EmissionClassToID, &TLists::EmissionClassToID},
        {shipped.ReadColors(), "beliebig", "color", bound(&TIds::ColorToID), &TLists::ColorToID},
        {shipped.ReadFuel(), "beliebig", "fuel", bound(&TIds::FuelToID), &TLists::FuelToID},
        {shipped.ReadCountries(), "Beliebig", "countries", bound(&TIds::CountryToID), &TLists::CountryToID},
        // The feed counts the axles, and sends 4 for more than three.
        {shipped.ReadAxes(), "beliebig", "axes",
         [](const QString& name) { return name == "mehr als 3" ? QString("4") : name; }, &TLists::AxesToID},
    };
    for (const auto& list : lists) {
        // An empty list would skip the inner loop and pass unnoticed, and first() needs an entry.
        ASSERT_GT(list.Names.size(), 2);
        EXPECT_EQ(list.Names.first(), list.First);
        EXPECT_EQ((shipped.*list.Listed)(list.First), "");
        // An empty id and 0 stand for no choice, so they count as seen from the start. A real
        // entry that yields one of them fails, as does one that shares its id with an earlier
        // entry.
        QSet<QString> seen{"", "0"};
        for (const QString& name : list.Names.mid(1)) {
            const QString id = list.Matched(name);
            EXPECT_EQ(stored.Of(list.Table, name), id) << name;
            EXPECT_EQ((shipped.*list.Listed)(name), id) << name;
            EXPECT_FALSE(seen.contains(id)) << name;
            seen << id;
        }
    }
    // Builds the text again from its own figure: 75 gives 75 kW (102 PS). This ties the horsepower
    // in the list to GetPSFromKW, which the ids alone would not do.
    for (const QString& name : shipped.ReadPowerFrom().mid(1)) {
        const QString kilowatts = TIds::PowerFromToID(name);
        EXPECT_EQ(name, kilowatts + " kW (" + GetPSFromKW(kilowatts.toInt()) + " PS)");
    }
}

TEST_F(ShippedData, ListsThatAreReadByPositionKeepTheirOrder)
{
    // A row that moves would change the meaning of an index although its text stays right, so
    // these lists are compared as a whole. Of the countries only the first two places are fixed.
    const std::pair<QStringList, QString> lists[] = {
        {shipped.ReadOfferor(), "Händler und Privat;Nur Händler;Nur Privat"},
        {shipped.ReadCrashCars(), "anzeigen;nicht anzeigen;nur anzeigen"},
        {shipped.ReadVatTypes(), "beliebig;ausweisbar;nicht ausweisbar"},
        {shipped.ReadAxes(), "beliebig;1;2;3;mehr als 3"},
        {shipped.ReadTWFrom(), "beliebig;3.5 t;7.5 t;12 t;18 t;26 t;32 t"},
        {shipped.ReadCAFrom(), "beliebig;50;80;125;250;400;750;1000;2000;6000"},
        {shipped.ReadClimatisationTypes(), "Beliebig;Klimaanlage oder Automatik;Klimaanlage;Klimaautomatik"},
        {shipped.ReadCountries().first(2), "Beliebig;Deutschland"},
    };
    for (const auto& [names, expected] : lists)
        EXPECT_EQ(names.join(';'), expected);
}

TEST_F(ShippedData, EveryCategoryHasMakesAndBodyTypes)
{
    for (const TSearchEntryType category : VehicleCategories) {
        const QStringList makes = shipped.ReadCarlabels(category);
        ASSERT_GT(makes.size(), 10);
        EXPECT_EQ(makes.first(), "Alle");
        for (const QString& make : makes) {
            // Fails for a make with a character that, read as a pattern, keeps the make from
            // matching itself.
            EXPECT_TRUE(IsLike(make, make)) << make;
            EXPECT_EQ(shipped.CarlabelToID(make, category), stored.Of(CategoryTable(category, "_manufacturers"), make));
        }
        // The comparison in the loop also holds when both sides are empty, so at least the last
        // make must have an id.
        EXPECT_FALSE(shipped.CarlabelToID(makes.last(), category).isEmpty());

        // Joined, the two lists can be walked by one loop, whichever of them a category fills.
        const QStringList bodyTypes = shipped.ReadBuild(category) + shipped.ReadCategories(category);
        ASSERT_GT(bodyTypes.size(), 4);
        EXPECT_EQ(bodyTypes.first(), category == sePKW ? "beliebig" : "Beliebig");
        for (const QString& name : bodyTypes.mid(1)) {
            // An empty id, or a name handed back unchanged, turns into 0 here and fails.
            EXPECT_GT(ids.BuildToID(name, category).toInt(), 0) << name;
            EXPECT_EQ(stored.Of(BodyTypeTable(category), name), ids.BuildToID(name, category));
            EXPECT_EQ(shipped.BuildToID(name, category), ids.BuildToID(name, category));
            // Cars have body types but no categories, so this conversion stays empty for them and
            // agrees with BuildToID elsewhere.
            EXPECT_EQ(shipped.CategoryToID(name, category), category == sePKW ? "" : ids.BuildToID(name, category));
        }
    }
}

TEST_F(ShippedData, EveryModelCompilesAndFindsItsOwnTitle)
{
    QStringList withoutId;
    for (const QString& make : shipped.ReadCarlabels(sePKW).mid(1)) {
        const QStringList models = shipped.ReadModelsFromLabel(make, sePKW);
        // value(0) gives an empty string for an empty list, where first() would need an entry.
        ASSERT_EQ(models.value(0), "Alle") << make;
        for (const QString& model : models.mid(1)) {
            SCOPED_TRACE(make + ' ' + model);
            const QString id = ids.ModelToID(make, model, sePKW);
            EXPECT_EQ(stored.OfModel(make, model), id);
            EXPECT_EQ(shipped.ModelToID(make, model, sePKW), id);
            // With the last argument set, an expression gives way to the name: BMW 320 yields 320
            // in place of REGEXP('BMW_320').
            EXPECT_EQ(shipped.ModelToID(make, model, sePKW, true), IsExpression(id) ? model : id);
            // An invalid pattern matches nothing and raises no error, so it is checked apart from
            // the match.
            EXPECT_TRUE(TitleRegEx(make, id).isValid());
            // A search made from an offer looks for the name itself.
            EXPECT_TRUE(LikeRegEx(model).isValid());
            if (id.isEmpty()) {
                withoutId << model;
            } else if (!model.endsWith(')')) {
                // Names that end in a bracket, such as 3er Reihe (alle), stand for a family and do
                // not appear in a title, so they are skipped. For an expression the title is made
                // from the name, for a plain id from the id without its $.
                const QString inTitle = IsExpression(id) ? model : QString(id).remove('$');
                // The added word puts a blank after the model, which the expression for Mazda 3
                // requires: it ends in \s3\s.
                EXPECT_TRUE(Finds(make, model, make + ' ' + inTitle + " Navi"));
            }
        }
    }
    // The full list is compared, so a further model without an id fails here until it is entered.
    EXPECT_EQ(withoutId.join(';'), "Rocsta;Acadia;X-BOW");
}

TEST_F(ShippedData, ExpressionsTellTheirModelsFromOthers)
{
    // The third text must be found and the fourth must not. The fourth is often a near miss: in
    // BMW 530d 313 PS the 313 looks like a model of the 3 series, but the expression refuses a
    // number that ps follows. Mazda CX-3 has a hyphen before the 3 where the expression asks for a
    // blank.
    const std::array<QString, 4> cases[] = {
        {"BMW", "3er Reihe (alle)", "BMW 320d Touring", "BMW 530d 313 PS"},
        {"BMW", "320", "BMW 320d Touring", "BMW 520d"},
        {"BMW", "X-Reihe (alle)", "BMW X5 xDrive30d", "BMW 320d xDrive"},
        {"BMW", "M-Modelle (alle)", "BMW X5 M Competition", "BMW X5 Mild-Hybrid"},
        {"Mercedes-Benz", "C-Klasse ( alle )", "Mercedes-Benz C 220 d T", "Mercedes-Benz CLA 220"},
        {"Mercedes-Benz", "C 63 AMG", "Mercedes-Benz C 63 S AMG", "Mercedes-Benz GLC 63"},
        {"Porsche", "997", "Porsche 911 Carrera 997", "Porsche Cayenne"},
        {"VW", "Golf ( alle )", "VW e-Golf", "VW Polo"},
        {"VW", "Bus ( alle )", "VW T6.1 Kasten", "VW T-Roc"},
        {"VW", "Multivan", "VW T5 Multivan Highline", "VW T5 Transporter"},
        {"Mazda", "3", "Mazda 3 Skyactiv", "Mazda CX-3 Skyactiv"},
        {"Kia", "cee´d", "Kia Ceed 1.4", "Kia ProCeed GT"},
        {"Kia", "pro_cee´d", "Kia pro_cee'd GT", "Kia Ceed 1.4"},
    };
    for (const auto& [make, model, own, other] : cases) {
        // This also proves that the model has an id. Without one Finds returns false, and the
        // second check would pass for the wrong reason.
        EXPECT_TRUE(Finds(make, model, own)) << own;
        EXPECT_FALSE(Finds(make, model, other)) << other;
    }
}

TEST_F(ShippedData, SortsAllThenFamiliesThenNamesIgnoringCase)
{
    // The families 718 and 911 come before 356, although 356 is the smaller number.
    EXPECT_EQ(shipped.ReadModelsFromLabel("Porsche", sePKW).first(4).join(';'), "Alle;718 ( alle );911 ( alle );356");
    EXPECT_EQ(shipped.ReadModelsFromLabel("Smart", sePKW).last(2).join(';'), "ForTwo;Roadster");
    const QStringList makes = shipped.ReadCarlabels(sePKW);
    EXPECT_EQ(makes.first(2).join(';'), "Alle;Abarth");
    // By character code the small e would come after all capitals, so this order holds only if
    // case is ignored.
    EXPECT_LT(makes.indexOf("e.GO"), makes.indexOf("Fiat"));

    // BMW has models as a car make, but there are no model lists for bikes.
    EXPECT_TRUE(shipped.ReadModelsFromLabel("BMW", seBike).isEmpty());
    EXPECT_TRUE(shipped.ReadModelsFromLabel("' OR ''='", sePKW).isEmpty());
    EXPECT_TRUE(shipped.ReadCarlabels(seEasyautosale).isEmpty());
    EXPECT_TRUE(shipped.ReadCategories(seEasyautosale).isEmpty());
}

TEST_F(ShippedData, TextsWithoutARowHaveRulesOfTheirOwn)
{
    using TLists = TDBSearchesHandling;
    // The last column is there to name the case when it fails. A miss is not the same as in
    // TISearchesHandling: a power of 100 gives an empty string here and 100 there.
    const std::tuple<QString, QString, QString> cases[] = {
        {shipped.ColorToID("BELIEBIG"), "", "any"},
        {shipped.ColorToID("Rot' OR '1'='1"), "", "unlisted"},
        {shipped.PowerFromToID("75 kW (102 PS)"), "75", "kilowatts"},
        {shipped.PowerToToID("75kW"), "0", "kilowatts without a blank"},
        {shipped.PowerFromToID("100"), "", "unlisted power"},
        {TLists::CYFromToID("BeLiebig"), "", "any year"},
        {TLists::CYToToID("2015"), "2015", "year"},
        {TLists::DaysOldToID("beliebig"), "0", "any age"},
        {TLists::DaysOldToID("seit 7 Tagen"), "7", "age"},
        {TLists::DaysOldToID("heute"), "1", "age without days"},
        {shipped.ModelToID("BMW", "S 1000 RR", seBike), "S 1000 RR", "no models"},
        {shipped.ModelToID("' OR ''='", "Golf", sePKW), "", "unlisted make"},
        {shipped.CarlabelToID("Alle", seEasyautosale), "", "no makes"},
        {shipped.BuildToID("Kombi", seEasyautosale), "", "no body types"},
        {shipped.CategoryToID("Kombi", sePKW), "", "no categories"},
    };
    for (const auto& [converted, expected, what] : cases)
        EXPECT_EQ(converted, expected) << what;
    EXPECT_TRUE(TLists::ReadConstructionYearFrom().isEmpty() && TLists::ReadConstructionYearTo().isEmpty());
}

TEST_F(ShippedData, CodesHaveTheirOwnSpellingAndTheirOwnAnswerToAMiss)
{
    const TIConvertHandling builtIn;
    // The spelling differs from the one the search takes: code 12 reads Weiß here, while ColorToID
    // knows Weiss and gives an empty string for Weiß. A converted text therefore cannot always be
    // turned back into its code.
    EXPECT_EQ(builtIn.ConvertBodyColor("12"), "Weiß");
    EXPECT_EQ(builtIn.ConvertBodyType("3"), "Sportwagen/Coupé");
    EXPECT_EQ(builtIn.ConvertBodyTypeTruckSmall("17"), "Kehrmaschine");
    EXPECT_EQ(builtIn.ConvertBodyTypeTruckBig("17"), "Kipper");
    EXPECT_EQ(builtIn.ConvertBodyTypeTractor("4"), "Standard-SZM");
    EXPECT_EQ(builtIn.ConvertGearingType("2"), "Schaltgetriebe");
    EXPECT_EQ(builtIn.ConvertFuel("0"), "-");
    // Code 9 is unknown to both functions, yet fuel answers with an empty string and the driving
    // cab with a dash.
    EXPECT_EQ(builtIn.ConvertFuel("9"), "");
    EXPECT_EQ(builtIn.ConvertDrivingCab("9"), "-");

    // The class that reads the file returns an unknown code unchanged, so 99 stays 99, and a quote
    // in the code is treated as ordinary text.
    const TConvertHandling file = *TConvertHandling::Open(QCoreApplication::applicationDirPath());
    EXPECT_EQ(file.ConvertFuel("4"), "Ethanol");
    EXPECT_EQ(file.ConvertDrivingCab("1"), "Fernverkehr");
    EXPECT_EQ(file.ConvertFuel("9'"), "9'");
    // A code has a meaning only together with its kind: 17 is Kipper for big trucks and
    // Kehrmaschine for small ones.
    const std::tuple<QString (TConvertHandling::*)(const QString&) const, QString, QString> codes[] = {
        {&TConvertHandling::ConvertBuildTractor, "4", "Standard-SZM"},
        {&TConvertHandling::ConvertBuildTruckBig, "17", "Kipper"},
        {&TConvertHandling::ConvertBuildTruckSmall, "17", "Kehrmaschine"},
        {&TConvertHandling::ConvertEmissionClass, "6", "Euro 6"},
        {&TConvertHandling::ConvertUsageState, "3", "Unfallfahrzeug"},
    };
    for (const auto& [convert, code, text] : codes) {
        EXPECT_EQ((file.*convert)(code), text);
        EXPECT_EQ((file.*convert)("0"), "-");
        EXPECT_EQ((file.*convert)("99"), "99");
    }
}
