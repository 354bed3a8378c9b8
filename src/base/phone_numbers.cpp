/*
 * Strips the decoration from phone numbers, then judges or rewrites them by their prefix alone; no
 * length is checked.
 */
#include "phone_numbers.h"

#include "base/text.h"

bool IsMobileNumber(const QString& number)
{
    static const QRegularExpression decoration = CaselessRegEx(R"([- ]|Tel\.:)");
    // "+49 (0)171" has lost its blank by now and matches as "+49", "(0)", "1", "71".
    static const QRegularExpression mobile(R"(^(\+49|0049|49)?(\(0\)|0)?1(5[1279]|6[0-4]|7[0-9]))");
    return QString(number).remove(decoration).contains(mobile);
}

QString ExtFormatPhone(const QString& number)
{
    static const QRegularExpression decoration(R"(\(0\)|[- /])");
    static const QRegularExpression internationalPrefix(R"(^(\+|00))");

    QString digits = QString(number).remove(decoration);
    // Comes before the test for a single 0, which would turn "004930" into "4904930" instead of
    // "4930".
    if (digits.contains(internationalPrefix))
        return digits.remove(internationalPrefix);
    if (digits.startsWith(u'0'))
        return "49" + digits.sliced(1);
    // "(0)" in front marks a national number, whose area code may itself begin with 49.
    const bool hasCountryCode = digits.startsWith("49") && !number.trimmed().startsWith("(0)");
    return digits.isEmpty() || hasCountryCode ? digits : "49" + digits;
}

QString FormatPhoneCountryCode(const QString& digits)
{
    if (digits.startsWith(u"49"))
        return QStringLiteral("+49 (0)") + digits.mid(2);
    return digits.isEmpty() || digits.startsWith(u'+') ? digits : u'+' + digits;
}
