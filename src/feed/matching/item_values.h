#pragma once

#include <QJsonObject>

#include <vector>

/// One value of an item, in the forms in which criteria compare it.
struct TItemValue
{
    /// A missing key differs from an empty one: it meets no criterion.
    bool IsPresent = false;
    QString Text;
    /// 0 when the text is no whole number.
    int Number = 0;
};

/// The values of one item, in the places that `TItemKeys` gave their keys.
using TItemValues = std::vector<TItemValue>;

/// The keys that a list of searches asks about, so that each is read once for all of them.
class TItemKeys
{
public:
    /// The place of a key's value. `key` is a literal.
    size_t PlaceOf(const char* key);

    TItemValues Read(const QJsonObject& item) const;

private:
    std::vector<QLatin1String> fKeys;
};
