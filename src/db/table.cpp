#include "table.h"

#include "base/dates.h"
#include "base/text.h"
#include "db/log.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace {

// Indexed by category in the same order as the column lists of the searches, so "_tumbril" belongs
// to trailers and "_trailer" to semi-trailers. The suffixes are part of the table names in
// existing files.
constexpr TPerCategory<const char*> Suffixes = {
    "", "_tumbril", "_trucksmall", "_truckbig", "_trailer", "_tractor", "_camper", "_bike",
};

template <class TField, class... TTypes>
constexpr bool IsOneOf = (std::is_same_v<TField, TTypes> || ...);

// The counterpart of TCell::Read: a field type needs a matching form in both, or it will not read
// back as it was written. Flags, integers and enumerations take the last branch and are stored as
// numbers, true as 1.
template <class TField>
TSqlValue StoredForm(const TField& field)
{
    if constexpr (IsOneOf<TField, QString, QByteArray, double>)
        return field;
    else if constexpr (IsOneOf<TField, QDateTime>)
        return DateTimeToSql(field);
    else if constexpr (IsOneOf<TField, QStringList>)
        return JoinLines(field);
    else if constexpr (IsOneOf<TField, TPriceHistory, TCommentReminder>)
        return field.AsStr();
    else
        return static_cast<qint64>(field);
}

/// Reads one column of the current row into a field of any kind.
struct TCell
{
    const TResultSet& Row;
    int Index;
    int Fallback;
    const QDateTime& Now;

    void Read(QString& field) const { field = Row.FieldAsString(Index); }
    void Read(bool& field) const { field = Row.FieldAsBool(Index); }
    // Only plain integers use the fallback; the other kinds have their own way to treat an empty
    // cell.
    void Read(int& field) const { field = static_cast<int>(Row.FieldAsInteger(Index, Fallback)); }
    void Read(double& field) const { field = Row.FieldAsDouble(Index); }
    void Read(QDateTime& field) const { field = Row.FieldAsDateTime(Index); }
    void Read(QStringList& field) const { field = SplitLines(Row.FieldAsString(Index)); }
    void Read(QByteArray& field) const { field = Row.FieldAsBlob(Index); }
    void Read(TOfferors& field) const { field = ToOfferor(Row.FieldAsInteger(Index)); }
    void Read(TCrashCars& field) const { field = ToCrashCars(Row.FieldAsInteger(Index)); }
    void Read(TPriceHistory& field) const { field = TPriceHistory::FromStr(Row.FieldAsString(Index), Now); }
    void Read(TCommentReminder& field) const { field = TCommentReminder::FromStr(Row.FieldAsString(Index), Now); }

    void Read(TMarketplace& field) const
    {
        // A number that is not among the known marketplaces reads as none, so the field never
        // holds a value outside the enumeration.
        const auto known = std::ranges::find(Marketplaces, Row.FieldAsInteger(Index), &TMarketplaceInfo::Number);
        field = known == Marketplaces.end() ? mpNone : known->Number;
    }
};

/// Calls `action` with the field of `record` that `column` holds, if it holds one.
template <class TRecord, class TAction>
void WithField(TRecord& record, const TColumn<std::remove_const_t<TRecord>>& column, TAction action)
{
    // A column without a field holds std::monostate, which is no member pointer, so the action is
    // not called for it. The constness of the record carries over to the field, which lets the
    // same function serve both writing and reading.
    std::visit(
        [&]<class TMember>(TMember member) {
            if constexpr (std::is_member_pointer_v<TMember>)
                action(record.*member);
        },
        column.Member);
}

// The values must pair up with the placeholders, so the columns have to come from FieldColumns:
// one without a field would get a placeholder but no value.
template <class TRecord>
TSqlValues StoredForms(const TRecord& record, const std::vector<TColumn<TRecord>>& columns)
{
    TSqlValues values;
    // One place more than the columns need, for the row id that Update appends.
    values.reserve(columns.size() + 1);
    for (const TColumn<TRecord>& column : columns)
        WithField(record, column, [&values](const auto& field) { values.push_back(StoredForm(field)); });
    return values;
}

