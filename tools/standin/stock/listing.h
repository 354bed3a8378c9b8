#pragma once

#include <QDateTime>
#include <QJsonObject>

/// The categories, numbered as the services number them.
enum TCategory { Cars = 1, Trailers, Vans, Trucks, SemiTrailers, Tractors, Campers, Bikes };

/// The outlines that a vehicle can be drawn with.
enum class TShape {
    Hatchback,
    Roadster,
    Coupe,
    OffRoader,
    Estate,
    Saloon,
    PeopleCarrier,
    Trailer,
    Van,
    Truck,
    SemiTrailer,
    Tractor,
    Camper,
    Bike
};

/// A vehicle that is, or was, for sale on a marketplace.
struct TListing
{
    TCategory Category = Cars;
    /// The listing as the data service tells it, with every key of its category.
    QJsonObject Item;

    // What the feed does not tell.
    /// The marketplace's own id: seven digits.
    QString ListingID;
    QString Model;
    QString SellerName;
    QString Street;
    TShape Shape = TShape::Saloon;
    /// What such a vehicle is worth. The asking price lies around it.
    int MarketValue = 0;
    /// The price before the latest change; 0 while there was none.
    int PreviousPrice = 0;
    bool IsRemoved = false;

    /// A value of `Item`, whatever its JSON type.
    QString Text(const QString& key) const { return Item[key].toVariant().toString(); }
    int Number(const QString& key) const { return Text(key).toInt(); }

    QString FeedID() const { return Text("intid"); }
    int Marketplace() const { return Number("platform"); }
    int Price() const { return Number("price"); }
    QDateTime Date() const { return QDateTime::fromString(Text("date"), DateFormat); }

    static inline const QString DateFormat = "yyyy-MM-dd hh:mm:ss";
};
