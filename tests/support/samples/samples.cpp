/*
 * Makes sample offers, searches and pictures purely from a category and a number, so the same
 * arguments give the same data in each run. The number walks through short lists of vehicles,
 * places and values by remainder, and the lists' different lengths vary the combinations.
 * `SampleOffer` and `SampleSearch` draw on the same vehicle and place for the same number, so they
 * can be matched.
 */
#include "samples.h"

#include "base/numbers.h"
#include "model/equipment.h"
#include "model/offer_fields.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

namespace {

// What a category lacks stays empty or zero. The two defaults come last so that most rows can
// leave them out.
struct TVehicle
{
    const char* Make;
    const char* Model;
    const char* Trim;
    const char* Build;
    int Price;
    int Kilometer;
    int Kilowatts;
    int Weight = 0;
    const char* Fuel = "Diesel";
};

const TVehicle& Vehicle(TSearchEntryType type, int number)
{
    // The rows are indexed by category, so their order must follow that of TSearchEntryType.
    static const TPerCategory<std::vector<TVehicle>> vehicles = {{
        {{"Volkswagen", "Golf", "1.4 TSI Highline", "Limousine", 12490, 86500, 92, 0, "Benzin"},
         {"BMW", "320d", "Touring M Sport", "Kombi", 21900, 112000, 140},
         {"Audi", "Q5", "2.0 TDI quattro S line", "Geländewagen", 27450, 98200, 140},
         {"Opel", "Corsa", "1.2 Edition", "Kleinwagen", 5990, 64300, 51, 0, "Benzin"},
         {"Mercedes-Benz", "C 220", "d T Avantgarde", "Kombi", 23800, 124900, 143}},
        {{"Humbaur", "HT 3500", "Hochlader", "", 4290, 0, 0, 3500},
         {"Krone", "AZ 18", "Wechselfahrgestell", "", 8900, 0, 0, 18000}},
        {{"Mercedes-Benz", "Sprinter", "316 CDI L2H2", "Kastenwagen", 19900, 143000, 120, 3500},
         {"Ford", "Transit", "2.0 TDCi Trend", "Pritsche", 15750, 118400, 96, 3500}},
        {{"MAN", "TGM", "18.290 Koffer LBW", "Koffer", 34500, 386000, 213, 18000},
         {"Mercedes-Benz", "Arocs", "2645 6x4", "Kipper", 68900, 241000, 330, 26000}},
        {{"Schmitz Cargobull", "SCS 24", "Curtainsider", "", 14900, 0, 0, 39000},
         {"Kögel", "Cargo", "Mega Hubdach", "", 12400, 0, 0, 36000}},
        {{"Scania", "R 450", "Highline Retarder", "Standard", 42900, 612000, 331},
         {"DAF", "XF 480", "Super Space Cab", "Volumen", 36500, 548000, 355}},
        {{"Hymer", "Exsis", "t 588", "", 54900, 48200, 110}, {"Knaus", "BoxStar", "600 Street", "", 43750, 61000, 96}},
        {{"BMW", "R 1200 GS", "Adventure", "", 11900, 38400, 92, 0, "Benzin"},
         {"Honda", "CB 650 R", "Neo Sports", "", 6490, 12800, 70, 0, "Benzin"}},
    }};
    // A type that is no vehicle category borrows the rows of sePKW.
    const std::vector<TVehicle>& choice = vehicles[IsVehicleCategory(type) ? type : sePKW];
    return choice[number % choice.size()];
}

// The count is deduced from the array, even from a braced list. Such a list lives only until the
// end of the full expression, so its result must be copied, not kept by reference.
template <class T, size_t Count>
const T& Pick(const T (&choice)[Count], int number)
{
    return choice[number % Count];
}

constexpr std::pair<const char*, const char*> Places[] = {
    {"50667", "Köln"},      {"80331", "München"},           {"20095", "Hamburg"},
    {"04109", "Leipzig"},   {"60311", "Frankfurt am Main"}, {"10115", "Berlin"},
    {"70173", "Stuttgart"},
};

QString ListingAddress(TMarketplace marketplace, int listing)
{
    const char* pattern = marketplace == mpKleinanzeigen ? "s-anzeige/fahrzeug/%1-216" : "details.html?id=%1";
    return "https://market.example/" + QString(pattern).arg(listing);
}

/// Sets those of the vehicle's fields that its category has.
void Describe(TDataEntry& offer, const TVehicle& vehicle, int number)
{
    // All values are worked out first, whether the category has the field or not. Number 5 of
    // sePKW is the Golf again, with 86500 + 5 * 100 = 87000 km and, as 25 % 12 is 1, the date
    // 02/2021. The factor 5 shares no divisor with 12, so every month turns up.
    const std::pair<QString TDataEntry::*, QString> values[] = {
        {&TDataEntry::Build, vehicle.Build},
        {&TDataEntry::Fuel, vehicle.Fuel},
        {&TDataEntry::ConstructionYear, QString::asprintf("%02d/%d", 1 + number * 5 % 12, 2016 + number % 6)},
        {&TDataEntry::Kilometer, FormatDottedNumber(QString::number(vehicle.Kilometer + number % 89 * 100)) + " km"},
        {&TDataEntry::Power, QString("%1 (%2 PS)").arg(vehicle.Kilowatts).arg(GetPSFromKW(vehicle.Kilowatts))},
        {&TDataEntry::Color, Pick({"Blau", "Schwarz", "Weiß", "Rot", "Silber"}, number)},
        {&TDataEntry::Gear, Pick({"Schaltgetriebe", "Automatik"}, number)},
        {&TDataEntry::Axes, vehicle.Weight > 20000 ? "3" : "2"},
        {&TDataEntry::TotalWeight, QString::number(vehicle.Weight)},
        {&TDataEntry::Cargo, QString::number(vehicle.Weight * 4 / 5)},
        {&TDataEntry::CA, Pick({"1170", "649"}, number)},
        {&TDataEntry::CubicCapacity, Pick({"1395", "1995", "1968", "1229", "1950"}, number)},
        {&TDataEntry::EmissionClass, "6"},
        {&TDataEntry::Doors, "5"},
    };
    for (const auto& [field, value] : values) {
        if (HasField(offer.Type, field))
            offer.*field = value;
    }
    // Each third flag in the list stays off, and the number shifts which: number 0 leaves out the
    // third, sixth and so on, number 1 the second and fifth. No sample is a crash car.
    int position = number;
    for (const TEquipment& equipment : Equipment(offer.Type))
        offer.*equipment.Flag = ++position % 3 != 0 && equipment.Flag != &TDataEntry::IsCrashCar;
}

} // namespace