/// The columns that hold a field and meet a condition.
template <class TRecord, class TCondition>
std::vector<TColumn<TRecord>> FieldColumns(std::vector<TColumn<TRecord>> columns, TCondition condition)
{
    std::erase_if(columns, [&](const auto& column) { return column.Member.index() == 0 || !condition(column); });
    return columns;
}

// A column marked Neither passes for no statement, which keeps "id" out of both. The category's
// "IsMwSt" for cars, marked UpdateOnly, passes for the update alone.
auto IsWrittenBy(TWrittenBy statement)
{
    return [=](const auto& column) { return column.WrittenBy == TWrittenBy::Both || column.WrittenBy == statement; };
}

/// One piece for each column, joined by commas. In `pattern`, "{name}" and "{type}" stand for the column's.
template <class TRecord>
QString ColumnList(const std::vector<TColumn<TRecord>>& columns, const QString& pattern)
{
    // For the columns id and name, the pattern "{name} = ?" gives "id" = ?, "name" = ? and the
    // pattern "?" gives ?, ?.
    QStringList pieces;
    for (const TColumn<TRecord>& column : columns)
        pieces << QString(pattern).replace("{name}", u'"' + QString(column.Name) + u'"').replace("{type}", column.Type);
    return pieces.join(", ");
}

/// The engine adds no column with a default such as the current day to a table with rows, so it gets none there.
QString WithConstantDefault(const QString& type)
{
    // "DATE DEFAULT CURRENT_DATE NULL" becomes "DATE NULL", while "INTEGER DEFAULT 0 NULL" stays
    // as it is.
    static const QRegularExpression nonConstant(R"( DEFAULT CURRENT_\w+)");
    return QString(type).remove(nonConstant);
}

/// What a column reads as in a file that lacks it: its default where that is a constant, as after its addition.
QString DefaultOf(const QString& type)
{
    // "INTEGER DEFAULT 0 NULL" gives 0, and "TEXT NULL" gives NULL. The capture ends at the first
    // blank, so a constant default must be a single word.
    static const QRegularExpression constantDefault(R"(\bDEFAULT (\S+))");
    const QRegularExpressionMatch match = constantDefault.match(WithConstantDefault(type));
    return match.hasMatch() ? match.captured(1) : "NULL";
}

bool IsAmong(const QStringList& names, const char* name)
{
    // SQLite ignores case in column names, so a column stored as "Axes" is not lacking when the
    // layout says "axes".
    return names.contains(QLatin1StringView(name), Qt::CaseInsensitive);
}

template <class TRecord>
QString InsertSql(const QString& table, const std::vector<TColumn<TRecord>>& columns)
{
    return QString("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, ColumnList(columns, "{name}"), ColumnList(columns, "?"));
}

template <class TRecord>
QString UpdateSql(const QString& table, const std::vector<TColumn<TRecord>>& columns)
{
    return QString("UPDATE %1 SET %2 WHERE id = ?").arg(table, ColumnList(columns, "{name} = ?"));
}

/// The table to read from: where the file lacks columns, one in which they stand with their defaults, so that clauses
/// may name them too.
template <class TRecord>
QString Source(const QString& table, const std::vector<TColumn<TRecord>>& columns, const QStringList& lacking)
{
    if (lacking.isEmpty())
        return table;
    QStringList standIns;
    for (const TColumn<TRecord>& column : columns) {
        if (IsAmong(lacking, column.Name))
            standIns << QString(R"(%1 AS "%2")").arg(DefaultOf(column.Type), column.Name);
    }
    // With "axes" lacking, the source is a subselect that adds NULL AS "axes" to the stored
    // columns. It carries the table's own name as its alias, so clauses that qualify a column with
    // that name still work.
    return QString("(SELECT *, %1 FROM %2) AS %2").arg(standIns.join(", "), table);
}

/// Puts the records in the descending order of their keys, each paired with its record's place, and those with equal
/// keys as they stood. Records are large, so their keys are sorted and each record moves only once.
template <class TRecord>
void SortNewestFirst(QList<TRecord>& records, std::vector<std::pair<QString, qsizetype>> keys)
{
    // The keys are compared as text, so "9" comes before "10" here; a column is fit for this only
    // if its text sorts like its values.
    std::ranges::stable_sort(keys, std::greater(), &std::pair<QString, qsizetype>::first);

    // In place, as a second list of them would cost more than the sorting.
    const auto takeSource = [&keys](qsizetype place) { return std::exchange(keys[place].second, place); };
    // Follows each cycle of displaced records once. After the sort, a key's second part names the
    // place its record comes from, and takeSource overwrites it with the place itself to mark it
    // done. Keys 1, 3, 2 give the sources 1, 2, 0: the first record is set aside, the second moves
    // to place 0, the third to place 1, and the one set aside to place 2. The later starts then
    // find their places done.
    for (qsizetype start = 0; start < records.size(); ++start) {
        qsizetype source = takeSource(start);
        if (source == start)
            continue;
        TRecord first = std::move(records[start]);
        qsizetype place = start;
        for (; source != start; source = takeSource(place))
            records[std::exchange(place, source)] = std::move(records[source]);
        records[place] = std::move(first);
    }
}

} // namespace

