#include "dat_fields.h"

#include "documents/offer_texts.h"

#include <QJsonDocument>

namespace {

/// The form offers no earlier first registration.
constexpr int FirstYear = 2009;

/// 0 for a make that the form does not know.
int MakeId(const QString& label)
{
    // clang-format off
    static const QHash<QString, int> ids = {
        {"Abarth", 20}, {"Alfa Romeo", 40}, {"Alpina", 42}, {"Alpine", 43}, {"Aprilia", 47}, {"Audi", 60},
        {"Benelli", 105}, {"BMW", 130}, {"Borgward", 125}, {"Brilliance", 145}, {"Buell", 140}, {"Cadillac", 150},
        {"Cagiva", 155}, {"Chevrolet", 160}, {"Chrysler", 170}, {"Citroen", 190}, {"Corvette", 191}, {"Cupra", 189},
        {"Dacia", 194}, {"Daelim", 193}, {"Daewoo", 195}, {"DAF", 200}, {"Daihatsu", 210}, {"Dodge", 230},
        {"DS", 235}, {"Ducati", 240}, {"Fiat", 280}, {"Ford", 285}, {"Gilera", 297}, {"Harley-Davidson", 320},
        {"Honda", 340}, {"Hyosung", 344}, {"Hyundai", 345}, {"Infiniti", 357}, {"Isuzu", 362}, {"Iveco", 365},
        {"Jaguar", 380}, {"Jeep", 390}, {"Kawasaki", 420}, {"Kia", 425}, {"KTM", 455}, {"Kymco", 457}, {"Lada", 460},
        {"Lancia", 470}, {"Land Rover", 730}, {"Laverda", 485}, {"Lexus", 487}, {"Lotus", 502}, {"Malaguti", 515},
        {"MAN", 520}, {"Maserati", 522}, {"Mazda", 550}, {"MBK", 555}, {"Mercedes-Benz", 570}, {"MG Rover", 70},
        {"MINI", 580}, {"Mitsubishi", 590}, {"Moto-Guzzi", 610}, {"MV Agusta", 30}, {"MZ", 625}, {"Nissan", 225},
        {"Opel", 650}, {"Peugeot", 670}, {"Piaggio (Vespa)", 895}, {"Polestar", 695}, {"Porsche", 710},
        {"Proton", 715}, {"Renault", 720}, {"Saab", 740}, {"Sachs\\/SFM", 742}, {"Scania", 750}, {"Seat", 790},
        {"Simson", 795}, {"Skoda", 800}, {"Smart", 560}, {"Ssangyong", 810}, {"StreetScooter", 826}, {"Subaru", 820},
        {"Suzuki", 830}, {"Tesla", 853}, {"Toyota", 860}, {"Triumph", 870}, {"VW", 905}, {"Volvo", 910},
        {"Yamaha", 950},
    };
    // clang-format on
    return ids.value(label.simplified().section(u' ', 0, 1), ids.value(FirstWord(label)));
}

/// The form counts months from 0.
QString MonthIndex(QString month)
{
    if (month.startsWith(u'0'))
        month.remove(0, 1);
    return month.toInt() == 0 ? month : QString::number(month.toInt() - 1);
}

QString ScriptString(const QString& text)
{
    return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).sliced(1).chopped(1);
}

} // namespace

QString TDATField::Script() const
{
    return "document.querySelector(" + ScriptString(Selector) + ").value=" + ScriptString(Value) + u';';
}

QList<TDATField> DATFields(const TDataEntry& car, const QString& postalCode)
{
    QList<TDATField> fields = {{"#fieldLocation > div > div:nth-child(1) > input", postalCode}};
    if (const QString year = car.ConstructionYear.mid(3, 4); year.toInt() >= FirstYear) {
        fields.append({"#fieldFirstRegistration > div > div:nth-child(1) > select", year});
        fields.append(
            {"#fieldFirstRegistration > div > div:nth-child(2) > select", MonthIndex(car.ConstructionYear.left(2))});
    }
    fields.append(
        {"#fieldMileage > div > div:nth-child(1) > input", QString(car.Kilometer).remove(u'.').remove(" km")});
    if (const int make = MakeId(car.CarLabel))
        fields.append({"#fieldProducer > div > div.input-group > select", QString::number(make)});
    return fields;
}
