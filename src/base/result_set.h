#pragma once

#include <QDateTime>

#include <memory>

struct sqlite3_stmt;
class TLiteDB;

/// The rows of one query, read front to back. It must not outlive its connection, and holds a read lock on the file
/// until its last row is passed or it is destroyed.
///
///     for (TResultSet rows = db.GetResult("SELECT name FROM colors"); !rows.Eof(); rows.Next())
///         names << rows.FieldAsString(0);
class TResultSet
{
public:
    TResultSet(TResultSet&&) noexcept = default;
    ~TResultSet();

    /// False when the statement failed, or a later row could not be read.
    explicit operator bool() const { return fState != TState::Failed; }

    bool Eof() const { return fState != TState::OnRow; }
    void Next();
    /// The rows reached so far, the current one included: above 0 exactly when there is one.
    int RowCount() const { return fRowCount; }

    /// The position of a column, ignoring case, or -1. Ask once for a whole result rather than for every row.
    int FieldIndex(const QString& name) const;
    bool FieldExists(const QString& name) const { return FieldIndex(name) >= 0; }

    // NULL, and a column that does not exist, read as empty, as 0 or as no date. A column declared DATE reads as its
    // day at 00:00, whatever time its text holds.
    bool FieldIsNull(int index) const;
    QString FieldAsString(int index) const;
    qint64 FieldAsInteger(int index, qint64 fallback = 0) const;
    double FieldAsDouble(int index) const;
    bool FieldAsBool(int index) const;
    QDateTime FieldAsDateTime(int index) const;
    QByteArray FieldAsBlob(int index) const;

private:
    friend class TLiteDB;
    enum class TState { OnRow, Done, Failed };

    TResultSet(TLiteDB& db, std::shared_ptr<sqlite3_stmt> statement);

    TLiteDB* fDB;
    std::shared_ptr<sqlite3_stmt> fStatement;
    TState fState;
    int fRowCount = 0;
};
