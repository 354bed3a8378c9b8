#include "number_forms.h"

#include "base/phone_numbers.h"
#include "base/text.h"

namespace {

enum TNumberSel { Landline, Mobile };

QString WithoutTrunkZero(const QString& number)
{
    return ReplaceFirst(number, "(0)", {});
}

/// The number from its country code on.
QString International(const QString& number)
{
    static const QRegularExpression prefix(R"(^(\+|00))");
    static const QRegularExpression national(R"(^(0|\(0\)))");
    QString digits = number.trimmed();
    return WithoutTrunkZero(digits.contains(prefix) ? digits.remove(prefix) : digits.replace(national, "49"));
}

} // namespace

QString ChooseNumber(const QStringList& numbers, int numberSel)
{
    const auto preferred = std::ranges::find_if(numbers, [numberSel](const QString& number) {
        return numberSel == (IsMobileNumber(number) ? Mobile : Landline);
    });
    return preferred != numbers.end() ? *preferred : numbers.value(0);
}

QString GetDialNumber(const QString& number, bool useLandcode)
{
    return useLandcode ? GetDialNumberIntl(number) : WithoutTrunkZero(number);
}

QString GetDialNumberIntl(const QString& number)
{
    return "00" + International(number);
}

QString GetCallToNumber(const QString& number, bool useLandcode)
{
    const QString dialled = GetDialNumber(number, useLandcode).trimmed();
    return dialled.startsWith("49") ? u'0' + dialled.sliced(2) : dialled;
}

QString GetSkypeNumber(const QString& number)
{
    return u'+' + International(number);
}

QString GetTapiNumber(const QString& number, const QString& dun)
{
    static const QRegularExpression countryCodePrefixes(R"(^(.{0,3}\+(?:3[0-469]|4[013-9]|3[578]\d|42\d)))");
    return QString(dun + u'+' + International(number)).replace(countryCodePrefixes, R"(\1 (0))");
}
