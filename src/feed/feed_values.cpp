#include "feed_values.h"

#include "base/numbers.h"

#include <cmath>

TMarketplace PlatformFromCode(const QString& text)
{
    const int number = text.toInt();
    const auto* known = std::ranges::find(Marketplaces, number, &TMarketplaceInfo::Number);
    return known == Marketplaces.end() || number == mpAutobild ? mpMobile : known->Number;
}

QDateTime ParseDateTime(QStringView text)
{
    const auto part = [text](int position, int length) {
        bool isNumber = false;
        const int number = text.mid(position, length).toInt(&isNumber);
        return isNumber ? number : -1;
    };
    const QDate day(part(0, 4), part(5, 2), part(8, 2));
    const QTime time(part(11, 2), part(14, 2), part(17, 2));
    return day.year() > 0 && time.isValid() ? QDateTime(day, time) : QDateTime();
}

double StrToFloatDot(const QString& text)
{
    const double number = text.toDouble();
    return std::isfinite(number) ? number : 0;
}

QString FormatThousands(const QString& text)
{
    const std::optional<double> number = ParseNumber(text);
    return number ? FormatDottedNumber(QString::number(RoundHalfEven(*number))) : text;
}

QString KWToPS(const QString& text)
{
    return GetPSFromKW(text.toInt());
}

QString TelephoneLine(const QString& number)
{
    return number.startsWith(u"+49") ? number.sliced(1) : number;
}

int CalcDistance(TGeoPosition from, TGeoPosition to)
{
    const auto isUnknown = [](TGeoPosition position) { return position.Lat == 0 && position.Lon == 0; };
    return isUnknown(from) || isUnknown(to) ? 0 : GreatCircleDistance(from, to);
}
