#pragma once

#include "model/category.h"
#include "model/comment_reminder.h"
#include "model/marketplace.h"
#include "model/price_history.h"

#include <QStringList>

/// How an offer's price stands against its rated price.
enum TProfitResult : quint8 { prNotRated, prVeryGood, prGood, prAboveRating };

/// An offer of any category: a plain value that is cheap to copy, so every thread works on its own.
///
/// It has the fields of all categories. `CategoryFields` says which of them a category uses; the others stay empty.
/// Values are display texts, and prices are number texts without thousands separators.
struct TDataEntry
{
    TSearchEntryType Type = sePKW;

    /// The row id in the category's table; 0 while the offer has no row.
    int ID = 0;
    /// The offer's id in the feed, by which it is recognised again.
    QString IntID;
    /// The id of the saved search that matched; 0 when none did.
    int SEID = 0;
    QDateTime Date;
    TMarketplace Marketplace = mpNone;
    /// The address as it arrived. To fetch or open the page use `GetURL`.
    QString URL;
    QString PicURL;
    QByteArray Picture;
    QString CarLabel;
    QString Description;
    QString Text;

    // The price.
    QString Costs;
    QString OldCosts;
    QString RankedCosts;
    bool IsMwSt = false;
    bool IsVB = false;
    bool HasChanged = false;
    TPriceHistory PriceHistory;

    // The seller.
    TOfferors Offeror = ofAll;
    QString Address;
    QString Postalcode;
    QString City;
    QString Country;
    QStringList Telephone;
    QString Fax;
    /// Degrees; 0 when no position is known.
    double Lat = 0;
    double Lon = 0;
    /// Whole kilometres from the dealer.
    int Distance = 0;

    // What the dealer made of it.
    QDateTime LastUpdate;
    bool IsParked = false;
    bool IsDeleted = false;
    bool AlreadyCalled = false;
    /// Marks the copies held for the price rating, and TOP offers.
    bool IsRankedArea = false;
    bool HighlightVehicle = false;
    /// Red in the low byte.
    int HighlightColor = 0;
    QStringList Comments;
    int CommentFlags = 0;
    TCommentReminder CommentReminder;

    // The vehicle.
    QString Axes;
    QString Build;
    /// A motorbike's cubic capacity.
    QString CA;
    QString Cargo;
    QString Color;
    QString ConstructionYear;
    QString CubicCapacity;
    QString Doors;
    QString DrivingCab;
    QString EmissionClass;
    QString Fuel;
    QString Gear;
    QString GeneralInspection;
    QString Kilometer;
    QString Power;
    QString PreviousOwners;
    QString TotalWeight;
    int ClimateType = 0;
    bool IsAP = false;
    bool IsCommunalCar = false;
    bool IsCrashCar = false;

    // Its equipment.
    bool HasABS = false;
    bool HasAirCondition = false;
    bool HasAllWheel = false;
    bool HasAluminiumWheels = false;
    bool HasAuxiliaryHeating = false;
    bool HasCatalyzer = false;
    bool HasCentralLocking = false;
    bool HasCompressor = false;
    bool HasCrane = false;
    bool HasDiscBrake = false;
    bool HasDivider = false;
    bool HasEBS = false;
    bool HasElectricStarter = false;
    bool HasElectricWindowLift = false;
    bool HasEPC = false;
    bool HasESP = false;
    bool HasFullCasing = false;
    bool HasHitch = false;
    bool HasHydraulics = false;
    bool HasIntarder = false;
    bool HasKickStarter = false;
    bool HasLeather = false;
    bool HasLiftgate = false;
    bool HasNavigation = false;
    bool HasParticleFilter = false;
    bool HasRetarder = false;
    bool HasSeatHeating = false;
    bool HasSlidingDoor = false;
    bool HasSportPackage = false;
    bool HasSunroof = false;
    bool HasSuspension = false;
    bool HasTempomat = false;
    bool HasTV = false;
    bool HasXenon = false;

    /// The page's address, tidied. `desktopView` maps Kleinanzeigen's mobile host to its desktop host.
    QString GetURL(bool desktopView = false) const;
    /// The page's address for a phone.
    QString URLMobile() const;
    /// The print view on the marketplace's print site; empty where there is none.
    QString GetPrintURL(const QString& printSite) const;
    /// The listing id on Mobile, AutoScout24 or Kleinanzeigen; empty for the others.
    QString GetPlatformIntID() const;
    QString GetPlatformAsString() const { return MarketplaceName(Marketplace); }

    bool HasPicture() const { return Picture.size() > 4; }

    /// `Costs` as a number; 0 when it is none.
    double Price() const;
    /// Whether the price is no higher than the old one.
    bool IsCheaper() const;
    /// The rated price less the price, or "0" when one of them is unknown.
    QString Profit() const;
    TProfitResult ProfitResult() const;

    bool operator==(const TDataEntry&) const = default;
};

using TDataEntries = QList<TDataEntry>;
