#pragma once

#include <QString>

/// Whether a number, written nationally or with Germany's country code, belongs to a German mobile network.
bool IsMobileNumber(const QString& number);

/// The number in international digits without a plus: "0221 / 47-11" gives "492214711". Another country's code stays.
QString ExtFormatPhone(const QString& number);

/// "4930123" gives "+49 (0)30123".
QString FormatPhoneCountryCode(const QString& digits);
