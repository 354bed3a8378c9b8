#pragma once

#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

/// The content of an INI file. Names are matched ignoring case, and order and spelling are kept, so that writing
/// leaves foreign keys as they were. Lines that make no sense are skipped. Reading, looking up and writing take time in
/// proportion to the file, however many sections and keys it holds.
class TIniFile
{
public:
    TIniFile() = default;

    /// Reads UTF-8, or ANSI where the bytes are not valid UTF-8.
    explicit TIniFile(const QByteArray& content);

    QByteArray ToBytes() const;

    QStringList Sections() const;
    QStringList Keys(const QString& section) const;

    std::optional<QString> Value(const QString& section, const QString& key) const;
    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) const;
    qint64 ReadInteger(const QString& section, const QString& key, qint64 fallback = 0) const;
    bool ReadBool(const QString& section, const QString& key, bool fallback = false) const;

    /// A value is one line: line breaks in it become blanks.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, qint64 value);
    void WriteBool(const QString& section, const QString& key, bool value);

private:
    /// Items in their order, found by their names ignoring case.
    template <class TItem>
    class TNamed
    {
    public:
        const std::vector<TItem>& Items() const { return fItems; }
        const TItem* Find(const QString& name) const;
        TItem& FindOrAdd(const QString& name);

    private:
        std::vector<TItem> fItems;
        QHash<QString, size_t> fIndex;
    };

    struct TEntry
    {
        QString Name;
        QString Value;
    };
    struct TSection
    {
        QString Name;
        TNamed<TEntry> Entries;
    };

    TNamed<TSection> fSections;
};
