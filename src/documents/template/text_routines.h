#pragma once

#include <QString>

#include <optional>

// The text work behind the modifiers and functions. Those that can make a text longer than templates may throw
// ETemplateException instead.

/// A control character or white space.
bool IsBlankChar(QChar character);
/// A letter, a mark, a dash or an apostrophe.
bool IsWordChar(QChar character);

/// The character at a place counted from 1, or character 0 beyond the end.
QChar CharAtOrNull(const QString& text, qsizetype position);
/// Whether the text is the word followed by a blank and more.
bool StartsWithWord(const QString& word, const QString& text);

/// "true" or "1", "false" or "0", in any case; nothing for any other text.
std::optional<bool> TryParamToBool(const QString& text);

QString TrimBlanks(const QString& text);
QString TrimLeftBlanks(const QString& text);
QString TrimRightBlanks(const QString& text);

/// Upper-cases the first letter of every word, but of a word that holds a digit only on request.
QString CapitalizeText(QString text, bool alsoWordsWithDigits);

qint64 CountCharacters(const QString& text, bool countWhiteSpace);
qint64 CountWords(const QString& text);
qint64 CountParagraphs(const QString& text);

/// Cuts a longer text to `length` characters, at the end of a word unless told otherwise, and adds `ending`.
QString TruncateText(const QString& text, qint64 length, const QString& ending, bool breakWords, bool middle);

/// Replaces every run of white space.
QString StripText(const QString& text, const QString& replacement);

QString SpacifyText(const QString& text, const QString& separator);

/// Indents every line but the first and the empty ones.
QString IndentLines(const QString& text, const QString& indent);

/// Breaks lines at blanks, but never inside a word or a quoted passage.
QString WordwrapText(const QString& text, qint64 width, const QString& lineBreak);

/// The four-character Soundex code; empty for an empty text.
QString Soundex(const QString& text);
