#pragma once

#include <QString>

#include <variant>

/// Why something failed, in words fit for the detail line of a message.
struct TError
{
    QString Message;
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
