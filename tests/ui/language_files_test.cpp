/*
 * Checks the language files and icons against the source tree itself, so a missing text fails here
 * rather than in a window. One path reads a .lng file into a map by "section/key"; the other
 * strips comment lines from the sources under src and pulls out, by regular expression, the keys,
 * message numbers and icon names that stand there as literals. The tests then hold one side
 * against the other. Because the sources are searched as plain text, a new way of asking for a
 * text or icon is covered only once a pattern here knows its spelling.
 */
#include "base/files.h"
#include "base/text.h"
#include "support/testing.h"
#include "ui/icons.h"

#include <QDirIterator>

namespace {

const QString Root = VUR_SOURCE_DIR;

QString ReadText(const QString& path)
{
    return QString::fromUtf8(*ReadFile(path));
}

/// The texts by "section/key". Read line by line, as an INI reader would hide a key that stands twice.
QMap<QString, QString> ReadLanguage(const QString& name)
{
    QMap<QString, QString> texts;
    QString section;
    for (const QString& line : SplitLines(ReadText(Root + "/lang/" + name + ".lng"))) {
        if (line.startsWith(u'[')) {
            // For "[msg]", size 5, this takes 3 characters from position 1, which gives "msg".
            section = line.mid(1, line.size() - 2);
        } else if (!line.isEmpty() && !line.startsWith(u';')) {
            const QString key = section + u'/' + line.section(u'=', 0, 0);
            // Decoding as UTF-8 turns invalid bytes into the replacement character, so a file
            // saved in another encoding fails here.
            EXPECT_TRUE(line.contains(u'=') && !line.contains(QChar::ReplacementCharacter)) << qPrintable(line);
            EXPECT_FALSE(texts.contains(key)) << qPrintable(name + " has " + key + " twice");
            // Only the first '=' divides key from text: "a=b=c" gives the key "a" and the text
            // "b=c".
            texts[key] = line.section(u'=', 1);
        }
    }
    return texts;
}

/// The groups of each match, joined by "/".
QStringList Matches(const QString& pattern, const QString& text)
{
    QStringList found;
    // The first captured text is the whole match, so mid(1) leaves the groups alone. Text("form",
    // "1") thus becomes "form/1" with the first pattern of UsedKeys.
    for (const QRegularExpressionMatch& match : QRegularExpression(pattern).globalMatch(text))
        found << match.capturedTexts().mid(1).join(u'/');
    return found;
}

/// The code of every source file, without its comment lines.
QMap<QString, QString> ReadSources()
{
    const QRegularExpression commentLine(R"(^\s*//.*$)", QRegularExpression::MultilineOption);
    QMap<QString, QString> sources;
    for (QDirIterator files(Root + "/src", {"*.cpp", "*.h"}, QDir::Files, QDirIterator::Subdirectories);
         files.hasNext();) {
        const QString path = files.next();
        sources[path] = ReadText(path).remove(commentLine);
    }
    return sources;
}

/// For each key that the code uses, a pattern of the "section/key" names that would serve it.
QStringList UsedKeys(const QString& code)
{
    QStringList keys = Matches(R"re(\bText\(\s*"(\w+)",\s*"(\w+)"\s*\))re", code);
    // THint{7} gives "hints/7". Only literal digits match, so a hint whose number is held in a
    // variable is not collected.
    for (const QString& hint : Matches(R"(\b(?:GetHint\(|THint\{)(\d+)[)}])", code))
        keys << "hints/" + hint;

    QStringList formKeys = Matches(R"re(\bBind(?:Text|ToolTip|Placeholder|Tab|With)\(\s*"(\w+)")re", code);
    formKeys << Matches(R"re([tT]exts(?:\.|->)Text\(\s*"(\w+)"\s*\))re", code);
    // The outer pattern takes what stands between the braces, the inner one each quoted word in
    // it: {"1", "2"} gives the keys 1 and 2.
    for (const QString& list : Matches(R"(\bBindItems\(\s*\{([^;]*?)\},)", code))
        formKeys << Matches(R"re("(\w+)")re", list);
    // A file that is handed its binder or section may serve any window.
    const QStringList sections = Matches(R"re(\bTranslateForm\([^;"]*,\s*"(\w+)"\s*\))re", code);
    // With the sections a and b, the key cap becomes "(a|b)/cap", and one of the two is enough.
    // Without a section, any but msg and hints will do.
    for (const QString& key : formKeys)
        keys << u'(' + (sections.isEmpty() ? R"((?!msg/|hints/)\w+)" : sections.join(u'|')) + ")/" + key;
    return keys;
}

TEST(LanguageFiles, HaveTheSameKeysAndPlaceholders)
{
    const auto german = ReadLanguage("Deutsch");
    const auto english = ReadLanguage("English");
    // Both key lists are walked, since a key found in just one file reads as empty from the other
    // and so fails the check for empty texts.
    for (const QString& key : german.keys() + english.keys()) {
        SCOPED_TRACE(qPrintable(key));
        EXPECT_EQ(key, key.toLower());
        EXPECT_FALSE(german[key].isEmpty() || english[key].isEmpty());
        EXPECT_EQ(Matches("(%[sd])", german[key]).size(), Matches("(%[sd])", english[key]).size());
    }
}

TEST(LanguageFiles, HoldEveryMessage)
{
    const auto texts = ReadLanguage("Deutsch");
    // Cuts out what lies between the first '{' and the next '}', so the enum has to be the first
    // braced block of that header.
    const QString code = ReadSources()[Root + "/src/ui/messages.h"].section(u'{', 1).section(u'}', 0, 0);
    const QStringList numbers = Matches(R"(\w+ = (\d+),)", code);
    // Compares the numbered entries with the lines that begin with a word character, so a message
    // without a number cannot slip past the loop below.
    EXPECT_EQ(numbers.size(), Matches(R"((?m)^\s*(\w))", code).size()) << "Write each message as 'Name = number,'";
    for (const QString& number : numbers)
        EXPECT_TRUE(texts.contains("msg/" + number)) << qPrintable(number);
}

TEST(LanguageFiles, HoldEveryKeyThatTheSourcesUse)
{
    const QStringList known = ReadLanguage("Deutsch").keys();
    const auto sources = ReadSources();
    // Pins one known result first. Were the patterns to stop matching, the loop below would have
    // no keys to look up and would pass.
    ASSERT_EQ(UsedKeys(sources[Root + "/src/ui/wait_form.cpp"]), QStringList{"(frmwait)/cap"});
    for (const auto& [path, code] : sources.asKeyValueRange()) {
        for (const QString& key : UsedKeys(code))
            EXPECT_GE(known.indexOf(QRegularExpression(key)), 0) << qPrintable(path + " uses " + key);
    }
}

TEST(Icons, ThatTheSourcesNameExist)
{
    const auto sources = ReadSources();
    for (const auto& [path, code] : sources.asKeyValueRange()) {
        // The name must be a literal first argument, followed by a comma or the closing
        // parenthesis.
        for (const QString& name :
             Matches(R"re(\b(?:Icon|IconPixmap|TVURButton|SetInactiveIcon)\("([^"]+)"[,)])re", code))
            EXPECT_TRUE(IconExists(name)) << qPrintable(path + " uses " + name);
    }
}

} // namespace