QStringList TStoredLayout::Lacking(const QString& table)
{
    // The count is compared before the stored answer is used, as a rollback may have taken back an
    // added column.
    if (fRollbackCount != fDB.RollbackCount())
        Forget();
    if (!fLacking) {
        fRollbackCount = fDB.RollbackCount();
        QHash<QString, QStringList> present;
        TResultSet rows = fDB.GetResult("SELECT m.name, c.name FROM sqlite_master AS m "
                                        "JOIN pragma_table_info(m.name) AS c WHERE m.type = 'table'");
        for (; !rows.Eof(); rows.Next())
            present[rows.FieldAsString(0).toLower()] << rows.FieldAsString(1);
        // Nothing is remembered after a failed read, so the next call tries again.
        if (!rows)
            return {};

        fLacking.emplace();
        const auto note = [&](const auto& known) {
            const auto columns = present.constFind(known.Name().toLower());
            QStringList lacking;
            for (const auto& column : known.Columns()) {
                // A table that the file does not have at all is not noted as lacking columns,
                // since none could be added to it.
                if (columns != present.cend() && !IsAmong(*columns, column.Name))
                    lacking << column.Name;
            }
            if (!lacking.isEmpty())
                fLacking->insert(known.Name(), lacking);
        };
        for (const TSearchEntryType type : VehicleCategories) {
            note(OfferTable(type));
            note(SearchTable(type));
        }
    }
    return fLacking->value(table);
}

// The initializers build on one another: the name and columns come first, then the filtered lists,
// then the statements made from them. Members are initialized in the order of their declaration,
// so that order must stay.
template <class TRecord>
TTable<TRecord>::TTable(const QString& baseName, TSearchEntryType type, std::vector<TColumn<TRecord>> columns)
    : fType(type),
      fName(baseName + Suffixes[type]),
      fColumns(std::move(columns)),
      fInserted(FieldColumns(fColumns, IsWrittenBy(TWrittenBy::InsertOnly))),
      fUpdated(FieldColumns(fColumns, IsWrittenBy(TWrittenBy::UpdateOnly))),
      fInsertSql(InsertSql(fName, fInserted)),
      fUpdateSql(UpdateSql(fName, fUpdated))
{
}

// Uses the full column list, including columns that hold no field, which the insert and update
// leave to their defaults.
template <class TRecord>
TStatus TTable<TRecord>::Create(TLiteDB& db) const
{
    return ChangeRows(db, QString(R"(CREATE TABLE "%1" (%2))").arg(fName, ColumnList(fColumns, "{name} {type}")))
        .Status();
}

template <class TRecord>
TStatus TTable<TRecord>::AddMissingColumns(TLiteDB& db) const
{
    QStringList present;
    if (!db.GetResultsAsStrings("SELECT name FROM pragma_table_info(?)", present, {fName}))
        return db.LastFailure();

    // Asked first, as a failed statement would end a transaction that the addition is part of.
    const bool hasRows = db.GetResult(QString(R"(SELECT 1 FROM "%1" LIMIT 1)").arg(fName)).FieldAsInteger(0) == 1;
    TStatus status;
    for (const TColumn<TRecord>& column : fColumns) {
        if (present.contains(QLatin1StringView(column.Name), Qt::CaseInsensitive))
            continue;
        // A table without rows keeps the full declaration, so its later rows still get the current
        // day.
        const QString type = hasRows ? WithConstantDefault(column.Type) : QString(column.Type);
        if (db.Exec(QString(R"(ALTER TABLE "%1" ADD "%2" %3)").arg(fName, column.Name, type)) >= 0)
            continue;
        qCWarning(LogDB).noquote() << fName + '.' + column.Name << "could not be added:" << db.LastError();
        // The loop goes on after a failure, so the answer is the last one that occurred.
        status = db.LastFailure();
    }
    return status;
}

