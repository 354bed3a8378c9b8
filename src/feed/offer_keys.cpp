/*
 * Decides which keys are asked for and how each value, which arrives as text, is written into a
 * TDataEntry. PlainFills maps keys to functions that need no code tables, FillsWithCodes adds the
 * five that translate codes, and FeedFills replaces those that differ by category. FeedKeys and
 * SearchServiceKeys join groups of key names into one blank-separated list. Each key in these
 * lists has a fill of the same name, so a new key needs an entry on both sides.
 */
#include "offer_keys.h"

#include "feed/feed_values.h"

namespace {

// "platform" comes first, because the telephone numbers depend on it.
constexpr char CommonKeys[] = "platform intid date url picurl postalcode city telephone1 telephone2 telephone3 price "
                              "carlabel offeror constructionyear usagestate isvat hasabs lat lon ";
// Only the feed is asked for these; SearchServiceKeys leaves them out. Like the other shared
// groups this one ends with a blank, since groups are joined without a separator.
constexpr char LiveKeys[] = "address fax haschanged ";
constexpr char MotorKeys[] = "fuel kilometer power color gear ";
constexpr char CarKeys[] = "build hasesp hasnavigation haselectricwindowlift hasaircondition hasaluminiumwheels "
                           "hassunroof hasxenon hasleather hasallwheel hasepc hassportpackage ";
constexpr char CabKeys[] = "hasnavigation hasaircondition hasallwheel hasauxiliaryheating ";
constexpr char HeavyKeys[] = "build drivingcab emissionclass axes hasebs hashydraulics hasintarder hascompressor "
                             "hasretarder ";
constexpr char TowedKeys[] = "axes overallweight hasebs hassuspension hasdiscbrake ";

// The category indexes these rows, so they must keep its order. The last text of a row ends the
// list and needs no closing blank; places left over are null.
constexpr TPerCategory<std::array<const char*, 4>> CategoryKeys = {{
    {MotorKeys, CarKeys, "id doors cubiccapacity generalinspection emissionclass previousowners"},
    {TowedKeys, "hascrane hasliftgate"},
    {MotorKeys, CabKeys, "build overallweight iscommunalcar hashitch hasslidingdoor hasdivider hascentrallocking"},
    {MotorKeys, CabKeys, HeavyKeys, "overallweight iscommunalcar hashitch hascrane hasliftgate"},
    {TowedKeys, "cargo"},
    {MotorKeys, CabKeys, HeavyKeys, "hasfullcasing"},
    {MotorKeys, CabKeys, "isap hashitch hasepc hasparticlefilter hasseatheating hastempomat hascentrallock hastv"},
    {MotorKeys, "ccm hascatalyzer haskickstarter haselectricstarter"},
}};

// These texts are stored unchanged. Some members are not named after their keys: "address" fills
// Description and "price" fills Costs.
constexpr std::pair<const char*, QString TDataEntry::*> Texts[] = {
    {"address", &TDataEntry::Description},
    {"avgp", &TDataEntry::RankedCosts},
    {"axes", &TDataEntry::Axes},
    {"cargo", &TDataEntry::Cargo},
    {"carlabel", &TDataEntry::CarLabel},
    {"ccm", &TDataEntry::CA},
    {"city", &TDataEntry::City},
    {"constructionyear", &TDataEntry::ConstructionYear},
    {"cubiccapacity", &TDataEntry::CubicCapacity},
    {"doors", &TDataEntry::Doors},
    {"emissionclass", &TDataEntry::EmissionClass},
    {"fax", &TDataEntry::Fax},
    {"generalinspection", &TDataEntry::GeneralInspection},
    {"intid", &TDataEntry::IntID},
    {"overallweight", &TDataEntry::TotalWeight},
    {"picurl", &TDataEntry::PicURL},
    {"postalcode", &TDataEntry::Postalcode},
    {"previousowners", &TDataEntry::PreviousOwners},
    {"price", &TDataEntry::Costs},
    {"url", &TDataEntry::URL},
};

// Both "hascentrallock" and "hascentrallocking" fill HasCentralLocking, because the categories ask
// for it under different keys.
constexpr std::pair<const char*, bool TDataEntry::*> Flags[] = {
    {"hasabs", &TDataEntry::HasABS},
    {"hasaircondition", &TDataEntry::HasAirCondition},
    {"hasallwheel", &TDataEntry::HasAllWheel},
    {"hasaluminiumwheels", &TDataEntry::HasAluminiumWheels},
    {"hasauxiliaryheating", &TDataEntry::HasAuxiliaryHeating},
    {"hascatalyzer", &TDataEntry::HasCatalyzer},
    {"hascentrallock", &TDataEntry::HasCentralLocking},
    {"hascentrallocking", &TDataEntry::HasCentralLocking},
    {"haschanged", &TDataEntry::HasChanged},
    {"hascompressor", &TDataEntry::HasCompressor},
    {"hascrane", &TDataEntry::HasCrane},
    {"hasdiscbrake", &TDataEntry::HasDiscBrake},
    {"hasdivider", &TDataEntry::HasDivider},
    {"hasebs", &TDataEntry::HasEBS},
    {"haselectricstarter", &TDataEntry::HasElectricStarter},
    {"haselectricwindowlift", &TDataEntry::HasElectricWindowLift},
    {"hasepc", &TDataEntry::HasEPC},
    {"hasesp", &TDataEntry::HasESP},
    {"hasfullcasing", &TDataEntry::HasFullCasing},
    {"hashitch", &TDataEntry::HasHitch},
    {"hashydraulics", &TDataEntry::HasHydraulics},
    {"hasintarder", &TDataEntry::HasIntarder},
    {"haskickstarter", &TDataEntry::HasKickStarter},
    {"hasleather", &TDataEntry::HasLeather},
    {"hasliftgate", &TDataEntry::HasLiftgate},
    {"hasnavigation", &TDataEntry::HasNavigation},
    {"hasparticlefilter", &TDataEntry::HasParticleFilter},
    {"hasretarder", &TDataEntry::HasRetarder},
    {"hasseatheating", &TDataEntry::HasSeatHeating},
    {"hasslidingdoor", &TDataEntry::HasSlidingDoor},
    {"hassportpackage", &TDataEntry::HasSportPackage},
    {"hassunroof", &TDataEntry::HasSunroof},
    {"hassuspension", &TDataEntry::HasSuspension},
    {"hastempomat", &TDataEntry::HasTempomat},
    {"hastv", &TDataEntry::HasTV},
    {"hasxenon", &TDataEntry::HasXenon},
    {"isap", &TDataEntry::IsAP},
    {"iscommunalcar", &TDataEntry::IsCommunalCar},
    {"isvat", &TDataEntry::IsMwSt},
};

template <class TValue>
TFill Converted(TValue TDataEntry::*member, auto convert)
{
    // Member and converter are captured by value, so the fill depends on no local of its maker.
    return [member, convert](TDataEntry& offer, const QString& text) { offer.*member = convert(text); };
}

template <class TCodes>
TFill Coded(QString TDataEntry::*member, const TCodes& codes, QString (TCodes::*convert)(const QString&) const)
{
    // bind_front stores a copy of the codes, which keeps the fill usable after the local codes of
    // FeedFills are gone.
    return Converted(member, std::bind_front(convert, codes));
}

void AddTelephone(TDataEntry& offer, const QString& number)
{
    if (!number.isEmpty())
        offer.Telephone << TelephoneLine(number);
}

/// Markt names its first number without the country code.
void AddFirstCarTelephone(TDataEntry& offer, const QString& number)
{
    // The line just added is the first only if Telephone was empty before, so "telephone1" has to
    // be filled ahead of the other two.
    AddTelephone(offer, number);
    if (offer.Marketplace == mpMarkt && !number.isEmpty() && !offer.Telephone.first().startsWith(u"49"))
        offer.Telephone.first().prepend(u"49");
}

/// The keys that mean the same for every service.
TFills PlainFills()
{
    using E = TDataEntry;
    const auto wholeNumber = [](const QString& text) { return text.toInt(); };
    // An offeror of 1 is private, and whatever else arrives, an empty text included, counts as a
    // dealer. Kilometer and power become display text with their units, so the stored members no
    // longer convert to plain numbers.
    TFills fills = {
        {"ctype", Converted(&E::ClimateType, wholeNumber)},
        {"date", Converted(&E::Date, [](auto& text) { return ParseDateTime(text).addMSecs(-ServiceDelay.count()); })},
        {"id", Converted(&E::ID, wholeNumber)},
        {"kilometer", Converted(&E::Kilometer, [](auto& text) { return FormatThousands(text) + " km"; })},
        {"lat", Converted(&E::Lat, StrToFloatDot)},
        {"lon", Converted(&E::Lon, StrToFloatDot)},
        {"offeror", Converted(&E::Offeror, [](auto& text) { return text.toInt() == 1 ? ofPrivate : ofDealer; })},
        {"platform", Converted(&E::Marketplace, PlatformFromCode)},
        {"power", Converted(&E::Power, [](auto& text) { return text + " (" + KWToPS(text) + " PS)"; })},
        {"telephone1", AddTelephone},
        {"telephone2", AddTelephone},
        {"telephone3", AddTelephone},
        {"usagestate", Converted(&E::IsCrashCar, [](auto& text) { return text == AccidentState; })},
    };
    // No key occurs in two of the three sources, so the order of these loops does not matter; a
    // key listed twice would take its last fill.
    for (const auto& [key, member] : Texts)
        fills[key] = AsSent(member);
    for (const auto& [key, member] : Flags)
        fills[key] = Converted(member, IsTrueValue);
    return fills;
}

// TCodes is TIConvertHandling for the feed and TConvertHandling for the search service; both must
// offer these five conversions.
template <class TCodes>
TFills FillsWithCodes(const TCodes& codes)
{
    TFills fills = PlainFills();
    fills["build"] = Coded(&TDataEntry::Build, codes, &TCodes::ConvertBodyType);
    fills["color"] = Coded(&TDataEntry::Color, codes, &TCodes::ConvertBodyColor);
    fills["drivingcab"] = Coded(&TDataEntry::DrivingCab, codes, &TCodes::ConvertDrivingCab);
    fills["fuel"] = Coded(&TDataEntry::Fuel, codes, &TCodes::ConvertFuel);
    fills["gear"] = Coded(&TDataEntry::Gear, codes, &TCodes::ConvertGearingType);
    return fills;
}

} // namespace

