#include "built_in.h"

TDictionary BuiltInDictionary(std::span<const TBuiltInRow> rows, const QString& table)
{
    const QByteArray wanted = table.toUtf8();
    TDictionary dictionary;
    for (const TBuiltInRow& row : rows) {
        if (wanted == row.Table)
            dictionary.insert(QString::fromUtf8(row.Name), QString::fromUtf8(row.Value));
    }
    return dictionary;
}