TDataEntry SampleOffer(TSearchEntryType type, int number)
{
    const TVehicle& vehicle = Vehicle(type, number);
    // Each category has a block of a million numbers, so listings stay distinct across categories
    // while `number` is below that. Category number 2 with number 7 gives 402000007.
    const int listing = 400'000'000 + CategoryNumber(type) * 1'000'000 + number;

    // The ID starts at 1, and the SEID is the ID that `SampleSearch` gives its number 0.
    TDataEntry offer = {.Type = type, .ID = number + 1, .IntID = QString("Feed-%1").arg(listing), .SEID = 1};
    // A higher number is an older offer: number 2 is 94 seconds back, at 09:27:26. The LL keeps
    // the product from overflowing an int.
    offer.Date = QDateTime({2026, 3, 10}, {9, 29}).addSecs(-47LL * number);
    offer.Marketplace =
        type == seEasyautosale ? mpEasyAutosale : Pick({mpMobile, mpAutoScout24, mpKleinanzeigen}, number);
    offer.URL = ListingAddress(offer.Marketplace, listing);
    offer.PicURL = QString("https://pictures.example/%1.jpg").arg(listing);
    offer.CarLabel = QString("%1 %2 %3").arg(vehicle.Make, vehicle.Model, vehicle.Trim);
    offer.Description =
        "Gepflegtes Fahrzeug aus zweiter Hand, scheckheftgepflegt, HU neu. Besichtigung nach Absprache.";
    // The price rises by 10 after every five numbers: number 12 of sePKW is the Audi at 27450 + 12
    // / 5 * 10 = 27470. The surcharge starts over after 97 steps, so it never exceeds 960.
    offer.Costs = QString::number(vehicle.Price + number / 5 % 97 * 10);
    offer.Offeror = Pick({ofPrivate, ofDealer}, number);
    std::tie(offer.Postalcode, offer.City) = Pick(Places, number);
    offer.Country = "DE";
    // Berlin keeps these numbers free for fiction.
    offer.Telephone = {QString::asprintf("493023125%03d", number % 1000)};
    // Scattered between 12 and 411: number 11 gives 12 + 407 % 400 = 19.
    offer.Distance = 12 + number * 37 % 400;
    Describe(offer, vehicle, number);
    return offer;
}

