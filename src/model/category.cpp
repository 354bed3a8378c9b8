/*
 * Names categories by position, so the list must follow the enum; numbers beyond it yield an empty
 * string.
 */
#include "category.h"

#include <QStringList>

QString SearchEntryTypeName(TSearchEntryType type)
{
    static const QStringList names = {
        "PKW", "Anhänger", "Transporter", "LKW", "Auflieger", "SZM", "Wohnwagen", "Motorrad", "EasyAutosale",
    };
    return names.value(type);
}
