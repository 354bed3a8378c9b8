#include "search_entry.h"

#include "model/text_rules.h"

QString TSearchEntry::GetName() const
{
    if (!Name.isEmpty())
        return Name;

    const QString vehicle = CarLabel + u' ' + Model;
    if (!PostalCode.isEmpty())
        return vehicle + " Umkreis " + PostalRadius + " um " + PostalCode;

    const std::tuple<const char*, const QString&, const QString&> ranges[] = {
        {" Preis von ", CostsFrom, CostsTo},
        {" EZ von ", ConstructionYearFrom, ConstructionYearTo},
        {" KM von ", KilometerFrom, KilometerTo},
    };
    for (const auto& [words, from, to] : ranges) {
        if ((!from.isEmpty() || !to.isEmpty()) && (from != AnyValue || to != AnyValue))
            return vehicle + words + from + " bis " + to;
    }
    return vehicle;
}

QString TSearchEntry::GetTextSearchDesc() const
{
    const std::optional<TTextRules> rules = TTextRules::Parse(TextSearch);
    return rules ? rules->Describe() : QString();
}