TDataEntries SampleOffers(TSearchEntryType type, int count)
{
    TDataEntries offers;
    for (int number = 0; number < count; ++number)
        offers << SampleOffer(type, number);
    return offers;
}

TSearchEntry SampleSearch(TSearchEntryType type, int number)
{
    const TVehicle& vehicle = Vehicle(type, number);
    TSearchEntry search = {.Type = type, .ID = number + 1, .IsActive = true};
    // These criteria are set to AnyValue explicitly rather than left empty; the ones that narrow
    // the search follow below.
    for (QString* criterion :
         {&search.Axes, &search.Build, &search.ConstructionYearTo, &search.CostsFrom, &search.KilometerFrom,
          &search.KilometerTo, &search.PowerFrom, &search.PowerTo, &search.TotalWeightFrom, &search.TotalWeightTo})
        *criterion = AnyValue;
    search.CarLabel = vehicle.Make;
    search.Model = vehicle.Model;
    // The sample offers are built from 2016 to 2021, so this bound lets them all in.
    search.ConstructionYearFrom = "2015";
    // Rounds to a step of 5000 that lies more than 5000 above the vehicle's price: 12490 gives (2
    // + 2) * 5000 = 20000. The surcharge of up to 960 in `SampleOffer` thus stays within it.
    search.CostsTo = QString::number((vehicle.Price / 5000 + 2) * 5000);
    search.PostalCode = Pick(Places, number).first;
    search.PostalRadius = "200";
    return search;
}

// Draws a simple car whose body colour follows the number, and answers it as JPEG bytes. Later
// shapes cover earlier ones, so the order runs from the background over body and windows to the
// wheels.
QByteArray SamplePicture(int number)
{
    QImage image(320, 240, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(image.rect(), QColor(0xC5DAEA));
    painter.fillRect(0, 150, 320, 90, QColor(0x8C9094));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(Pick({0x2B5797, 0x26282B, 0xF2F2F0, 0xB32B2B, 0xB9BEC4}, number)));
    painter.drawRoundedRect(30, 122, 260, 52, 16, 16);
    painter.drawPolygon(QPolygon({{70, 124}, {108, 80}, {208, 80}, {250, 124}}));
    painter.setBrush(QColor(0x4A5A68));
    painter.drawPolygon(QPolygon({{88, 121}, {114, 88}, {203, 88}, {232, 121}}));
    // The wide dark outline makes the tyre around the light hub. The shapes before it are drawn
    // without a pen.
    painter.setPen(QPen(QColor(0x1A1A1A), 10));
    painter.setBrush(QColor(0xD0D0D0));
    for (const int x : {88, 234})
        painter.drawEllipse(QPoint(x, 174), 19, 19);
    // Painting must be over before the image is read for saving.
    painter.end();

    QBuffer jpeg;
    image.save(&jpeg, "JPEG");
    return jpeg.data();
}
