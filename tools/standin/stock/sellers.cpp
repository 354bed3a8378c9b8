/*
 * Makes up the seller of a listing: place, name, street and telephone numbers. Invent reads the
 * marketplace to choose the country and "offeror" to tell private sellers from firms, so both have
 * to be set before. PickPlace loads the postal positions on its first call and keeps them by
 * country for later ones.
 */
#include "sellers.h"

#include <QFile>

namespace {

// The columns of a line in the postal positions, in their order.
enum TPlaceField { PostalCode, Country, Town, Lat, Lon };

constexpr int FirstAustrianMarketplace = 16;

constexpr char Surnames[] = "Bauer|Becker|Brandt|Demir|Fischer|Hartmann|Hoffmann|Keller|Koch|Krüger|Lehmann|Neumann|"
                            "Nowak|Richter|Schäfer|Schulz|Vogel|Wagner|Weber|Wolf|Yilmaz|Zimmermann";
constexpr char FirstNames[] = "Andrea|Daniel|Elif|Frank|Julia|Katrin|Markus|Mehmet|Sabine|Stefan|Thomas|Ursula";
constexpr char Firms[] = "Autohaus %1|%1 Automobile|Fahrzeughandel %1|%1 & Söhne GmbH|Kfz-Zentrum %1";
constexpr char Streets[] = "Hauptstraße|Bahnhofstraße|Industriestraße|Gartenweg|Lindenallee|Am Markt|Schulstraße";

// The Federal Network Agency keeps these ranges free for films and books.

QString Landline(TDice& dice)
{
    // Nine digits plus three, padded with zeros: 7 becomes "007".
    const QString range = dice.Pick("493023125|496990009|494066969|492214710|498999998");
    return range + QString::number(dice.Between(0, 999)).rightJustified(3, '0');
}

QString MobileNumber(TDice& dice)
{
    const QString range = dice.Pick("4917139200|49176040690");
    return range + QString::number(dice.Between(0, 99)).rightJustified(2, '0');
}

} // namespace

void TSellers::Invent(TListing& listing, TDice& dice)
{
    QJsonObject& item = listing.Item;
    // The fields are read by index below, so the line has to have all five.
    const QStringList place = PickPlace(listing.Marketplace() >= FirstAustrianMarketplace ? "AT" : "DE", dice);
    item["postalcode"] = place[PostalCode];
    item["countrycode"] = place[Country];
    item["city"] = place[Town];
    item["lat"] = place[Lat];
    item["lon"] = place[Lon];

    const bool isPrivate = listing.Number("offeror") == 1;
    const QString surname = dice.Pick(Surnames);
    listing.SellerName = isPrivate ? dice.Pick(FirstNames) + ' ' + surname : dice.Pick(Firms).arg(surname);
    listing.Street = dice.Pick(Streets);
    listing.Street += ' ' + QString::number(dice.Between(1, 120));

    const bool showsNumber = dice.Chance(isPrivate ? 80 : 95);
    // Of private sellers, 60 percent show a mobile number and 20 percent a landline, as 80 percent
    // show one at all and 75 percent of them have a mobile.
    const bool hasMobile = isPrivate && dice.Chance(75);
    item["telephone1"] = !showsNumber ? QString() : hasMobile ? MobileNumber(dice) : Landline(dice);
    // A second number only joins a landline. Keys without a number stay in the item as empty text.
    item["telephone2"] = showsNumber && !hasMobile && dice.Chance(40) ? MobileNumber(dice) : QString();
    item["telephone3"] = "";
    item["fax"] = !isPrivate && dice.Chance(30) ? Landline(dice) : QString();
}

QStringList TSellers::PickPlace(const QByteArray& country, TDice& dice)
{
    if (fPlacesByCountry.isEmpty()) {
        QFile file(":/postal_positions.csv");
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("The postal positions are missing.");
        // Lines too short to have a country, such as the empty one after a final line break, end
        // up under an empty key that Invent never asks for.
        for (const QByteArray& line : file.readAll().split('\n'))
            fPlacesByCountry[line.split(';').value(Country)] << line;
    }
    // There has to be at least one place for the country, since OneOf cannot choose from an empty
    // list.
    return QString(dice.OneOf(fPlacesByCountry[country])).split(';');
}
