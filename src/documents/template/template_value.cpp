#include "template_value.h"

#include "base/dates.h"
#include "base/numbers.h"
#include "base/text.h"

#include <algorithm>
#include <cmath>

namespace {

std::optional<qint64> TextToInt(const QString& text)
{
    static const QRegularExpression form = CaselessRegEx(R"(^ *([+-]?)(?:([0-9]+)|(?:\$|0x|x)([0-9a-f]+))\z)");
    const QRegularExpressionMatch match = form.match(text);
    const bool isDecimal = match.hasCaptured(2);
    bool fits = false;
    const qint64 value = (match.captured(1) + match.captured(isDecimal ? 2 : 3)).toLongLong(&fits, isDecimal ? 10 : 16);
    return fits ? std::optional(value) : std::nullopt;
}

std::optional<double> TextToFloat(const QString& text)
{
    bool isNumber = false;
    const double value = text.toDouble(&isNumber);
    return isNumber && std::isfinite(value) ? std::optional(value) : std::nullopt;
}

} // namespace

TVariableRecord::TVariableRecord(TVariableArray items)
{
    for (TVariableArrayItem& item : items)
        item.Key = ToValidIdent(item.Key);
    fValue = std::make_shared<const TVariableArray>(std::move(items));
}

TVariableRecord::TVariableRecord(const QStringList& texts)
{
    TVariableArray items;
    for (const QString& text : texts)
        items.push_back({{}, text});
    *this = std::move(items);
}

bool TVariableRecord::IsEmpty() const
{
    switch (VarType()) {
    case vtBoolean:
        return false;
    case vtString:
        return ToString().isEmpty();
    case vtArray:
        return Items().empty();
    default:
        return !ToBool();
    }
}

const TVariableArray& TVariableRecord::Items() const
{
    static const TVariableArray none;
    return IsArray() ? *std::get<vtArray>(fValue) : none;
}

TVariableRecord TVariableRecord::ItemAt(qint64 index) const
{
    return index >= 0 && index < std::ssize(Items()) ? Items()[index].Item : TVariableRecord();
}

TVariableRecord TVariableRecord::ItemNamed(const QString& key) const
{
    const auto found = std::ranges::find_if(Items(), [&](const auto& item) { return SameText(item.Key, key); });
    return key.isEmpty() || found == Items().end() ? TVariableRecord() : found->Item;
}

bool TVariableRecord::ToBool() const
{
    switch (VarType()) {
    case vtDateLoose:
        return !LooseDate()->IsUnknown();
    case vtString:
        return !IsEmpty() && ToString() != u"0" && !SameText(ToString(), u"false");
    case vtArray:
        return std::ranges::any_of(Items(), [](const TVariableArrayItem& item) { return item.Item.ToBool(); });
    default:
        return ToFloat() != 0;
    }
}

qint64 TVariableRecord::ToInt() const
{
    if (VarType() == vtInt)
        return std::get<vtInt>(fValue);
    if (VarType() != vtString)
        return RoundHalfEven(ToFloat());
    const qint64 value = CanConvertToInt().value_or(0);
    return std::in_range<qint32>(value) ? value : 0;
}

double TVariableRecord::ToFloat() const
{
    return IsArray() ? ToBool() : CanConvertToFloat().value_or(0);
}

QString TVariableRecord::ToString() const
{
    switch (VarType()) {
    case vtNull:
    case vtBoolean:
        return ToBool() ? "1" : "";
    case vtInt:
        return QString::number(ToInt());
    case vtFloat:
        return GeneralFloatText(ToFloat());
    case vtDateStrict:
        return DateToText(FromSerial(ToFloat()).date());
    case vtDateLoose:
        return LooseDateToString(*LooseDate());
    case vtDateTime:
        return DateTimeToText(FromSerial(ToFloat()));
    case vtString:
        return std::get<vtString>(fValue);
    default:
        return "Array";
    }
}

std::optional<bool> TVariableRecord::CanConvertToLogical() const
{
    if (VarType() == vtBoolean)
        return ToBool();
    if (VarType() != vtString)
        return std::nullopt;
    if (const std::optional<double> number = ParseNumber(ToString()))
        return *number != 0;
    return SameText(ToString(), u"true") || SameText(ToString(), u"false") ? std::optional(ToBool()) : std::nullopt;
}

std::optional<qint64> TVariableRecord::CanConvertToInt() const
{
    if (VarType() == vtString)
        return TextToInt(ToString());
    const bool isWhole = VarType() == vtBoolean || VarType() == vtInt || VarType() == vtDateStrict;
    return isWhole ? std::optional(ToInt()) : std::nullopt;
}

std::optional<double> TVariableRecord::CanConvertToFloat() const
{
    switch (VarType()) {
    case vtBoolean:
        return std::get<vtBoolean>(fValue);
    case vtInt:
        return static_cast<double>(std::get<vtInt>(fValue));
    case vtFloat:
        return std::get<vtFloat>(fValue);
    case vtDateStrict:
        return std::get<vtDateStrict>(fValue).Serial;
    case vtDateLoose:
        return LooseDateToDateTime(*LooseDate());
    case vtDateTime:
        return std::get<vtDateTime>(fValue).Serial;
    case vtString:
        return TextToFloat(ToString());
    default:
        return std::nullopt;
    }
}

QString GeneralFloatText(double value)
{
    static const QRegularExpression exponentPadding(R"((?<=E)\+0*|(?<=E-)0+)");
    return QString::number(value, 'G', 15).remove(exponentPadding);
}

QString ToValidIdent(const QString& text)
{
    QString identifier;
    for (const QChar character : text) {
        if (character.isLetter() || character == u'_' || (character.isDigit() && !identifier.isEmpty()))
            identifier += character;
    }
    return identifier;
}
