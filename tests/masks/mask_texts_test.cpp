/*
 * Checks which language section and key each search mask takes its captions from. A copy of the
 * shipped German file is written in which the mask texts are replaced by their own section and
 * key, so a caption such as "@frmnewmask/3" tells its origin. Masks are then built for the vehicle
 * types and modes without being shown, and their captions are read back through the widgets. A
 * second test uses the shipped English file to see that real translations arrive.
 */
#include "base/files.h"
#include "base/text.h"
#include "masks/search_mask.h"
#include "masks_fixture.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

namespace {

using enum TMaskMode;

// Only texts in these sections are marked. A section left out here would keep its German texts,
// and the search for foreign captions below couldn't notice it.
const QStringList MaskSections = {
    "frmnewmask",           "frmeditmask",           "frmtumbrilnewmask",  "frmtumbrileditmask",
    "frmtrucksmallnewmask", "frmtrucksmalleditmask", "frmtruckbignewmask", "frmtruckbigeditmask",
    "frmtrailernewmask",    "frmtrailereditmask",    "frmtractornewmask",  "frmtractoreditmask",
    "frmcampernewmask",     "frmcampereditmask",     "frmbikenewmask",     "frmbikeeditmask",
};

/// The shipped German file, in which every text of a mask's section names its section and key.
QByteArray MarkedLanguage()
{
    // The file is expected beside the test program and is dereferenced without a check, so the
    // languages have to be in place before this runs.
    QStringList lines = SplitLines(QString::fromUtf8(
        *ReadFile(QCoreApplication::applicationDirPath() + "/lang/" + TTranslationHandling::DefaultLanguage + ".lng")));
    QString section;
    // A header "[frmnewmask]" loses its brackets and becomes the current section. A line "3=..."
    // below it turns into "3=@frmnewmask/3"; the right side is put together from the old line
    // before the assignment replaces it. Lines without an equals sign stay as they are.
    for (QString& line : lines) {
        if (line.startsWith(u'['))
            section = line.mid(1, line.size() - 2);
        else if (MaskSections.contains(section) && line.contains(u'='))
            line = line.section(u'=', 0, 0) + "=@" + section + u'/' + line.section(u'=', 0, 0);
    }
    return lines.join(u'\n').toUtf8();
}

class MaskTexts : public TMasksFixture
{
protected:
    /// What names the control in the mask: its label, its own text, its group's title, or the window's caption.
    static QString CaptionOf(const QDialog& mask, const QString& name)
    {
        // The position in this list is also the position among the mask's group boxes, so the
        // order has to follow the one in which the mask creates them.
        const QStringList groups = {"general", "equipment", "misc"};
        if (name == "cap")
            return mask.windowTitle();
        if (name == "save" || name == "abort") {
            // The two buttons are told apart by the default flag: save is the default button, and
            // abort is the first direct child that isn't. Buttons deeper in the mask are not
            // looked at.
            for (const auto* button : mask.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
                if (button->isDefault() == (name == "save"))
                    return button->text();
            }
        }
        if (groups.contains(name))
            return mask.findChildren<QGroupBox*>().value(groups.indexOf(name))->title();
        const auto* control = FindWidget<QWidget>(&mask, name);
        if (const auto* box = qobject_cast<const QCheckBox*>(control))
            return box->text();
        // Other controls are named by the label whose buddy they are, so a label without a buddy
        // is never found here.
        for (const auto* label : mask.findChildren<QLabel*>()) {
            if (label->buddy() == control)
                return label->text();
        }
        // Ends up in the comparison as a readable mismatch instead of stopping the test.
        return "no caption";
    }

    // The order of these members matters. Initialising fWritten writes the file, and fSystem,
    // which is opened under the same name "System", needs it to exist. The services refer to
    // fSystem and to the base class's members, which are built earlier.
    TTempFolder fLanguages;
    const QString fWritten = fLanguages.Write("System.lng", MarkedLanguage());
    TTranslationHandling fSystem{fLanguages.Path(), "System"};
    const TMaskServices fSystemServices{fSystem, fDB, fLists, fClock, fDesktop, {}};
};

} // namespace

