#pragma once

#include <QString>

#include <array>

/// The eight vehicle categories, and the auction offers that share their model.
enum TSearchEntryType : quint8 {
    sePKW,        ///< cars
    seTumbril,    ///< trailers
    seTruckSmall, ///< vans and trucks up to 7.5 t
    seTruckBig,   ///< trucks over 7.5 t
    seTrailer,    ///< semi-trailers
    seTractor,    ///< semi-trailer tractors
    seCamper,     ///< caravans and campers
    seBike,       ///< motorbikes
    seEasyautosale,
};

/// One `T` for each vehicle category, indexed by `TSearchEntryType`. Auctions have no place in it.
template <class T>
using TPerCategory = std::array<T, seEasyautosale>;

inline constexpr TPerCategory<TSearchEntryType> VehicleCategories = {
    sePKW, seTumbril, seTruckSmall, seTruckBig, seTrailer, seTractor, seCamper, seBike,
};

constexpr bool IsVehicleCategory(TSearchEntryType type)
{
    return type < seEasyautosale;
}

/// Wherever a category's number leaves the program, it counts from 1.
constexpr int CategoryNumber(TSearchEntryType type)
{
    return type + 1;
}

/// The category's German display name.
QString SearchEntryTypeName(TSearchEntryType type);

/// Who sells a vehicle. Stored as its ordinal.
enum TOfferors : quint8 { ofAll, ofPrivate, ofDealer };

/// What a search makes of accident vehicles. Stored as its ordinal.
enum TCrashCars : quint8 { ccShow, ccDontShow, ccOnlyShow };

// A stored ordinal that is out of range reads as the first member.

constexpr TOfferors ToOfferor(qint64 ordinal)
{
    return ordinal == ofPrivate || ordinal == ofDealer ? static_cast<TOfferors>(ordinal) : ofAll;
}

constexpr TCrashCars ToCrashCars(qint64 ordinal)
{
    return ordinal == ccDontShow || ordinal == ccOnlyShow ? static_cast<TCrashCars>(ordinal) : ccShow;
}
