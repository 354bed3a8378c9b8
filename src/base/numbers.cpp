/*
 * Converts between numbers and German-style text, and does the rounded arithmetic on them.
 * ParseNumber is the strict core that NumberOrZero and ParsePrice rely on, the latter after
 * bringing other spellings into comma form. RoundHalfEven serves the percentages and the horse
 * power.
 */
#include "numbers.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

qint64 RoundHalfEven(double value)
{
    constexpr double Limit = 9e18;
    // The limit lies just inside qint64's range of about 9.22e18, beyond which llrint has no
    // defined result. In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::isnan(value) ? 0 : std::llrint(std::clamp(value, -Limit, Limit));
}

std::optional<double> ParseNumber(QStringView text)
{
    // The comma becomes a dot below, so without this test "12.500" would pass as 12.5.
    if (text.contains(u'.'))
        return std::nullopt;
    bool isNumber = false;
    const double value = text.toString().replace(u',', u'.').toDouble(&isNumber);
    return isNumber && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

double NumberOrZero(QStringView text)
{
    return ParseNumber(text).value_or(0);
}

QString NumberToText(double value)
{
    return QString::number(value, 'G', 15).replace(u'.', u',');
}

std::optional<double> ParsePrice(const QString& text)
{
    // Both dots of "1.234.567" go, while that of "1.2345" stays and becomes the comma.
    static const QRegularExpression thousandsDot(R"(\.(?=\d{3}(?!\d)))");
    if (!text.contains(u'.'))
        return ParseNumber(text);
    return ParseNumber(QString(text).remove(thousandsDot).replace(u'.', u','));
}

std::optional<qint64> FirstWholeNumber(QStringView text)
{
    const auto isDigit = [](QChar c) { return c >= u'0' && c <= u'9'; };
    const auto* first = std::ranges::find_if(text, isDigit);
    // Without a digit the range is empty and its conversion fails, which gives no value.
    const auto* last = std::find_if(first, text.end(), [&](QChar c) { return !isDigit(c) && c != u'.'; });

    bool fits = false;
    const qint64 value = QStringView(first, last).toString().remove(u'.').toLongLong(&fits);
    return fits ? std::optional(value) : std::nullopt;
}

QString FormatDottedNumber(const QString& number)
{
    static const QRegularExpression form(R"(^(-?)([\d.]+)(,\d*)?$)");
    const QRegularExpressionMatch match = form.match(number);
    if (!match.hasMatch())
        return number;

    QString whole = match.captured(2).remove(u'.');
    // From the right, so that positions still to come don't shift: "1234567" becomes "1234.567",
    // then "1.234.567".
    for (qsizetype position = whole.size() - 3; position > 0; position -= 3)
        whole.insert(position, u'.');
    return match.captured(1) + whole + match.captured(3);
}

double AddXPercent(double value, double percent)
{
    const qint64 result = RoundHalfEven(value + percent * value / 100);
    return value < 0 || result < 0 ? value : static_cast<double>(result);
}

double DecXPercent(double value, double percent)
{
    return AddXPercent(value, -percent);
}

QString GetPSFromKW(double kilowatts)
{
    constexpr double HorsePowerPerKilowatt = 1.35962;
    return QString::number(RoundHalfEven(kilowatts * HorsePowerPerKilowatt));
}
