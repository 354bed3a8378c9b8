#pragma once

#include "documents/template/date_serials.h"

#include <memory>
#include <variant>
#include <vector>

enum TVariableType { vtNull, vtBoolean, vtInt, vtFloat, vtDateStrict, vtDateLoose, vtDateTime, vtString, vtArray };

/// A calendar day, and a moment, as serials.
struct TStrictDate
{
    double Serial = 0;
};
struct TMoment
{
    double Serial = 0;
};

struct TVariableArrayItem;
using TVariableArray = std::vector<TVariableArrayItem>;

/// Every datum that a template handles. Copies are cheap, because an array is shared and never changed.
class TVariableRecord
{
public:
    TVariableRecord() = default;
    TVariableRecord(bool value) : fValue(value) {}
    TVariableRecord(int value) : fValue(qint64{value}) {}
    TVariableRecord(qint64 value) : fValue(value) {}
    TVariableRecord(double value) : fValue(value) {}
    TVariableRecord(TStrictDate value) : fValue(value) {}
    TVariableRecord(TDateRecord value) : fValue(value) {}
    TVariableRecord(TMoment value) : fValue(value) {}
    TVariableRecord(QString value) : fValue(std::move(value)) {}
    TVariableRecord(const char* value) : fValue(QString(value)) {}
    /// Keys are made identifiers, since a template could not name any other.
    TVariableRecord(TVariableArray items);
    /// An array of texts without keys.
    TVariableRecord(const QStringList& texts);

    // Null where the value is the one that stands for none.
    static TVariableRecord AsInt(qint64 value, qint64 nullValue) { return OrNull(value, value == nullValue); }
    /// Not a NaN, which equals nothing.
    static TVariableRecord AsFloat(double value, double nullValue) { return OrNull(value, value == nullValue); }
    static TVariableRecord AsString(const QString& value, const QString& nullValue)
    {
        return OrNull(value, value == nullValue);
    }
    static TVariableRecord AsDateRecord(const TDateRecord& value) { return OrNull(value, value.IsUnknown()); }

    TVariableType VarType() const { return static_cast<TVariableType>(fValue.index()); }
    bool IsNull() const { return VarType() == vtNull; }
    bool IsBoolean() const { return VarType() == vtBoolean; }
    bool IsInt() const { return VarType() == vtInt; }
    bool IsFloat() const { return VarType() == vtFloat; }
    bool IsNumber() const { return IsInt() || IsFloat(); }
    bool IsDateStrict() const { return VarType() == vtDateStrict; }
    bool IsDateLoose() const { return VarType() == vtDateLoose; }
    bool IsDateTime() const { return VarType() == vtDateTime; }
    bool IsDate() const { return IsDateStrict() || IsDateLoose() || IsDateTime(); }
    bool IsString() const { return VarType() == vtString; }
    bool IsArray() const { return VarType() == vtArray; }
    bool IsEmpty() const;

    /// The items of an array; any other value has none.
    const TVariableArray& Items() const;
    /// The item at a position, or under a key in any letter case; null when there is none.
    TVariableRecord ItemAt(qint64 index) const;
    TVariableRecord ItemNamed(const QString& key) const;

    /// The parts of a loose date; any other value has no such thing.
    const TDateRecord* LooseDate() const { return std::get_if<TDateRecord>(&fValue); }

    // These never fail: what does not convert gives false or 0.
    bool ToBool() const;
    qint64 ToInt() const;
    double ToFloat() const;
    QString ToString() const;

    // These give nothing where a conversion would have to guess.
    std::optional<bool> CanConvertToLogical() const;
    std::optional<qint64> CanConvertToInt() const;
    std::optional<double> CanConvertToFloat() const;

private:
    static TVariableRecord OrNull(TVariableRecord value, bool isNull) { return isNull ? TVariableRecord() : value; }

    // In the order of TVariableType.
    std::variant<std::monostate, bool, qint64, double, TStrictDate, TDateRecord, TMoment, QString,
                 std::shared_ptr<const TVariableArray>>
        fValue;
};

struct TVariableArrayItem
{
    /// Empty for an item that is reached by its position only.
    QString Key;
    TVariableRecord Item;
};

/// A number with at most 15 significant digits in its shortest form: "0.25", "1.5E-7".
QString GeneralFloatText(double value);

/// What is left of a text as an identifier: "1st price!" gives "stprice".
QString ToValidIdent(const QString& text);