template <class TRecord>
TResult<int> TTable<TRecord>::Insert(TLiteDB& db, TStoredLayout& layout, const TRecord& record) const
{
    if (const TStatus complete = Complete(db, layout); !complete)
        return complete.Error();
    return InsertRow(db, fInsertSql, StoredForms(record, fInserted));
}

template <class TRecord>
TWriteResult TTable<TRecord>::Update(TLiteDB& db, TStoredLayout& layout, const TRecord& record) const
{
    if (const TStatus complete = Complete(db, layout); !complete)
        return TWriteResult(complete.Error());
    TSqlValues values = StoredForms(record, fUpdated);
    // The id comes last, because its placeholder follows those of the SET list.
    values.emplace_back(qint64{record.ID});
    return ChangeRows(db, fUpdateSql, values);
}

template <class TRecord>
TStatus TTable<TRecord>::Complete(TLiteDB& db, TStoredLayout& layout) const
{
    if (layout.Lacking(fName).isEmpty())
        return {};
    const TStatus added = AddMissingColumns(db);
    // Without this, the next line would get the remembered answer from before the addition.
    layout.Forget();
    // What the file now holds decides, not the status of the addition: if nothing is lacking any
    // more, the write can go ahead.
    const QStringList lacking = layout.Lacking(fName);
    if (lacking.isEmpty())
        return {};
    return TError{QString("%1 lacks the columns %2: %3")
                      .arg(fName, lacking.join(", "), added ? db.LastError() : added.Error().Message)};
}

template <class TRecord>
TResult<QList<TRecord>> TTable<TRecord>::Select(TLiteDB& db, TStoredLayout& layout, const QString& clauses,
                                                const TSqlValues& values, const QStringList& unread,
                                                const QDateTime& now, const char* newestFirstBy) const
{
    const auto columns =
        FieldColumns(fColumns, [&](const auto& column) { return !unread.contains(QLatin1StringView(column.Name)); });
    // The key is taken from a column that is read anyway, so it must not be among the `unread`
    // ones; otherwise, as with no name given, the records stay in the order of the query.
    const auto ordering = std::ranges::find_if(
        columns, [&](const auto& column) { return newestFirstBy && qstrcmp(column.Name, newestFirstBy) == 0; });
    std::vector<std::pair<QString, qsizetype>> keys;

    QList<TRecord> records;
    // Gets the whole layout rather than the columns being read, so that clauses can also name an
    // unread column that the file lacks.
    const QString source = Source(fName, fColumns, layout.Lacking(fName));
    TResultSet rows =
        db.GetResult(QString("SELECT %1 FROM %2 %3").arg(ColumnList(columns, "{name}"), source, clauses), values);
    for (; !rows.Eof(); rows.Next()) {
        TRecord& record = records.emplace_back();
        record.Type = fType;
        int index = 0;
        for (const TColumn<TRecord>& column : columns) {
            // The index advances with the column list from which the SELECT was built, so each
            // cell meets its own field.
            const TCell cell{rows, index++, column.Fallback, now};
            WithField(record, column, [&cell](auto& field) { cell.Read(field); });
        }
        if (ordering != columns.end())
            keys.emplace_back(rows.FieldAsString(static_cast<int>(ordering - columns.begin())), keys.size());
    }
    // The loop ends the same way after the last row and after an error, so only this check keeps a
    // partial list from passing as complete.
    if (!rows)
        return db.LastFailure();
    if (ordering != columns.end())
        SortNewestFirst(records, std::move(keys));
    return records;
}

// The member templates are defined in this source file, so other sources can link only against the
// record types instantiated here; a further type needs its own line.
template class TTable<TDataEntry>;
template class TTable<TSearchEntry>;
