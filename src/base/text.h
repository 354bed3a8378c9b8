#pragma once

#include <QRegularExpression>
#include <QStringList>

#include <functional>

/// The pieces of `text` between separators. An empty text has no pieces and a separator at the very end adds none.
/// With a positive `limit` the last piece takes the rest.
QStringList Explode(const QString& separator, const QString& text, int limit = 0);

/// The lines of a text, whatever its line ends; a line end at the very end adds no empty line.
QStringList SplitLines(const QString& text);

/// The lines as one text, each followed by CR LF.
QString JoinLines(const QStringList& lines);

bool SameText(QStringView left, QStringView right);

QString ReplaceFirst(QString text, const QString& before, const QString& after,
                     Qt::CaseSensitivity sensitivity = Qt::CaseSensitive);

/// Replaces every match by what `replacement` makes of it.
QString ReplaceMatches(const QString& text, const QRegularExpression& expression,
                       const std::function<QString(const QRegularExpressionMatch&)>& replacement);

/// Fills each "%s" or "%d" of a translated text with the next argument. Arguments are not searched again.
QString FormatText(const QString& pattern, const QStringList& arguments);

/// A regular expression that ignores letter case. Keep it, as compiling is the expensive part.
QRegularExpression CaselessRegEx(const QString& pattern);

/// The first group of the first match, or an empty text.
QString ExtractRegEx(const QRegularExpression& expression, const QString& text);

/// The expression behind `IsLike`, for callers that test one pattern many times.
QRegularExpression LikeRegEx(const QString& pattern);

/// Whether `pattern` occurs in `text`, ignoring case. It is a regular expression in which "%" stands for any text and
/// "-" for an optional hyphen or blank. An empty or invalid pattern matches nothing.
bool IsLike(const QString& pattern, const QString& text);

/// Decodes the basic entities and numeric references, in one pass.
QString HtmlDecode(const QString& text);

/// Percent-encodes the UTF-8 bytes of everything but letters, digits and "-._~".
QString URLEncode(const QString& text);

/// Whether an address from outside may be fetched or opened: only http and https are.
bool IsWebAddress(const QString& address);

QString KeepPrintableASCII(const QString& text);

/// Whether a character shows nothing of itself, or changes how the text around it reads: a control or format
/// character (such as one that turns the writing direction), a separator of lines or paragraphs, another space than
/// the plain one, or another that Unicode lets a reader pass over unseen.
bool IsHiddenCharacter(char32_t character);
bool HasHiddenCharacters(const QString& text);

/// The text with each hidden character percent-encoded, so that it reads as it is.
QString ShowHiddenCharacters(const QString& text);

/// The digits 0 to 9 of a text, in order.
QString KeepDigits(QStringView text);

/// A postal code without its country prefix: "D-50667" gives "50667".
QString FormatPLZ(const QString& postalCode);
