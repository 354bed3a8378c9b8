/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, because Qt's types live
 * in the global namespace too; text comes out as UTF-8.
 */
#include "printers.h"

#include <gtest/gtest.h>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text << '"';
}

void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

void PrintTo(const QDateTime& time, std::ostream* out)
{
    *out << (time.isValid() ? time.toString(Qt::ISODateWithMs) : "no time");
}

std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}
