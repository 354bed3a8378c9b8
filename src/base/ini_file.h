#pragma once

#include <QStringList>

#include <optional>
#include <vector>

/// The content of an INI file. Names are matched ignoring case, and order and spelling are kept, so that writing
/// leaves foreign keys as they were. Lines that make no sense are skipped.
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
    struct TEntry
    {
        QString Name;
        QString Value;
    };
    struct TSection
    {
        QString Name;
        std::vector<TEntry> Entries;
    };

    std::vector<TSection> fSections;
};
