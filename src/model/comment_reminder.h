#pragma once

#include <QDateTime>

/// When the dealer wants to be reminded of an offer's comments.
struct TCommentReminder
{
    bool Enabled = false;
    QDateTime RemindDateTime;

    /// The stored form: "-1|24.12.2026 18:30:00".
    QString AsStr() const;

    /// Reads the stored form. An unreadable time becomes `now`.
    static TCommentReminder FromStr(const QString& text, const QDateTime& now);

    bool operator==(const TCommentReminder&) const = default;
};
