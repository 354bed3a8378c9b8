/*
 * Steps a prepared SQLite statement and converts the columns of its current row. The constructor
 * takes the first step itself, so a new object already stands on a row, at the end or on a
 * failure. Each later step moves the state on, and the field readers see the row that the last
 * step left.
 */
#include "result_set.h"

#include "base/dates.h"
#include "base/lite_db.h"
#include "base/text.h"

#include <sqlite3.h>

// OnRow is set before any row exists, only so that Next() doesn't return at once. Without a
// statement the state is Failed and nothing is stepped.
TResultSet::TResultSet(TLiteDB& db, std::shared_ptr<sqlite3_stmt> statement)
    : fDB(&db), fStatement(std::move(statement)), fState(fStatement ? TState::OnRow : TState::Failed)
{
    Next();
}

TResultSet::~TResultSet()
{
    // Empty once the object was moved from; the new owner then does the reset. The statement is
    // shared, so dropping the pointer alone might not end its read.
    if (fStatement) {
        sqlite3_reset(fStatement.get());
        fDB->NoteHolding();
    }
}

void TResultSet::Next()
{
    // Stepping a finished statement again would make SQLite run it from the start.
    if (Eof())
        return;
    const bool isFirst = fRowCount == 0;
    const TLiteDB::TStepMark before = fDB->MarkStep();
    // The step holds the file as long as it runs, which for a count or a sort may be long before its first row.
    const int code = fDB->WhileHolding([this](sqlite3*) { return sqlite3_step(fStatement.get()); });
    fState = code == SQLITE_ROW ? TState::OnRow : code == SQLITE_DONE ? TState::Done : TState::Failed;
    fRowCount += fState == TState::OnRow ? 1 : 0;
    if (fState == TState::Failed)
        fDB->RecordError(fStatement.get());
    else
        fDB->NoteGranted(before, isFirst, fStatement.get());
}

int TResultSet::FieldIndex(const QString& name) const
{
    for (int index = 0; index < sqlite3_column_count(fStatement.get()); ++index) {
        if (SameText(name, QString::fromUtf8(sqlite3_column_name(fStatement.get(), index))))
            return index;
    }
    return -1;
}

bool TResultSet::FieldIsNull(int index) const
{
    return sqlite3_column_type(fStatement.get(), index) == SQLITE_NULL;
}

QString TResultSet::FieldAsString(int index) const
{
    if (sqlite3_column_type(fStatement.get(), index) == SQLITE_INTEGER &&
        qstricmp(sqlite3_column_decltype(fStatement.get(), index), "BOOLEAN") == 0)
        return FieldAsBool(index) ? "Wahr" : "Falsch";
    // The text is fetched before its size, as the fetch may convert the value to UTF-16. The size
    // is in bytes, two to a QChar.
    const auto* text = static_cast<const QChar*>(sqlite3_column_text16(fStatement.get(), index));
    return QString(text, sqlite3_column_bytes16(fStatement.get(), index) / 2);
}

qint64 TResultSet::FieldAsInteger(int index, qint64 fallback) const
{
    const int type = sqlite3_column_type(fStatement.get(), index);
    // A fraction is cut off, so 2.9 gives 2. Text must be a whole number throughout, or the
    // fallback is returned, as it is for NULL.
    if (type == SQLITE_INTEGER || type == SQLITE_FLOAT)
        return sqlite3_column_int64(fStatement.get(), index);
    bool isInteger = false;
    const qint64 value = FieldAsString(index).toLongLong(&isInteger);
    return isInteger ? value : fallback;
}

double TResultSet::FieldAsDouble(int index) const
{
    return sqlite3_column_double(fStatement.get(), index);
}

bool TResultSet::FieldAsBool(int index) const
{
    // Integers are settled here, so the call of FieldAsString below never comes back to this
    // method.
    if (sqlite3_column_type(fStatement.get(), index) == SQLITE_INTEGER)
        return sqlite3_column_int64(fStatement.get(), index) == 1;
    return TLiteDB::SQLBoolToBool(FieldAsString(index));
}

QDateTime TResultSet::FieldAsDateTime(int index) const
{
    // A local date-time costs a look-up of its zone's offset, so a day is made once, straight from its text.
    const QString text = FieldAsString(index);
    if (qstricmp(sqlite3_column_decltype(fStatement.get(), index), "DATE") != 0)
        return SqlToDateTime(text);
    const QDate day = SqlToDate(text);
    return day.isValid() ? QDateTime(day, QTime(0, 0)) : QDateTime();
}

QByteArray TResultSet::FieldAsBlob(int index) const
{
    // The array copies the bytes, since SQLite's pointer lasts only until the next step or
    // conversion.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(fStatement.get(), index));
    return {bytes, sqlite3_column_bytes(fStatement.get(), index)};
}
