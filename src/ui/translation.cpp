/*
 * Loads a language file into a table of sections, keys and texts, and answers every request for a
 * text from it. Messages and hints are numbered entries that go through the same lookup as named
 * ones. SetLanguage() replaces the whole table, then Qt's own translators, and tells its listeners
 * last, so that they can fetch new texts straight away.
 */
#include "translation.h"

#include "base/files.h"
#include "base/ini_file.h"
#include "base/text.h"
#include "ui/log.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>

namespace {

constexpr auto Extension = ".lng";
// TranslateQt() walks this list and fQtTranslators with one index, so both need the same length
// and a new catalogue needs another translator.
constexpr std::array GermanQtCatalogues = {"qtbase_de", "qtwebengine_de"};

// Wraps the characters without copying them, which spares an allocation per lookup. The result
// must not outlive `text`, so it serves for searching and never as a stored key.
QByteArray Borrowed(const char* text)
{
    return QByteArray::fromRawData(text, qsizetype(qstrlen(text)));
}

} // namespace

TTranslationHandling::TTranslationHandling(QString folder, const QString& language, TBranding branding)
    : fFolder(std::move(folder)), fBranding(std::move(branding))
{
    // If the default fails as well, the table stays empty and each lookup logs an error and gives
    // an empty text.
    if (!SetLanguage(language) && !SetLanguage(DefaultLanguage))
        qCCritical(LogUi) << "No language file in" << fFolder;
}

QString TTranslationHandling::GetMSG(Msg message) const
{
    // The enum's number is the key: a message of value 12 is read from entry 12 of section msg.
    // Renumbering Msg therefore means renumbering the language files.
    return Text("msg", QByteArray::number(int(message)).constData());
}

QString TTranslationHandling::GetMSG(Msg message, const QStringList& arguments) const
{
    return FormatText(GetMSG(message), arguments);
}

// Swaps the cause at the end of the message for translated words. With the message "Copying
// failed: disk full" and the cause words "disk full", the last 9 characters go and the text for
// DiskFull takes their place. If the cause has no entry, or the message does not end in those
// words, the message comes back unchanged.
QString TTranslationHandling::GetFailure(const TError& error) const
{
    static const QHash<TCause, Msg> Words = {
        {TCause::DiskFull, Msg::DiskFull},
        {TCause::FileTooLarge, Msg::FileTooLarge},
        {TCause::DiskFailing, Msg::DiskFailing},
        {TCause::DatabaseLocked, Msg::DatabaseLocked},
        {TCause::DatabaseOrDiskFull, Msg::DatabaseOrDiskFull},
        {TCause::DatabaseReadOnly, Msg::DatabaseReadOnly},
        {TCause::NoFileToMove, Msg::NoFileToMove},
        {TCause::NoFileToCopy, Msg::NoFileToCopy},
        {TCause::LinkNotRemoved, Msg::LinkNotRemoved},
        {TCause::NotRemoved, Msg::NotRemoved},
        {TCause::PlanNotFollowed, Msg::PlanNotFollowed},
        {TCause::SecondNamesNotRemoved, Msg::SecondNamesNotRemoved},
        {TCause::MovesNotUndone, Msg::MovesNotUndone},
        {TCause::DatabaseMissing, Msg::DatabaseMissing},
        {TCause::NoDatabase, Msg::NoDatabase},
        {TCause::WithoutTables, Msg::WithoutTables},
        {TCause::Damaged, Msg::Damaged},
        {TCause::JournalToPlayBack, Msg::JournalToPlayBack},
        {TCause::InUseByAnother, Msg::InUseByAnother},
        {TCause::KeptForWork, Msg::KeptForWork},
        {TCause::KeptForWorkOverNone, Msg::KeptForWorkOverNone},
    };
    const auto words = Words.constFind(error.Cause);
    if (words == Words.cend() || !error.Message.endsWith(error.CauseWords))
        return error.Message;
    return error.Message.chopped(error.CauseWords.size()) + GetMSG(*words, error.CauseArguments);
}

QString TTranslationHandling::GetHint(int key) const
{
    return Text("hints", QByteArray::number(key).constData());
}

QString TTranslationHandling::Text(const char* section, const char* key) const
{
    // The search is exact. SetLanguage() stores names in lower case, so a capital letter in
    // `section` or `key` finds nothing.
    if (const auto texts = fSections.constFind(Borrowed(section)); texts != fSections.cend()) {
        if (const auto text = texts->constFind(Borrowed(key)); text != texts->cend())
            return *text;
    }
    qCCritical(LogUi, "Missing text [%s] %s in %s", section, key, qUtf8Printable(fLanguage));
    return {};
}

QStringList TTranslationHandling::Languages() const
{
    QStringList names;
    // The folder is read on each call, so a file added while the program runs is found. Just the
    // last suffix is cut off: "A.b.lng" gives "A.b".
    for (const QFileInfo& file : QDir(fFolder).entryInfoList({QString("*") + Extension}, QDir::Files, QDir::Name))
        names << file.completeBaseName();
    return names;
}

bool TTranslationHandling::SetLanguage(const QString& name)
{
    if (!Languages().contains(name))
        return false;
    // The current language is not read again and no signal is sent.
    if (name == fLanguage)
        return true;
    const auto content = ReadFile(QDir(fFolder).filePath(name + Extension));
    if (!content)
        return false;

    // Every return of false lies above, so a failed change leaves the old texts in use.
    const TIniFile file(*content);
    fSections.clear();
    for (const QString& section : file.Sections()) {
        auto& texts = fSections[section.toLower().toUtf8()];
        // A value takes one line in the file, so a line break is written there as a backslash and
        // an n. Breaks and branding are put in once, while loading, and lookups return finished
        // texts.
        for (const QString& key : file.Keys(section))
            texts[key.toLower().toUtf8()] = fBranding.Apply(file.ReadString(section, key).replace("\\n", "\n"));
    }
    // TranslateQt() reads fLanguage, and listeners may too, so it is set before both.
    fLanguage = name;
    TranslateQt();
    emit LanguageChanged();
    return true;
}

void TTranslationHandling::TranslateQt()
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (size_t i = 0; i < fQtTranslators.size(); ++i) {
        // The old translator goes first in any case. For a language without catalogues nothing
        // replaces it, and Qt shows its built-in English texts.
        QCoreApplication::removeTranslator(&fQtTranslators[i]);
        // Any name containing the default one counts, so "Deutsch 2" would get the German
        // catalogues too. One that fails to load is not installed.
        if (fLanguage.contains(DefaultLanguage) && fQtTranslators[i].load(GermanQtCatalogues.at(i), folder))
            QCoreApplication::installTranslator(&fQtTranslators[i]);
    }
}
