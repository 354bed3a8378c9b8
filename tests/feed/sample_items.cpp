/*
 * Supplies the one JSON car that the feed tests vary, so that they name just the keys they are
 * about. Numbers, texts, an empty string and a false are mixed on purpose of the readers, which
 * have to cope with each form. Changing a default here shifts expected values in several tests.
 */
#include "sample_items.h"

#include "base/json.h"

QJsonObject CarItem(const QJsonObject& changes)
{
    QJsonObject item = *ParseJsonObject(R"({
        "id": 7, "intid": 90071992547409931, "platform": "2", "haschanged": 0, "date": "2024-05-01T12:00:10",
        "url": "https://market.example/classified/4711", "picurl": "https://market.example/1.jpg", "price": 11900,
        "manufacturer": "VW", "carlabel": "VW Golf 2.0 TDI", "address": "Gepflegt", "countrycode": "D",
        "postalcode": "50667", "city": "Köln", "lat": "51.0", "lon": 7, "offeror": "1", "fax": "+49 221 4710001",
        "telephone1": "+49 171 3920001", "telephone2": "", "telephone3": "0221 4710002",
        "constructionyear": "05/2015", "build": "5", "fuel": "2", "color": "12", "gear": "2", "usagestate": "1",
        "kilometer": "150000", "power": "110", "doors": "4/5", "cubiccapacity": "1968", "emissionclass": "5",
        "generalinspection": "03/2026", "previousowners": "2", "ctype": "3", "isvat": "0", "isha": "0",
        "ismetallic": "0", "hashitch": "0", "hasabs": "1", "hasesp": "", "hasnavigation": false,
        "haselectricwindowlift": "0", "hasaircondition": "1", "hasaluminiumwheels": "0", "hassunroof": "0",
        "hasxenon": "0", "hasleather": "0", "hasallwheel": "0", "hasepc": "0", "hassportpackage": "0"})");
    // Inserting Undefined into a QJsonObject removes the key. Null is therefore taken as the wish
    // to remove, and an item with a real JSON null cannot be made this way.
    for (const QString& key : changes.keys())
        item.insert(key, changes[key].isNull() ? QJsonValue::Undefined : changes[key]);
    return item;
}
