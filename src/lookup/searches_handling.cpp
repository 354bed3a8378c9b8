#include "searches_handling.h"

#include "base/text.h"
#include "lookup/table_names.h"
#include "model/search_entry.h"

namespace {

QString FirstDigits(const QString& text, const QString& fallback)
{
    static const QRegularExpression digits(R"((\d+))");
    const QString found = ExtractRegEx(digits, text);
    return found.isEmpty() ? fallback : found;
}

} // namespace

TISearchesHandling::TISearchesHandling()
{
    for (const TSearchEntryType category : VehicleCategories)
        fBuilds[category] = BuiltInDictionary(BuiltInLists(), BodyTypeTable(category));
}

QString TISearchesHandling::ModelToID(const QString& make, const QString& text, TSearchEntryType category) const
{
    return category == sePKW ? fModelsPKW.value(make + '_' + text) : text;
}

QString TISearchesHandling::ClimatisationTypeToID(const QString& text, TSearchEntryType category) const
{
    return category == sePKW ? fCTypes.value(text) : text;
}

QString TISearchesHandling::BuildToID(const QString& text, TSearchEntryType category) const
{
    return IsVehicleCategory(category) ? fBuilds[category].value(text) : text;
}

QString TISearchesHandling::PowerFromToID(const QString& text)
{
    static const QRegularExpression digitsBeforeBlank(R"((\d+)\s)");
    return FirstDigits(text.contains("kW") ? ExtractRegEx(digitsBeforeBlank, text) : text, "0");
}

QString TISearchesHandling::ZipRadiusToID(const QString& text)
{
    return SameText(text, AnyValue) ? QString() : FirstDigits(text, "0");
}

QString TISearchesHandling::GearToID(const QString& text)
{
    if (text == AnyValue)
        return "0";
    return text == "Schaltgetriebe" ? "2" : "1";
}

QString TISearchesHandling::EmissionClassToID(const QString& text)
{
    return FirstDigits(text, {});
}

QString TISearchesHandling::TWToId(const QString& text)
{
    static const QRegularExpression figure(R"(([\d.]+))");
    const QString tonnes = ExtractRegEx(figure, text);
    if (tonnes.isEmpty())
        return "0";
    return tonnes.contains('.') ? ReplaceFirst(tonnes, ".", {}) + "00" : tonnes + "000";
}

QString TISearchesHandling::CCMToId(const QString& text)
{
    return SameText(text, AnyValue) ? QString() : text;
}

QString TISearchesHandling::DaysOldToID(const QString& text)
{
    return SameText(text, AnyValue) ? "0" : FirstDigits(text, "1");
}
