#pragma once

#include <QString>

/// The digits that German words share when they sound alike: "Meier" and "Mayer" give "67". Unlike the published
/// Cologne phonetics it knows ä, ö, ü and ß, and a vowel does not separate equal digits.
QString ColognePhoneticCode(QStringView text);

/// Whether a word of the text, of four characters or more, has that code.
bool HasWordWithCode(const QString& text, const QString& code);
