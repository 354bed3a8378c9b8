/*
 * Finds an operator by its spelling in one table, whose entries join spellings and a binding level
 * to a function from two values to a new one. The relational entries, "==" aside, go through
 * DoCompareRelationship, which orders two values as -1, 0 or 1, and DoCompare tests that number
 * against 0. Arithmetic chooses between doubles and 64-bit integers by what the operands can
 * convert to.
 */
#include "operators.h"

#include "documents/template/template_error.h"

#include <algorithm>
#include <cmath>

namespace {

using TValue = const TVariableRecord&;

template <class TNumber>
int Sign(TNumber left, TNumber right)
{
    return left == right ? 0 : left < right ? -1 : 1;
}

int CompareFloats(double left, double right)
{
    // The tolerance is 1E-12 up to a magnitude of 1 and then grows with the smaller operand, to
    // 1E-6 at a million. So 0.1 + 0.2, which misses 0.3 by about 6E-17, still equals it.
    const double tolerance = 1E-12 * std::max(1.0, std::min(std::abs(left), std::abs(right)));
    return std::abs(left - right) <= tolerance ? 0 : Sign(left, right);
}

int ComparePeriod(const TDateRecord& period, double moment)
{
    // The sign is that of the period against the moment: 1 when the period starts later, -1 when
    // it ended before, 0 for a moment inside it, both ends included.
    return moment < LooseDateStart(period) ? 1 : moment > LooseDateEnd(period) ? -1 : 0;
}

/// -1, 0 or 1. The pair of kinds chooses how the two are compared.
int DoCompareRelationship(TValue left, TValue right)
{
    const auto either = [&](TVariableType kind) { return left.VarType() == kind || right.VarType() == kind; };
    // The first test that matches decides, so their order matters: a null or boolean on either
    // side reduces both to truth values, whatever the other is.
    if (either(vtNull) || either(vtBoolean))
        return Sign(left.ToBool(), right.ToBool());
    if (left.LooseDate())
        return ComparePeriod(*left.LooseDate(), right.ToFloat());
    if (right.LooseDate())
        return -ComparePeriod(*right.LooseDate(), left.ToFloat());
    // Two integers pass this by and are compared as integers below, since a double cannot hold
    // every 64-bit value exactly.
    if (either(vtFloat) || either(vtDateTime) || (either(vtInt) && either(vtString)))
        return CompareFloats(left.ToFloat(), right.ToFloat());
    if (either(vtInt) || either(vtDateStrict))
        return Sign(left.ToInt(), right.ToInt());
    if (either(vtString))
        return Sign(left.ToString(), right.ToString());
    // Arrays compare by size alone: two arrays of three different items each are equal under "=",
    // though not under "==".
    return Sign(left.Items().size(), right.Items().size());
}

bool AreStrictlyEqual(TValue left, TValue right)
{
    if (left.VarType() != right.VarType())
        return false;
    // Loose dates must match field by field here, because DoCompareRelationship finds a period
    // equal to any moment within it.
    const auto parts = [](const TDateRecord* date) { return std::tuple(date->Year, date->Month, date->Day); };
    switch (left.VarType()) {
    case vtDateLoose:
        return parts(left.LooseDate()) == parts(right.LooseDate());
    case vtDateTime:
        return FromSerial(left.ToFloat()) == FromSerial(right.ToFloat());
    case vtArray:
        return std::ranges::equal(left.Items(), right.Items(), AreStrictlyEqual, &TVariableArrayItem::Item,
                                  &TVariableArrayItem::Item);
    default:
        return DoCompareRelationship(left, right) == 0;
    }
}

template <class TRelation>
TVariableRecord DoCompare(TValue left, TValue right)
{
    return TRelation()(DoCompareRelationship(left, right), 0);
}

qint64 IntOf(TValue value)
{
    return value.CanConvertToInt().value_or(value.ToInt());
}

/// Computes without a sign, where an overflow wraps.
template <class TOperation>
TVariableRecord DoIntOp(TValue left, TValue right)
{
    return static_cast<qint64>(TOperation()(static_cast<quint64>(IntOf(left)), static_cast<quint64>(IntOf(right))));
}

template <class TOperation>
TVariableRecord DoIntFloatOp(TValue left, TValue right)
{
    const int integers = left.CanConvertToInt().has_value() + right.CanConvertToInt().has_value();
    const int floats = left.CanConvertToFloat().has_value() + right.CanConvertToFloat().has_value();
    // 2 * 1.5 counts one integer and two floats, so it is worked out in doubles. A lone float
    // beside a value that is no number also stays a double, while a lone integer beside one goes
    // to integer arithmetic.
    if (integers < 2 && (floats == 2 || (integers == 0 && floats == 1)))
        return TOperation()(left.ToFloat(), right.ToFloat());
    return DoIntOp<TOperation>(left, right);
}

/// Two numbers divide as IEEE doubles do, so a zero divisor gives an infinity or NaN. Only a side that is no number
/// makes a zero divisor null.
TVariableRecord DoFloatDivision(TValue left, TValue right)
{
    const bool areNumbers = left.CanConvertToFloat() && right.CanConvertToFloat();
    if (!areNumbers && right.ToFloat() == 0)
        return {};
    return left.ToFloat() / right.ToFloat();
}

// A divisor of -1 is replaced by 1 and the result negated with wrapping: 7 div -1 becomes 7 div 1
// = 7, then 0 - 7 = -7.
template <class TOperation>
TVariableRecord DoIntDivision(TValue left, TValue right)
{
    const qint64 divisor = IntOf(right);
    if (divisor == 0)
        throw ETemplateException("Division by zero");
    // The processor traps on the smallest integer divided by -1.
    if (divisor == -1)
        return DoIntOp<std::minus<>>(0, TOperation()(IntOf(left), 1));
    return TOperation()(IntOf(left), divisor);
}

template <class TOperation>
TVariableRecord DoLogicalOp(TValue left, TValue right)
{
    const auto truth = [](TValue value) { return value.CanConvertToLogical().value_or(value.ToBool()); };
    return TOperation()(truth(left), truth(right));
}

struct TShiftLeft
{
    // A shift by 64 or more is undefined in C++, so the count is reduced: 65 shifts by 1, and -1,
    // seen without a sign, by 63.
    quint64 operator()(quint64 bits, quint64 count) const { return bits << (count % 64); }
};

struct TShiftRight
{
    // Zeros come in from the left, even for a negative number: -1 >> 1 gives 9223372036854775807.
    quint64 operator()(quint64 bits, quint64 count) const { return bits >> (count % 64); }
};

} // namespace

