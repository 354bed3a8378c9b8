#pragma once

#include <QDateTime>
#include <QString>

#include <ostream>

// Make failed expectations on Qt's types readable.

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(const QDateTime& time, std::ostream* out);

std::ostream& operator<<(std::ostream& out, const QString& text);