// Key numbers can't be carried from one form to another: the bike's abort is 37 in the new form
// and 36 in the edit form, and emailnotify moves from 38 to 37. Forms of the other types show
// "cap" from their own section and design texts for the rest of what is checked.
TEST_F(MaskTexts, EachFormReadsItsOwnSectionUnderItsNumberedKeys)
{
    struct TCase
    {
        TSearchEntryType Type;
        TMaskMode Mode;
        // The first entry has to be "cap", since the loop derives the form's section from it.
        // EditAsNew expects the same section as Edit.
        std::vector<std::pair<const char*, const char*>> Captions;
    };
    // A form that names no key for a control shows the German design text.
    const TCase cases[] = {
        {sePKW,
         New,
         {{"cap", "@frmnewmask/cap"},
          {"general", "@frmnewmask/1"},
          {"make", "@frmnewmask/3"},
          {"vattype", "@frmnewmask/9"},
          {"climate", "@frmnewmask/23"},
          {"equipment", "@frmnewmask/24"},
          {"esp", "@frmnewmask/25"},
          {"sportpackage", "@frmnewmask/42"},
          {"misc", "@frmnewmask/43"},
          {"country", "@frmnewmask/47"},
          {"highlight", "@frmnewmask/51"},
          {"save", "Speichern"},
          {"abort", "Abbrechen"}}},
        {sePKW, Edit, {{"cap", "@frmeditmask/cap"}, {"model", "@frmeditmask/4"}, {"appnotify", "@frmeditmask/50"}}},
        {sePKW, EditAsNew, {{"cap", "@frmeditmask/cap"}, {"kilometerto", "@frmeditmask/12"}}},
        {seTumbril, New, {{"cap", "@frmtumbrilnewmask/cap"}, {"general", "Allgemeine Daten"}, {"axes", "Achsen"}}},
        {seTumbril, Edit, {{"cap", "@frmtumbrileditmask/cap"}, {"crane", "Kran"}}},
        {seTruckSmall, New, {{"cap", "@frmtrucksmallnewmask/cap"}, {"save", "Speichern"}}},
        {seTruckSmall, Edit, {{"cap", "@frmtrucksmalleditmask/cap"}, {"liftgate", "Ladebordwand"}}},
        {seTruckBig, New, {{"cap", "@frmtruckbignewmask/cap"}, {"weightfrom", "zGG von"}}},
        {seTruckBig, Edit, {{"cap", "@frmtruckbigeditmask/cap"}, {"misc", "Sonstiges"}}},
        {seTrailer, New, {{"cap", "@frmtrailernewmask/cap"}, {"vat", "MwSt. ausweisbar"}}},
        {seTrailer, Edit, {{"cap", "@frmtrailereditmask/cap"}, {"country", "Land"}}},
        {seTractor, New, {{"cap", "@frmtractornewmask/cap"}, {"hydraulics", "Hydraulik"}}},
        {seTractor, Edit, {{"cap", "@frmtractoreditmask/cap"}, {"abort", "Abbrechen"}}},
        {seCamper, New, {{"cap", "@frmcampernewmask/cap"}, {"seatheating", "Sitzheizung"}}},
        {seCamper, Edit, {{"cap", "@frmcampereditmask/cap"}, {"textsearch", "Volltextsuche"}}},
        {seBike,
         New,
         {{"cap", "@frmbikenewmask/cap"},
          {"yearfrom", "@frmbikenewmask/5"},
          {"category", "@frmbikenewmask/9"},
          {"crashcars", "@frmbikenewmask/21"},
          {"equipment", "@frmbikenewmask/23"},
          {"electrostarter", "@frmbikenewmask/29"},
          {"directcall", "@frmbikenewmask/34"},
          {"save", "@frmbikenewmask/35"},
          {"abort", "@frmbikenewmask/37"},
          {"emailnotify", "@frmbikenewmask/38"},
          {"highlight", "@frmbikenewmask/39"},
          {"country", "Land"},
          {"appnotify", "App Benachrichtigung"}}},
        {seBike,
         Edit,
         {{"cap", "@frmbikeeditmask/cap"},
          {"save", "@frmbikeeditmask/35"},
          {"abort", "@frmbikeeditmask/36"},
          {"emailnotify", "@frmbikeeditmask/37"},
          {"highlight", "@frmbikeeditmask/38"}}},
    };
    for (const TCase& test : cases) {
        const TSearchMask mask(nullptr, fSystemServices, {.Type = test.Type}, test.Mode);
        // Holds the whole "@frmnewmask/cap"; the comparison below cuts it at the slash.
        const QString section = test.Captions.front().second;
        SCOPED_TRACE(section.toStdString());
        for (const auto& [name, caption] : test.Captions)
            EXPECT_EQ(CaptionOf(mask, name), caption) << name;

        // Nothing comes from the section of another form.
        for (const auto* label : mask.findChildren<QLabel*>()) {
            // A label passes if it is unmarked, as the design texts are, or if its part before the
            // slash equals this form's. For a new car mask "@frmeditmask/4" would fail. Only
            // labels are covered, not check boxes or group titles.
            const QString text = label->text();
            EXPECT_TRUE(!text.startsWith(u'@') || text.section(u'/', 0, 0) == section.section(u'/', 0, 0)) << text;
        }
    }
}

TEST_F(MaskTexts, TheShippedLanguagesTranslateTheNumberedForms)
{
    // Uses the real texts, which catches keys that exist but carry the wrong text, something the
    // marked file can't show.
    TTestTranslation english("English");
    const TMaskServices services{english, fDB, fLists, fClock, fDesktop, {}};
    const TSearchMask car(nullptr, services, {.Type = sePKW}, New);
    EXPECT_EQ(CaptionOf(car, "general"), "General data");
    EXPECT_EQ(CaptionOf(car, "highlight"), "Highlight vehicles in colour");
    const TSearchMask bike(nullptr, services, {.Type = seBike}, Edit);
    EXPECT_EQ(CaptionOf(bike, "abort"), "Cancel");
    // Compared with the language file itself, so rewording the title there doesn't break the test.
    EXPECT_EQ(CaptionOf(bike, "cap"), english.Text("frmbikeeditmask", "cap"));
}
