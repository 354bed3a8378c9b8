#include "documents/template/pictures.h"
#include "documents/template/template_value.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace {

constexpr qsizetype MaxDecimals = 30;

/// One section of a picture.
struct TSection
{
    QStringList Codes;
    /// The digit places before and after the decimal mark, each "0" or "#".
    QString WholePlaces;
    QString DecimalPlaces;
    bool HasDecimalMark = false;
    bool IsGrouped = false;
    bool HasExponent = false;
};

bool IsPlace(const QString& code)
{
    return code == u"0" || code == u"#";
}

bool IsExponent(const QString& code)
{
    return code.size() > 1 && code[0].toLower() == u'e';
}

QList<TSection> ParseSections(const QString& picture)
{
    static const QRegularExpression codes(R"("[^"]*"?|'[^']*'?|[eE][+-]0*|[\s\S])");
    QList<TSection> sections(1);
    for (const QRegularExpressionMatch& match : codes.globalMatch(picture)) {
        const QString code = match.captured();
        TSection& section = sections.last();
        if (code == u";")
            sections.emplaceBack();
        else if (code == u",")
            section.IsGrouped = true;
        else if (code != u"." || !std::exchange(section.HasDecimalMark, true))
            section.Codes << code;

        if (IsPlace(code))
            (section.HasDecimalMark ? section.DecimalPlaces : section.WholePlaces) += code;
        else if (IsExponent(code))
            section.HasExponent = true;
    }
    return sections;
}

struct TDigits
{
    QString Whole;
    QString Decimals;
    int Exponent = 0;
};

/// The digits of a value that is not negative, rounded and padded as the section's places ask.
TDigits DigitsOf(double value, const TSection& section)
{
    const qsizetype decimals = std::min(section.DecimalPlaces.size(), MaxDecimals);
    const qsizetype wholePlaces = std::clamp<qsizetype>(section.WholePlaces.size(), 1, MaxDecimals);
    std::array<char, 400> buffer{};
    std::to_chars(buffer.begin(), buffer.end() - 1, value,
                  section.HasExponent ? std::chars_format::scientific : std::chars_format::fixed,
                  static_cast<int>(section.HasExponent ? wholePlaces - 1 + decimals : decimals));

    const QString printed = buffer.data();
    const QString all = printed.section(u'e', 0, 0).remove(u'.');
    TDigits digits{all.chopped(decimals), all.last(decimals)};
    if (section.HasExponent && value != 0)
        digits.Exponent = printed.section(u'e', 1).toInt() - static_cast<int>(wholePlaces - 1);

    while (digits.Whole.startsWith(u'0'))
        digits.Whole.remove(0, 1);
    if (const qsizetype firstZero = section.WholePlaces.indexOf(u'0'); firstZero >= 0)
        digits.Whole = digits.Whole.rightJustified(section.WholePlaces.size() - firstZero, u'0');
    while (digits.Decimals.endsWith(u'0') && digits.Decimals.size() > section.DecimalPlaces.lastIndexOf(u'0') + 1)
        digits.Decimals.chop(1);
    return digits;
}

QString FormatExponent(const QString& code, int exponent)
{
    const QString sign = exponent < 0 ? "-" : code[1] == u'+' ? "+" : "";
    return code[0] + sign + QString::number(std::abs(exponent)).rightJustified(code.size() - 2, u'0');
}

QString Fill(const TSection& section, TDigits digits)
{
    QString text;
    // Digits for which the picture has no place come out at its first one.
    const auto writeWhole = [&](qsizetype placesLeft) {
        while (digits.Whole.size() > placesLeft) {
            text += digits.Whole.front();
            digits.Whole.remove(0, 1);
            if (section.IsGrouped && !digits.Whole.isEmpty() && digits.Whole.size() % 3 == 0)
                text += u'.';
        }
    };

    qsizetype wholePlacesLeft = section.WholePlaces.size();
    qsizetype decimalsWritten = 0;
    for (const QString& code : section.Codes) {
        if (IsPlace(code) && wholePlacesLeft > 0) {
            writeWhole(--wholePlacesLeft);
        } else if (IsPlace(code)) {
            text += digits.Decimals.mid(decimalsWritten++, 1);
        } else if (code == u".") {
            writeWhole(0);
            text += digits.Decimals.isEmpty() ? "" : ",";
        } else if (IsExponent(code)) {
            text += FormatExponent(code, digits.Exponent);
        } else {
            text += code[0] == u'"' || code[0] == u'\'' ? QString(code).remove(code[0]) : code;
        }
    }
    return text;
}

} // namespace

QString FormatNumberPicture(double value, const QString& picture)
{
    const QList<TSection> sections = ParseSections(picture);
    const qsizetype wanted = value < 0 ? 1 : value == 0 ? 2 : 0;
    const qsizetype chosen = sections.value(wanted).Codes.isEmpty() ? 0 : wanted;
    const TSection& section = sections[chosen];
    if (section.Codes.isEmpty() || !std::isfinite(value))
        return GeneralFloatText(value).replace(u'.', u',');

    const TDigits digits = DigitsOf(std::abs(value), section);
    const bool isZero = QString(digits.Whole + digits.Decimals).remove(u'0').isEmpty();
    return (value < 0 && chosen == 0 && !isZero ? "-" : "") + Fill(section, digits);
}
