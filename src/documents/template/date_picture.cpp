#include "base/dates.h"
#include "base/text.h"
#include "documents/template/date_serials.h"
#include "documents/template/pictures.h"

#include <QLocale>

namespace {

constexpr QStringView ShortDate = u"dd.MM.yyyy";

QStringList SplitIntoCodes(const QString& picture)
{
    static const QRegularExpression code =
        CaselessRegEx(R"("[^"]*"?|'[^']*'?|am/pm|a/p|ampm|([cdhmnstyz])\1*+|[\s\S])");
    QStringList codes;
    for (const QRegularExpressionMatch& match : code.globalMatch(picture))
        codes << match.captured();
    return codes;
}

bool IsHalfOfDay(const QString& code)
{
    return code.size() > 1 && code[0].toLower() == u'a';
}

QString FormatHalfOfDay(const QString& code, QTime time, const QLocale& locale)
{
    const bool isMorning = time.hour() < 12;
    if (!code.contains(u'/'))
        return isMorning ? locale.amText() : locale.pmText();
    return code.split(u'/').at(isMorning ? 0 : 1);
}

QString FormatCode(const QString& code, const QDateTime& time, bool followsHour, bool hasTwelveHours)
{
    static const QLocale german(QLocale::German, QLocale::Germany);
    const qsizetype length = code.size();
    const auto number = [&](int value) { return QString::number(value).rightJustified(length > 1 ? 2 : 1, u'0'); };

    switch (code[0].toLower().unicode()) {
    case u'"':
    case u'\'':
        return QString(code).remove(code[0]);
    case u'/':
        return ".";
    case u'a':
        return IsHalfOfDay(code) ? FormatHalfOfDay(code, time.time(), german) : code;
    case u'c':
        return DateTimeToText(time);
    case u'd':
        if (length > 5)
            return german.toString(time.date(), QLocale::LongFormat);
        return german.toString(time, length == 5 ? ShortDate : code.toLower());
    case u'm':
        return followsHour && length <= 2 ? number(time.time().minute())
                                          : german.toString(time, code.left(4).toUpper());
    case u'y':
        return time.toString(length <= 2 ? u"yy" : u"yyyy");
    case u'h':
        return number(hasTwelveHours ? (time.time().hour() + 11) % 12 + 1 : time.time().hour());
    case u'n':
        return number(time.time().minute());
    case u's':
        return number(time.time().second());
    case u'z':
        return QString::number(time.time().msec()).rightJustified(length > 1 ? 3 : 1, u'0');
    case u't':
        return time.toString(length == 1 ? u"HH:mm" : u"HH:mm:ss");
    default:
        return code;
    }
}

} // namespace

QString FormatDatePicture(double serial, const QString& picture)
{
    const QDateTime time = FromSerial(serial);
    const QStringList codes = SplitIntoCodes(picture.isEmpty() ? "c" : picture);
    const bool hasTwelveHours = std::ranges::any_of(codes, IsHalfOfDay);

    QString text;
    bool followsHour = false;
    for (const QString& code : codes) {
        text += FormatCode(code, time, followsHour, hasTwelveHours);
        if (code[0].isLetter())
            followsHour = code[0].toLower() == u'h';
    }
    return text;
}
