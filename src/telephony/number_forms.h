#pragma once

#include <QStringList>

// Which number to dial, and the form in which each channel wants it. Offers hold numbers as international digits,
// "49301234567"; a form that puts a prefix in front also understands "+4930…", "004930…" and "030…".

/// The landline or mobile number that the setting `NumberSel` prefers, or else the first; empty when there is none.
QString ChooseNumber(const QStringList& numbers, int numberSel);

QString GetDialNumber(const QString& number, bool useLandcode);
QString GetDialNumberIntl(const QString& number);

/// Without the country code, a German number becomes a national one.
QString GetCallToNumber(const QString& number, bool useLandcode);
QString GetSkypeNumber(const QString& number);

/// The canonical address "+49 (0)301234567", behind the outside-line prefix `dun`.
QString GetTapiNumber(const QString& number, const QString& dun);