const TOperator* FindOperator(QStringView spelling)
{
    // Being static, the table outlives the call, and the returned pointer stays valid. Spellings
    // match as a whole, so "<" can stand before "<=".
    static const TOperator operators[] = {
        {{"!", "not"}, UnaryLevel, [](TValue, TValue right) { return TVariableRecord(!right.ToBool()); }},
        {{"~"}, UnaryLevel, [](TValue, TValue right) { return TVariableRecord(~right.ToInt()); }},
        {{"*"}, 2, DoIntFloatOp<std::multiplies<>>},
        {{"/"}, 2, DoFloatDivision},
        {{"%", "mod"}, 2, DoIntDivision<std::modulus<>>},
        {{"\\", "div"}, 2, DoIntDivision<std::divides<>>},
        {{"+"}, 3, DoIntFloatOp<std::plus<>>},
        {{"-"}, 3, DoIntFloatOp<std::minus<>>},
        {{"<<", "shl"}, 4, DoIntOp<TShiftLeft>},
        {{">>", "shr"}, 4, DoIntOp<TShiftRight>},
        {{">", "gt"}, 5, DoCompare<std::greater<>>},
        {{"<", "lt"}, 5, DoCompare<std::less<>>},
        {{">=", "gte", "ge"}, 5, DoCompare<std::greater_equal<>>},
        {{"<=", "lte", "le"}, 5, DoCompare<std::less_equal<>>},
        {{"=", "eq"}, 6, DoCompare<std::equal_to<>>},
        {{"!=", "<>", "ne", "neq"}, 6, DoCompare<std::not_equal_to<>>},
        {{"==", "seq"}, 6, [](TValue left, TValue right) { return TVariableRecord(AreStrictlyEqual(left, right)); }},
        {{"&", "bitand"}, 7, DoIntOp<std::bit_and<>>},
        {{"^", "xor"}, 8, DoIntOp<std::bit_xor<>>},
        {{"|", "bitor"}, 9, DoIntOp<std::bit_or<>>},
        {{"&&", "and"}, 10, DoLogicalOp<std::logical_and<>>},
        {{"||", "or"}, LoosestLevel, DoLogicalOp<std::logical_or<>>},
    };
    const auto isSpelling = [&](const char* known) {
        return spelling.compare(QLatin1String(known), Qt::CaseInsensitive) == 0;
    };
    for (const TOperator& candidate : operators) {
        if (std::ranges::any_of(candidate.Spellings, isSpelling))
            return &candidate;
    }
    return nullptr;
}
