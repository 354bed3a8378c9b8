#pragma once

#include <QStringList>

#include <variant>

/// A cause of failure that the program can say in its own words, whichever part of the system found it.
enum class TCause {
    Unnamed,
    DiskFull,
    FileTooLarge,
    DiskFailing,
    DatabaseLocked,
    DatabaseOrDiskFull,
    DatabaseReadOnly,
    // The program's own, about the files that it moves, copies and removes.
    NoFileToMove,
    NoFileToCopy,
    LinkNotRemoved,
    NotRemoved,
    PlanNotFollowed,
    SecondNamesNotRemoved,
    MovesNotUndone,
    // The program's own, about what a database file is.
    DatabaseMissing,
    NoDatabase,
    WithoutTables,
    Damaged,
    JournalToPlayBack,
    InUseByAnother,
    KeptForWork,
    KeptForWorkOverNone,
};

/// Why something failed, in words fit for the detail line of a message.
struct TError
{
    QString Message;
    /// Where the program has words of its own for the cause, `Message` ends with `CauseWords`, the system's or the
    /// engine's words for it, which the program's may replace.
    TCause Cause = TCause::Unnamed;
    QString CauseWords = {};
    /// What the program's words for the cause take in place of their `%s`, as the cause words hold it.
    QStringList CauseArguments = {};

    /// The failure of a call of the system that set `errno` to `code`, about `subject` (a file, say).
    static TError OfSystem(const QString& subject, int code);
    /// The failure that the database engine reported with its result `code` and its `words`.
    static TError OfEngine(int code, const QString& words);
    /// A failure about `subject` that the program found itself, in its own English `words` for the `cause`.
    static TError OfProgram(const QString& subject, TCause cause, const QString& words,
                            const QStringList& arguments = {});

    /// The same failure said of `subject` (a file, say), its cause kept.
    TError About(const QString& subject) const;
};

/// A value, or the error that stands in its place.
template <class TValue>
class [[nodiscard]] TResult
{
public:
    TResult() = default;
    TResult(TValue value) : fState(std::move(value)) {}
    TResult(TError error) : fState(std::move(error)) {}

    explicit operator bool() const { return fState.index() == 0; }

    TValue& operator*() { return std::get<0>(fState); }
    const TValue& operator*() const { return std::get<0>(fState); }
    TValue* operator->() { return &**this; }
    const TValue* operator->() const { return &**this; }

    TValue ValueOr(TValue fallback) const { return *this ? **this : std::move(fallback); }
    const TError& Error() const { return std::get<1>(fState); }

private:
    std::variant<TValue, TError> fState;
};

/// The outcome of an operation that yields nothing; `return {};` is success.
using TStatus = TResult<std::monostate>;
