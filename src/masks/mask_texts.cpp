#include "mask_texts.h"

#include <algorithm>
#include <cstring>

namespace {

using TKeys = TMaskTexts::TKeys;

TKeys Joined(TKeys keys, const TKeys& more)
{
    keys.insert(keys.end(), more.begin(), more.end());
    return keys;
}

// The car forms number their labels, group titles and check boxes; their buttons keep their design texts.
TKeys CarKeys()
{
    return {
        {"general", "1"},
        {"name", "2"},
        {"make", "3"},
        {"model", "4"},
        {"build", "5"},
        {"fuel", "6"},
        {"costsfrom", "7"},
        {"coststo", "8"},
        {"vattype", "9"},
        {"negotiable", "10"},
        {"kilometerfrom", "11"},
        {"kilometerto", "12"},
        {"emission", "13"},
        {"yearfrom", "14"},
        {"yearto", "15"},
        {"powerfrom", "16"},
        {"powerto", "17"},
        {"offeror", "18"},
        {"color", "19"},
        {"metallic", "20"},
        {"gear", "21"},
        {"crashcars", "22"},
        {"climate", "23"},
        {"equipment", "24"},
        {"esp", "25"},
        {"atd", "26"},
        {"centrallocking", "27"},
        {"seatheating", "28"},
        {"aluminiumwheels", "29"},
        {"sunroof", "30"},
        {"speedcontrol", "31"},
        {"xenon", "32"},
        {"leather", "33"},
        {"abs", "34"},
        {"hitch", "35"},
        {"navigation", "36"},
        {"parkassistance", "37"},
        {"particlefilter", "38"},
        {"newcar", "39"},
        {"allwheel", "40"},
        {"accessible", "41"},
        {"sportpackage", "42"},
        {"misc", "43"},
        {"textsearch", "44"},
        {"radius", "45"},
        {"postalcode", "46"},
        {"country", "47"},
        {"directcall", "48"},
        {"emailnotify", "49"},
        {"appnotify", "50"},
        {"highlight", "51"},
    };
}

// The motorbike forms leave the country, the app notification and key 22 out, and count their buttons in; the new
// form skips key 36.
TKeys BikeKeys(const TKeys& buttonsAndBoxes)
{
    return Joined(
        {
            {"general", "1"},     {"name", "2"},        {"make", "3"},          {"model", "4"},
            {"yearfrom", "5"},    {"yearto", "6"},      {"kilometerfrom", "7"}, {"kilometerto", "8"},
            {"category", "9"},    {"color", "10"},      {"metallic", "11"},     {"powerfrom", "12"},
            {"powerto", "13"},    {"fuel", "14"},       {"gear", "15"},         {"costsfrom", "16"},
            {"coststo", "17"},    {"vat", "18"},        {"negotiable", "19"},   {"offeror", "20"},
            {"crashcars", "21"},  {"equipment", "23"},  {"capacityfrom", "24"}, {"capacityto", "25"},
            {"abs", "26"},        {"catalyser", "27"},  {"kickstarter", "28"},  {"electrostarter", "29"},
            {"misc", "30"},       {"textsearch", "31"}, {"radius", "32"},       {"postalcode", "33"},
            {"directcall", "34"}, {"save", "35"},
        },
        buttonsAndBoxes);
}

/// The new form and the edit form of each category. The forms without keys translate only their caption.
TPerCategory<std::pair<TMaskTexts, TMaskTexts>> Forms()
{
    return {{
        {{"frmnewmask", CarKeys()}, {"frmeditmask", CarKeys()}},
        {{"frmtumbrilnewmask"}, {"frmtumbrileditmask"}},
        {{"frmtrucksmallnewmask"}, {"frmtrucksmalleditmask"}},
        {{"frmtruckbignewmask"}, {"frmtruckbigeditmask"}},
        {{"frmtrailernewmask"}, {"frmtrailereditmask"}},
        {{"frmtractornewmask"}, {"frmtractoreditmask"}},
        {{"frmcampernewmask"}, {"frmcampereditmask"}},
        {{"frmbikenewmask", BikeKeys({{"abort", "37"}, {"emailnotify", "38"}, {"highlight", "39"}})},
         {"frmbikeeditmask", BikeKeys({{"abort", "36"}, {"emailnotify", "37"}, {"highlight", "38"}})}},
    }};
}

constexpr std::pair<std::string_view, const char*> DesignTexts[] = {
    {"general", "Allgemeine Daten"},
    {"name", "Interner Name"},
    {"make", "Marke*"},
    {"model", "Model*"},
    {"build", "Aufbau"},
    {"category", "Kategorie"},
    {"fuel", "Kraftstoff"},
    {"color", "Farbe"},
    {"metallic", "metallic"},
    {"gear", "Getriebe"},
    {"axes", "Achsen"},
    {"emission", "Schadstoffklasse"},
    {"climate", "Klimatisierung"},
    {"vattype", "MwSt. Ausweisbar"},
    {"vat", "MwSt. ausweisbar"},
    {"negotiable", "Verhandlungsbasis"},
    {"offeror", "Anbieter"},
    {"crashcars", "Unfallfahrzeug"},
    {"costsfrom", "Preis von"},
    {"coststo", "Preis bis"},
    {"kilometerfrom", "Kilometer von"},
    {"kilometerto", "Kilometer bis"},
    {"yearfrom", "EZ von"},
    {"yearto", "EZ bis"},
    {"powerfrom", "Leistung von"},
    {"powerto", "Leistung bis"},
    {"weightfrom", "zGG von"},
    {"weightto", "zGG bis"},
    {"capacityfrom", "Hubraum von"},
    {"capacityto", "Hubraum bis"},
    {"equipment", "Besonderheiten"},
    {"abs", "ABS"},
    {"accessible", "Behindertengerecht"},
    {"aircondition", "Klima"},
    {"allwheel", "Allrad"},
    {"aluminiumwheels", "Alufelgen"},
    {"atd", "WFS"},
    {"catalyser", "Katalysator"},
    {"centrallocking", "ZV"},
    {"compressor", "Kompressor"},
    {"crane", "Kran"},
    {"electrostarter", "Elektrostarter"},
    {"esp", "ESP"},
    {"hitch", "AHK"},
    {"hydraulics", "Hydraulik"},
    {"kickstarter", "Kickstarter"},
    {"leather", "Leder"},
    {"liftgate", "Ladebordwand"},
    {"navigation", "Navi"},
    {"newcar", "Neuwagen"},
    {"parkassistance", "Einparkhilfe"},
    {"particlefilter", "Partikelfilter"},
    {"seatheating", "Sitzheizung"},
    {"speedcontrol", "Tempomat"},
    {"sportpackage", "Sportpaket"},
    {"sunroof", "Schiebedach"},
    {"xenon", "Xenon"},
    {"misc", "Sonstiges"},
    {"textsearch", "Volltextsuche"},
    {"rules", "Erweiterte Freitextsuche"},
    {"clear", "Volltextsuche leeren"},
    {"radius", "Umkreis in"},
    {"postalcode", "um"},
    {"country", "Land"},
    {"directcall", "Direkt Anrufen"},
    {"emailnotify", "E-Mail Benachrichtigung"},
    {"appnotify", "App Benachrichtigung"},
    {"highlight", "Fahrzeuge farblich hervorheben"},
    {"highlightcolor", "Farbe wählen"},
    {"save", "Speichern"},
    {"abort", "Abbrechen"},
};

} // namespace

const char* TMaskTexts::KeyOf(const char* control) const
{
    if (NamesAreKeys)
        return control;
    const auto found = std::ranges::find(Keys, std::string_view(control), &TKeys::value_type::first);
    return found == Keys.end() ? nullptr : found->second;
}

const TMaskTexts& MaskTexts(TSearchEntryType category, bool isNew)
{
    static const TPerCategory<std::pair<TMaskTexts, TMaskTexts>> forms = Forms();
    const auto& [newForm, editForm] = forms.at(category);
    return isNew ? newForm : editForm;
}

QString DesignText(std::string_view control)
{
    const auto found = std::ranges::find(DesignTexts, control, &std::pair<std::string_view, const char*>::first);
    Q_ASSERT(found != std::end(DesignTexts));
    return found == std::end(DesignTexts) ? QString() : QString::fromUtf8(found->second);
}
