#include "mobile_format.h"

#include "base/numbers.h"
#include "base/text.h"
#include "documents/offer_texts.h"

namespace {

constexpr int ColumnCount = 148;

enum TCategories : unsigned {
    Cars = 1 << sePKW,
    Trailers = 1 << seTumbril,
    Vans = 1 << seTruckSmall,
    Trucks = 1 << seTruckBig,
    SemiTrailers = 1 << seTrailer,
    Tractors = 1 << seTractor,
    Campers = 1 << seCamper,
    Bikes = 1 << seBike,

    Towed = Trailers | SemiTrailers,
    Lorries = Trucks | Tractors,
    WithCab = Cars | Vans | Lorries | Campers,
    Motorised = WithCab | Bikes,
    All = Motorised | Towed,
};

struct TLine
{
    const TMobileFormat& Format;
    const TDataEntry& Offer;
    int Position;
};

using TGetter = std::function<QString(const TLine&)>;

TGetter Constant(const char* text)
{
    return [text](const TLine&) { return QString(text); };
}

TGetter Flag(bool TDataEntry::*field)
{
    return [field](const TLine& line) { return QString(line.Offer.*field ? "1" : "0"); };
}

/// A text with a unit or a thousands point is no integer, and gives 0.
TGetter Integer(QString TDataEntry::*field)
{
    return [field](const TLine& line) { return QString::number((line.Offer.*field).toInt()); };
}

/// `otherwise` for a text without a code.
TGetter Code(QString TDataEntry::*field, const QHash<QString, int>& codes, int otherwise)
{
    return [field, codes, otherwise](const TLine& line) {
        return QString::number(codes.value(line.Offer.*field, otherwise));
    };
}

QString Number(double value)
{
    return NumberToText(value).replace(u',', u'.');
}

QString Category(const TLine& line)
{
    static constexpr TPerCategory<const char*> others = {
        "andere PKW",
        "andere Anhaenger",
        "andere Transporter/Lkw bis 7,5t",
        "andere Lkw ueber 7,5t",
        "andere Auflieger",
        "andere Sattelzugmaschinen",
        "andere Wohnmobile",
        "andere Motorraeder",
    };
    static const QHash<QString, QString> renamed = {{"2/3 Türer", "Kleinwagen"}, {"4/5 Türer", "Limousine"}};
    const QString& build = line.Offer.Build;
    if (line.Offer.Type != sePKW || build.isEmpty() || build == u"-")
        return others[line.Offer.Type];
    return renamed.value(build, build);
}

QString Manufacturer(const TLine& line)
{
    const QString word = FirstWord(line.Offer.CarLabel);
    return (word.isEmpty() ? line.Offer.CarLabel : word).toUpper();
}

QString Model(const TLine& line)
{
    const QString word = FirstWord(line.Offer.CarLabel);
    return word.isEmpty() ? line.Offer.CarLabel : ReplaceFirst(line.Offer.CarLabel, word, {}).trimmed();
}

QString Kilowatts(const TLine& line)
{
    static const QRegularExpression digits(R"((\d+))");
    return Number(NumberOrZero(ExtractRegEx(digits, line.Offer.Power)));
}

QString FirstRegistration(const TLine& line)
{
    const auto part = [&line](int start, int length, int otherwise) {
        bool isNumber = false;
        const int number = line.Offer.ConstructionYear.mid(start, length).toInt(&isNumber);
        return isNumber ? number : otherwise;
    };
    const QDate date(part(3, 4, 1960), part(0, 2, 1), 1);
    return (date.year() > 0 ? date : line.Format.Today).toString(u"MM.yyyy");
}

QString Mileage(const TLine& line)
{
    return Number(NumberOrZero(QString(line.Offer.Kilometer).remove(u'.').remove("km").trimmed()));
}

struct TColumn
{
    /// Counted from 1.
    int Position;
    unsigned Categories;
    TGetter Value;
};

/// A column is empty for every category that no row names.
const std::vector<TColumn>& Columns()
{
    using T = TDataEntry;
    const TGetter no = Constant("0");
    static const std::vector<TColumn> columns = {
        {1, All, [](const TLine& line) { return QString::number(line.Format.ID); }},
        {2, All, [](const TLine& line) { return QString("%1_%2").arg(line.Format.ID).arg(line.Position); }},
        {3, All, Category},
        {4, All, Manufacturer},
        {5, All, Model},
        {6, Motorised, Kilowatts},
        {9, All, FirstRegistration},
        {10, Motorised, Mileage},
        {11, All, [](const TLine& line) { return Number(line.Offer.Price()); }},
        {12, All, Flag(&T::IsMwSt)},
        {16, All, Flag(&T::IsCrashCar)},
        {17, Motorised, [](const TLine& line) { return line.Offer.Color == u"-" ? QString() : line.Offer.Color; }},
        {18, WithCab, Flag(&T::HasAirCondition)},
        {21, All, no},              // employee's car
        {22, All, no},              // new
        {28, Motorised, no},        // metallic
        {29, All, Constant("EUR")}, // currency
        {30, All, Constant("19")},  // VAT rate
        {31, All, no},              // guarantee
        {32, Cars, Flag(&T::HasAluminiumWheels)},
        {33, Cars | Tractors, Flag(&T::HasESP)},
        {34, All, Flag(&T::HasABS)},
        {35, Vans | Trucks | Campers, Flag(&T::HasHitch)},
        {35, Tractors, no},
        {36, Cars, Flag(&T::HasLeather)},
        {38, WithCab, Flag(&T::HasNavigation)},
        {39, Cars, Flag(&T::HasSunroof)},
        {40, Vans | Campers, Flag(&T::HasCentralLocking)},
        {41, Cars, Flag(&T::HasElectricWindowLift)},
        {42, WithCab, Flag(&T::HasAllWheel)},
        {48, Bikes, Flag(&T::HasCatalyzer)},
        {49, Bikes, Flag(&T::HasKickStarter)},
        {50, Bikes, Flag(&T::HasElectricStarter)},
        {51, All, no}, // demonstrator
        {53, Bikes, Integer(&T::CA)},
        {55, Towed, Integer(&T::Cargo)},
        {56, Towed | Vans | Trucks, Integer(&T::TotalWeight)},
        {56, Tractors, no},
        {62, Lorries, [](const TLine& line) { return line.Offer.EmissionClass; }},
        {64, Trailers | Lorries, Integer(&T::Axes)},
        {65, Campers, Flag(&T::HasTempomat)},
        {66, Vans | Lorries | Campers, Flag(&T::HasAuxiliaryHeating)},
        {69, Tractors, Flag(&T::HasFullCasing)},
        {70, Vans | Trucks, Flag(&T::IsCommunalCar)},
        {71, Trailers | Trucks, Flag(&T::HasCrane)},
        {72, Lorries, Flag(&T::HasIntarder)},
        {74, Campers, Flag(&T::HasTV)},
        {76, Trailers | Trucks, Flag(&T::HasLiftgate)},
        {77, Lorries, Flag(&T::HasHydraulics)},
        {78, Vans, Flag(&T::HasSlidingDoor)},
        {80, Vans, Flag(&T::HasDivider)},
        {81, Towed | Lorries, Flag(&T::HasEBS)},
        {83, Lorries, Flag(&T::HasCompressor)},
        {84, Towed, Flag(&T::HasSuspension)},
        {85, Towed, Flag(&T::HasDiscBrake)},
        {101, Cars, Flag(&T::HasXenon)},
        {102, Campers, Flag(&T::HasSeatHeating)},
        {102, Cars, no},
        {104, Cars | Campers, Flag(&T::HasEPC)},
        {110, Motorised, Code(&T::Fuel, {{"Benzin", 1}, {"Diesel", 2}}, 0)},
        {111, Motorised, Code(&T::Gear, {{"Schaltgetriebe", 1}}, 3)},
    };
    return columns;
}

} // namespace

QString TMobileFormat::GetAsCSVLine(const TDataEntry& offer, int position) const
{
    static const QRegularExpression lineBreak(R"(\R)");
    QStringList values(ColumnCount);
    for (const TColumn& column : Columns()) {
        if (column.Categories & (1U << offer.Type))
            values[column.Position - 1] = column.Value({*this, offer, position}).replace(u'"', R"("")");
    }
    return u'"' + values.join(R"(";")").replace(lineBreak, " ") + R"(";)";
}