TFills FeedFills(TSearchEntryType type)
{
    constexpr std::pair<TSearchEntryType, QString (TIConvertHandling::*)(const QString&) const> OwnBodyTypes[] = {
        {seTruckSmall, &TIConvertHandling::ConvertBodyTypeTruckSmall},
        {seTruckBig, &TIConvertHandling::ConvertBodyTypeTruckBig},
        {seTractor, &TIConvertHandling::ConvertBodyTypeTractor},
    };
    const TIConvertHandling codes;
    TFills fills = FillsWithCodes(codes);
    // Has to follow FillsWithCodes, whose "build" fill it overwrites: seTruckBig then uses
    // ConvertBodyTypeTruckBig, while a category that is not in the table keeps ConvertBodyType.
    for (const auto& [category, convert] : OwnBodyTypes) {
        if (category == type)
            fills["build"] = Coded(&TDataEntry::Build, codes, convert);
    }
    if (type == sePKW)
        fills["telephone1"] = AddFirstCarTelephone;
    return fills;
}

TFills SearchServiceFills(const TConvertHandling& codes)
{
    return FillsWithCodes(codes);
}

QByteArray FeedKeys(TSearchEntryType type)
{
    // CommonKeys has to lead, which keeps "platform" ahead of the telephone numbers.
    QByteArray keys = QByteArray(CommonKeys) + LiveKeys;
    // Appending a null group adds nothing, so short rows need no special case.
    for (const char* group : CategoryKeys[type])
        keys += group;
    return keys;
}

QByteArray SearchServiceKeys()
{
    // The category plays no part here: this is the list of a car without LiveKeys and without the
    // last group of its row.
    return QByteArray(CommonKeys) + MotorKeys + CarKeys;
}

TFill AsSent(QString TDataEntry::*member)
{
    // std::identity hands the text on unchanged.
    return Converted(member, std::identity());
}
