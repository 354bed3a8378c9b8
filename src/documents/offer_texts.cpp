/*
 * Turns an offer's raw texts into what a document prints, blanking the optional fields that the
 * offer's category lacks.
 */
#include "offer_texts.h"

#include "base/numbers.h"
#include "base/text.h"
#include "model/offer_fields.h"

namespace {

constexpr std::array OptionalFields = {&TDataEntry::Build, &TDataEntry::Kilometer, &TDataEntry::Fuel};

} // namespace

QString FirstWord(const QString& text)
{
    static const QRegularExpression word(R"(([\p{L}\p{M}0-9_-]+))");
    return ExtractRegEx(word, text);
}

QString PrintedPrice(const QString& costs, const QString& noCents)
{
    const std::optional<double> price = ParsePrice(costs);
    if (!price)
        return costs;
    // 12500.5 becomes "12500.50" and then "12500,50" before the thousands are dotted.
    const QString text = FormatDottedNumber(QString::number(*price, 'f', 2).replace(u'.', u','));
    // "12.500,00" loses its last three characters, while "12.500,50" keeps its cents.
    return text.endsWith(u",00") ? text.chopped(3) + noCents : text;
}

bool IsPrintedFor(TSearchEntryType type, QString TDataEntry::*field)
{
    // Only the three listed fields depend on the category, so any other counts as printed.
    return std::ranges::count(OptionalFields, field) == 0 || HasField(type, field);
}

TDataEntry PrintedFields(TDataEntry offer)
{
    for (const auto field : OptionalFields) {
        if (!HasField(offer.Type, field))
            (offer.*field).clear();
    }
    return offer;
}
