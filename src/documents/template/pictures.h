#pragma once

#include <QString>

// Formatting after a picture, with German names and separators. Text in quotes is copied.

/// Codes such as "dd", "mmmm", "yyyy", "hh", "nn" and "AM/PM". An empty picture means "c", the date and the time.
QString FormatDatePicture(double serial, const QString& picture);

/// "0" is a digit, "#" a digit if needed, "." the decimal mark, "," asks for grouping and "E+" for an exponent. Up to
/// three sections, joined by ";", serve positive numbers, negative ones and zero.
QString FormatNumberPicture(double value, const QString& picture);
