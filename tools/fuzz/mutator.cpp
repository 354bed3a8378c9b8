/*
 * Turns a randomly chosen sample into bad input by a few random changes, one applied on top of the
 * other. Each change draws a position and an edit. Many edits rest on one of two scans: for a run
 * of bytes of one kind, or for the end of an item within brackets. Replacements come from two
 * fixed lists and from the words of the samples themselves. All chance comes from one generator,
 * so the same samples and seed give the same inputs in the same order.
 */
#include "mutator.h"

namespace {

constexpr int MostChanges = 8;
constexpr qsizetype LongestPiece = 60;
constexpr qsizetype LongestInput = 1 << 20;

const QByteArrayList OddNumbers =
    QByteArray("0 -1 1 13 32 64 255 256 65536 99999 2147483647 2147483648 -2147483648 4294967296 9223372036854775807 "
               "-9223372036854775808 99999999999999999999 1e308 -1e308 1e-320 0.5 -0.0")
        .split(' ');

// The text starts with the separator, so the first entry is empty and deletes what it replaces.
// The backslash sequences stay written out, for the reader to decode.
const QByteArrayList OddTexts =
    QByteArray("| |.|,|-|/|(|)|<|>|{|}|%s|%1|&#x110000;|&#0;|&|\\u0000|\\ud800|\\r\\n|NaN|inf|"
               "1,5|1.000.000|00/0000|31.02.2020|../..|ß|İ|😀|null|true|[]|{}")
        .split('|');

bool IsWordByte(char byte)
{
    return std::isalnum(static_cast<unsigned char>(byte)) || byte == '_';
}

bool IsDigit(char byte)
{
    return byte >= '0' && byte <= '9';
}

// Its runs are quoted texts, but also whatever stands between two of them.
bool IsNoQuote(char byte)
{
    return byte != '"';
}

/// Replaces the run of bytes of one kind that holds or follows `at`.
void ReplaceRun(QByteArray& input, qsizetype at, bool (*isOfKind)(char), const QByteArray& replacement)
{
    // With "a123b" and `at` on the 2, the end is found after the 3 and the start then moves back
    // to the 1, so all of 123 goes. If no such byte follows, the replacement is appended.
    auto begin = std::find_if(input.cbegin() + at, input.cend(), isOfKind);
    const auto end = std::find_if_not(begin, input.cend(), isOfKind);
    while (begin != input.cbegin() && isOfKind(begin[-1]))
        --begin;
    input.replace(begin - input.cbegin(), end - begin, replacement);
}

bool Opens(char byte)
{
    return byte == '(' || byte == '[';
}

bool Closes(char byte)
{
    return byte == ')' || byte == ']';
}

/// Where the item that begins at `from` ends: at the next comma of its depth, or where its group closes. Brackets and
/// commas between double quotes do not count.
qsizetype ItemEnd(const QByteArray& input, qsizetype from)
{
    bool inQuotes = false;
    int depth = 0;
    for (qsizetype position = from; position < input.size(); ++position) {
        const char byte = input[position];
        inQuotes = inQuotes != (byte == '"');
        if (inQuotes)
            continue;
        if (depth == 0 && (byte == ',' || Closes(byte)))
            return position;
        depth += Opens(byte) - Closes(byte);
    }
    return input.size();
}

/// Puts the call or list that opens at or after `at`, with the word before it, in place of its own first item.
void Nest(QByteArray& input, qsizetype at)
{
    const qsizetype open = std::find_if(input.cbegin() + at, input.cend(), Opens) - input.cbegin();
    qsizetype close = open + 1;
    // In "f(x, 1)" this stops at the comma, steps over it and ends on the bracket. Without the
    // step it would stay on the comma for ever. An unclosed group runs to the end of the input and
    // is left alone.
    while (close < input.size() && !Closes(input[close]))
        close = ItemEnd(input, close + (input[close] == ','));
    if (close >= input.size())
        return;
    qsizetype start = open;
    while (start > 0 && IsWordByte(input[start - 1]))
        --start;
    const qsizetype firstEnd = ItemEnd(input, open + 1);
    input.replace(open + 1, firstEnd - open - 1, input.mid(start, close + 1 - start));
}

QByteArrayList WordsOf(const QByteArrayList& samples)
{
    QByteArray text = samples.join(' ');
    std::ranges::replace_if(text, std::not_fn(IsWordByte), ' ');
    QByteArrayList words = text.split(' ');
    // std::unique drops only equal neighbours, so the words have to be sorted first.
    std::ranges::sort(words);
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

} // namespace

// The words are taken from fSamples, as `samples` has been moved from by then. This relies on
// fSamples being declared before fWords.
TMutator::TMutator(QByteArrayList samples, quint32 seed)
    : fSamples(std::move(samples)), fWords(WordsOf(fSamples)), fRandom(seed)
{
}

QByteArray TMutator::Next()
{
    QByteArray input = OneOf(fSamples);
    // A sample that is longer by itself stays whole.
    const qsizetype longest = std::max(LongestInput, input.size());
    // Drawing twice favours few changes: a single one comes about every third time, eight only
    // once in 64.
    for (qsizetype changes = 1 + Below(1 + Below(MostChanges)); changes > 0; --changes)
        Change(input);
    return input.left(longest);
}

void TMutator::Change(QByteArray& input)
{
    // An earlier change may have emptied the input. Below then gives 0, which the edits accept.
    const qsizetype at = Below(input.size());
    const qsizetype length = 1 + Below(LongestPiece);
    switch (Below(13)) {
    case 0:
    case 1:
    case 2:
        ReplaceRun(input, at, IsDigit, OneOf(OddNumbers));
        break;
    case 3:
    case 4:
        ReplaceRun(input, at, IsWordByte, OneOf(fWords));
        break;
    case 5:
        ReplaceRun(input, at, IsNoQuote, OneOf(OddTexts));
        break;
    case 6:
        ReplaceRun(input, at, IsNoQuote, OneOf(OddNumbers));
        break;
    case 7:
        input.insert(at, OneOf(OddTexts));
        break;
    case 8:
        input.replace(at, 1, QByteArray(1, static_cast<char>(Below(256))));
        break;
    case 9:
        input.remove(at, Below(4) == 0 ? input.size() : length);
        break;
    case 10:
        // At most 60 bytes, 1024 times, so one change adds up to 61440 bytes.
        input.insert(at, input.mid(at, length).repeated(1 << Below(11)));
        break;
    case 11:
        for (int times = 1 << Below(3); times > 0; --times)
            Nest(input, at);
        break;
    default:
        const QByteArray& other = OneOf(fSamples);
        input.insert(at, other.mid(Below(other.size()), length));
    }
}
