/*
 * Holds the vehicle models and the traits of the eight categories as constant tables, with two
 * functions that look them up. Both subtract Cars from the category and use the result as an
 * index. The list of model tables, the traits and the enumeration must therefore keep the same
 * order. The tables live as long as the program, so callers may keep the spans and references they
 * get.
 */
#include "catalogue.h"

namespace {

// Values are given by position and trailing ones may be left out, which gives them the defaults of
// TModel. To set the eighth value a row must also write the seventh, hence the 0 before the 14 of
// the Audi A1. The third text holds variants separated by "|", mostly two, but three for the MINI
// Cooper. Search patterns want a blank, a digit or the end after the model: "BMW 118 i Advantage"
// meets the model 118, "BMW 118i" would not. By the same rule a label that begins with "VW Golf
// Variant" also meets a search for Golf.
constexpr TModel CarModels[] = {
    {"Audi", "A1", "Sportback 1.0 TFSI|1.4 TFSI S line", 1, 24000, 70, 0, 14},
    {"Audi", "A3", "Sportback 1.4 TFSI|2.0 TDI Ambition|35 TFSI S line", 6, 34000, 110},
    {"Audi", "A4", "Avant 2.0 TDI|Avant 40 TDI quattro|Avant 2.0 TFSI sport", 5, 46000, 140},
    {"Audi", "A6", "Avant 3.0 TDI quattro|Avant 45 TFSI design", 5, 64000, 180},
    {"Audi", "Q5", "2.0 TDI quattro|45 TFSI quattro S line", 4, 57000, 150},
    {"Audi", "TT", "Coupé 2.0 TFSI|Coupé 1.8 TFSI S line", 3, 44000, 155},
    {"BMW", "118", "i Advantage|d Sport Line", 6, 32000, 105},
    {"BMW", "320", "d Touring M Sport|i Touring Advantage|d Touring xDrive", 5, 48000, 135},
    {"BMW", "530", "d xDrive Luxury Line|i M Sport", 6, 66000, 190},
    {"BMW", "X1", "sDrive18i|xDrive20d xLine", 4, 42000, 115},
    {"BMW", "X3", "xDrive20d|xDrive30i M Sport", 4, 57000, 150},
    {"BMW", "Z4", "sDrive20i|sDrive30i M Sport", 2, 51000, 150},
    {"Dacia", "Duster", "TCe 130 Prestige|dCi 115 4x4", 4, 19500, 90},
    {"Dacia", "Sandero", "TCe 90 Comfort|SCe 75 Essential", 1, 13000, 60},
    {"Fiat", "500", "1.2 Lounge|1.0 Dolcevita", 1, 16500, 51},
    {"Ford", "Fiesta", "1.0 EcoBoost Titanium|1.25 Trend", 1, 19000, 70},
    {"Ford", "Focus", "Turnier 1.5 TDCi|Turnier 1.0 EcoBoost ST-Line", 5, 28000, 92},
    {"Ford", "Kuga", "2.0 TDCi 4x4 Titanium|1.5 EcoBoost", 4, 36000, 110},
    {"Hyundai", "i30", "1.4 T-GDI Trend|1.6 CRDi Style", 6, 25000, 95},
    {"Hyundai", "Tucson", "1.6 T-GDI Premium|2.0 CRDi 4WD", 4, 35000, 125, 0, 10},
    {"Kia", "Sportage", "1.6 GDI Vision|2.0 CRDi AWD GT-Line", 4, 33000, 115},
    {"Mazda", "CX-5", "Skyactiv-G Exclusive-Line|Skyactiv-G AWD", 4, 35000, 121, 0, 13},
    {"Mazda", "MX-5", "1.5 Prime-Line|2.0 Sports-Line", 2, 30000, 110},
    {"Mercedes-Benz", "A 180", "Progressive|d Urban|AMG Line", 6, 33000, 95},
    {"Mercedes-Benz", "B 200", "Style|d Progressive", 7, 37000, 112},
    {"Mercedes-Benz", "C 220", "d T Avantgarde|d T AMG Line", 5, 50000, 135},
    {"Mercedes-Benz", "E 350", "d Exclusive|4MATIC Avantgarde", 6, 68000, 200},
    {"Mercedes-Benz", "GLC 220", "d 4MATIC|d 4MATIC AMG Line", 4, 58000, 135, 0, 10},
    {"MINI", "Cooper", "Chili|Pepper|Classic Trim", 1, 26000, 100},
    {"Nissan", "Qashqai", "1.3 DIG-T Tekna|1.5 dCi Acenta", 4, 30000, 100},
    {"Opel", "Astra", "Sports Tourer 1.6 CDTI|Sports Tourer 1.4 Turbo", 5, 27000, 95},
    {"Opel", "Corsa", "1.2 Edition|1.4 Color Edition", 1, 17500, 60},
    {"Opel", "Zafira", "1.4 Turbo Innovation|2.0 CDTI 7-Sitzer", 7, 32000, 110},
    {"Peugeot", "208", "PureTech 100 Allure|BlueHDi 100 Active", 1, 20000, 74, 0, 13},
    {"Porsche", "911", "Carrera PDK|Carrera 4S Sport Chrono", 3, 140000, 300},
    {"Porsche", "Macan", "S PDK|GTS Panorama", 4, 82000, 260, 0, 11},
    {"Renault", "Clio", "TCe 90 Intens|dCi 90 Limited", 1, 19000, 66},
    {"Renault", "ZOE", "Elektro Intens|Elektro Experience", 1, 29000, 80, 0, 9},
    {"Seat", "Ibiza", "1.0 TSI Style|1.0 TSI FR", 1, 20000, 75},
    {"Seat", "Leon", "ST 1.5 TSI FR|ST 2.0 TDI Xcellence", 5, 29000, 110},
    {"Skoda", "Fabia", "1.0 TSI Ambition|1.2 TSI Style", 1, 18500, 70},
    {"Skoda", "Octavia", "Combi 2.0 TDI Style|Combi 1.5 TSI Ambition", 5, 32000, 110},
    {"Tesla", "Model 3", "Elektro Long Range|Elektro Performance", 6, 52000, 324, 0, 6},
    {"Toyota", "RAV4", "2.5 Hybrid Team D|2.5 Hybrid AWD Lounge", 4, 42000, 160, 0, 9},
    {"Toyota", "Yaris", "1.5 Hybrid Comfort|1.0 Cool", 1, 20000, 68},
    {"Volvo", "XC60", "T5 Momentum|T6 AWD Inscription", 4, 58000, 184},
    {"VW", "Golf", "1.4 TSI Comfortline|2.0 TDI Highline|1.5 TSI Life", 6, 30000, 100},
    {"VW", "Golf Variant", "1.6 TDI Trendline|2.0 TDI DSG Style", 5, 33000, 100},
    {"VW", "ID.3", "Elektro Pro Performance|Elektro Pro S", 6, 40000, 150, 0, 5},
    {"VW", "Passat Variant", "2.0 TDI Business|2.0 TSI DSG Elegance", 5, 43000, 125},
    {"VW", "Polo", "1.0 TSI Comfortline|1.2 Trendline", 1, 20000, 63},
    {"VW", "Tiguan", "2.0 TDI 4Motion Highline|1.5 TSI Life", 4, 40000, 115},
    {"VW", "Touran", "2.0 TDI Comfortline|1.4 TSI 7-Sitzer", 7, 36000, 110},
};

// The sixth value is 0 in all rows here and must still be written, since the seventh follows it.
// Names with umlauts are narrow literals, so code that turns them into a QString has to read them
// as UTF-8, and their length in bytes exceeds their number of letters.
constexpr TModel TrailerModels[] = {
    {"Humbaur", "HA 132513", "Tieflader|mit Hochplane", 18, 2100, 0, 1300},
    {"Stema", "FT 750", "Kastenanhänger|mit Flachplane", 18, 1100, 0, 750},
    {"Böckmann", "Comfort", "2-Pferde|mit Sattelkammer", 25, 13500, 0, 2400},
    {"Anssems", "GTT 2500", "Koffer|Koffer mit Rampe", 12, 6200, 0, 2500},
    {"Hapert", "Cobalt HM-2", "Dreiseitenkipper|Kipper elektrisch", 6, 7900, 0, 3500},
    {"Brian James", "A4", "Autotransporter|mit Seilwinde", 3, 7400, 0, 3000},
    {"Krone", "AZ 18", "BDF Lafette|Wechselfahrgestell", 28, 24000, 0, 18000},
};

constexpr TModel VanModels[] = {
    {"Mercedes-Benz", "Sprinter", "316 CDI L2H2|319 CDI Maxi", 15, 52000, 120, 3500},
    {"VW", "Crafter", "35 TDI Hochdach|35 TDI 4Motion", 14, 49000, 103, 3500},
    {"VW", "Transporter", "2.0 TDI Kasten|2.0 TDI lang", 13, 39000, 90, 3000},
    {"Ford", "Transit", "350 TDCi L3H2|Custom TDCi Trend", 16, 41000, 96, 3500},
    {"Fiat", "Ducato", "Multijet L4H2|Multijet Maxi", 15, 38000, 103, 3500},
    {"Renault", "Master", "dCi 135 L2H2|dCi 150 L3H2", 14, 37000, 100, 3500},
    {"Iveco", "Daily", "70C18 Koffer|50C15 Koffer LBW", 19, 62000, 125, 7000},
};

// A model name does not identify a category: Actros stands here and among the tractors, with
// different variants and figures. Code that looks for a model must know the category too.
constexpr TModel TruckModels[] = {
    {"MAN", "TGM", "15.290 Koffer LBW|18.290 Koffer", 18, 115000, 213, 15000},
    {"MAN", "TGS", "26.440 Abrollkipper|26.470 6x2 Abroller", 1, 175000, 324, 26000},
    {"Mercedes-Benz", "Atego", "1224 Pritsche Plane|1230 L Plane LBW", 24, 95000, 175, 11990},
    {"Mercedes-Benz", "Actros", "2545 BDF|2542 L Wechselfahrgestell", 29, 150000, 330, 26000},
    {"DAF", "LF", "260 Kühlkoffer|290 FA Kühlkoffer", 19, 120000, 194, 16000},
    {"Scania", "P 410", "6x4 Kipper|8x4 Kipper", 17, 185000, 302, 32000},
    {"Iveco", "Eurocargo", "120E25 Koffer|140E28 Koffer LBW", 18, 88000, 185, 11990},
};

constexpr TModel SemiTrailerModels[] = {
    {"Schmitz Cargobull", "SCS 24", "Curtainsider|Edscha Liftachse", 14, 36000, 0, 39000},
    {"Schmitz Cargobull", "SKO 24", "Tiefkühler Doppelstock|Tiefkühler Multitemp", 17, 82000, 0, 39000},
    {"Krone", "Profi Liner", "Schiebeplane|Palettenkasten", 14, 35000, 0, 39000},
    {"Krone", "Dry Liner", "Koffer|Koffer Doppelstock", 8, 44000, 0, 39000},
    {"Kögel", "Cargo", "Plane Code XL|Coilmulde", 14, 34000, 0, 39000},
    {"Meiller", "MHPS", "Stahlmulde 24 m³|Kippsattel", 7, 48000, 0, 36000},
};

// All rows give the eighth value, so none of them relies on the default of TModel.
constexpr TModel TractorModels[] = {
    {"Mercedes-Benz", "Actros", "1845 LS StreamSpace|1848 LS BigSpace", 4, 128000, 330, 18000, 10},
    {"MAN", "TGX", "18.470 4x2 BLS|18.510 XXL", 4, 122000, 346, 18000, 10},
    {"Scania", "R 450", "Highline|A4x2NA", 4, 135000, 331, 18000, 10},
    {"Volvo", "FH 500", "Globetrotter ADR|Globetrotter XL ADR", 2, 138000, 368, 18000, 10},
    {"DAF", "XF 480", "Space Cab Lowliner|Super Space Cab Mega", 5, 118000, 355, 18000, 8},
    {"Iveco", "Stralis", "560 6x4|570 Schwerlast", 3, 142000, 412, 26000, 12},
};

constexpr TModel CamperModels[] = {
    {"Hymer", "B-Klasse", "580 MC|678 DynamicLine", 3, 108000, 125},
    {"Knaus", "Sky TI", "650 MEG|700 MEG", 6, 74000, 103},
    {"Dethleffs", "Trend", "A 5887|A 6977", 1, 69000, 103},
    {"Pössl", "2Win", "Plus|R Plus", 4, 55000, 103},
    {"Bürstner", "Lyseo", "TD 690 G|TD 728 G Harmony", 6, 79000, 118, 0, 9},
    {"Carado", "T 447", "Einzelbetten|Edition", 6, 62000, 96, 0, 11},
};

// Some rows end after the seventh value and take the default for the eighth, such as the KTM,
// while others state it. Both forms may stand side by side, as the omission concerns the end of a
// row.
constexpr TModel BikeModels[] = {
    {"BMW", "R 1250 GS", "Adventure|Triple Black", 4, 21000, 100, 1254, 7},
    {"Honda", "CBR 650 R", "ABS|E-Clutch", 15, 10200, 70, 649, 7},
    {"Yamaha", "MT-07", "ABS|Pure", 17, 8200, 54, 689, 11},
    {"Kawasaki", "Z 900", "Performance|SE", 17, 10600, 92, 948, 8},
    {"KTM", "690 Enduro", "R|R ABS", 4, 11900, 55, 693},
    {"Harley-Davidson", "Sportster", "Forty-Eight|1200 Custom", 2, 14500, 49, 1202},
    {"Ducati", "Monster", "Plus|SP", 17, 13500, 82, 937},
};

// Marketplace numbers as one text, separated by "|". Repeats are deliberate weight for an even
// draw: "1" fills 7 of 25 places, or 28 percent, "2" fills 5 and "12" fills 4, while the other
// nine numbers stand once. Adding a number therefore lowers the share of all others.
constexpr char CarMarkets[] = "1|1|1|1|1|1|1|2|2|2|2|2|12|12|12|12|4|5|6|10|11|13|14|16|17";
// Here "1" has 4 of 8 places, which is half of an even draw, and "15" has 2.
constexpr char TradeMarkets[] = "1|1|1|1|15|15|12|2";
// "1" and "12" have 3 of 10 places each, "2" has 2.
constexpr char LeisureMarkets[] = "1|1|1|2|2|12|12|12|5|16";

// One entry per category, in the order that the index in TraitsOf expects. The last text of an
// entry lists keys separated by blanks. Neighbouring literals are joined without a gap, so a line
// that is continued must end in a blank: without it "isha" and "ismetallic" would fuse into one
// unknown key. The spelling matters as well, because the search reads fuel, kilometer, power,
// color and gear from a car by these names. Trailers and semi-trailers list none of those five.
constexpr TCategoryTraits Traits[] = {
    {TShape::Saloon, 14000, 88, 55, CarMarkets,
     "id fuel kilometer power color gear doors cubiccapacity generalinspection previousowners emissionclass ctype isha "
     "ismetallic hasesp hasnavigation haselectricwindowlift hasaircondition hasaluminiumwheels hassunroof hasxenon "
     "hasleather hasallwheel hasepc hassportpackage hashitch"},
    {TShape::Trailer, 0, 93, 60, LeisureMarkets,
     "axes overallweight hasebs hascrane hasliftgate hassuspension hasdiscbrake"},
    {TShape::Van, 24000, 87, 25, TradeMarkets,
     "fuel kilometer power color gear emissionclass overallweight iscommunalcar hasnavigation hasaircondition "
     "hasallwheel hashitch hasauxiliaryheating hasslidingdoor hasdivider hascentrallocking hascrane hasliftgate"},
    {TShape::Truck, 48000, 86, 5, TradeMarkets,
     "fuel kilometer power color gear emissionclass drivingcab axes overallweight iscommunalcar hasnavigation "
     "hasaircondition hasallwheel hashitch hasauxiliaryheating hasebs hashydraulics hasintarder hascompressor hascrane "
     "hasliftgate hasretarder"},
    {TShape::SemiTrailer, 0, 87, 3, TradeMarkets, "axes overallweight cargo hasebs hassuspension hasdiscbrake"},
    {TShape::Tractor, 105000, 80, 3, TradeMarkets,
     "fuel kilometer power color gear emissionclass drivingcab axes overallweight hasnavigation hasaircondition "
     "hasallwheel hasauxiliaryheating hasebs hashydraulics hasintarder hascompressor hasretarder hasfullcasing"},
    {TShape::Camper, 8000, 94, 55, LeisureMarkets,
     "fuel kilometer power color gear isap hasnavigation hasaircondition hasallwheel hasepc hashitch "
     "hasauxiliaryheating hasparticlefilter hasseatheating hastempomat haspeedcontrol hascentrallock hastv"},
    {TShape::Bike, 3500, 93, 70, LeisureMarkets,
     "fuel kilometer power color gear ccm hascatalyzer haskickstarter haselectricstarter"},
};

} // namespace

std::span<const TModel> ModelsOf(TCategory category)
{
    // The array is local, but its spans point to the tables above, so the returned copy stays
    // valid. A span takes its length from its table, and a new row needs no count changed here.
    constexpr std::span<const TModel> Models[] = {CarModels,         TrailerModels, VanModels,    TruckModels,
                                                  SemiTrailerModels, TractorModels, CamperModels, BikeModels};
    // Cars gives index 0 and the category five places after it gives TractorModels. Nothing checks
    // the range, so a new category needs its table in this list before anyone asks for it.
    return Models[category - Cars];
}

const TCategoryTraits& TraitsOf(TCategory category)
{
    // The result is a reference into the table, not a copy, which is why the table must not move
    // into this function as an ordinary local. Index 5 is the entry with TShape::Tractor, in step
    // with ModelsOf.
    return Traits[category - Cars];
}
