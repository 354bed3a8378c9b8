#pragma once

#include "db/statements.h"
#include "model/data_entry.h"
#include "model/search_entry.h"

#include <optional>

/// The declarations of columns.
namespace ColumnType {
inline constexpr const char* RowId = "INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL";
inline constexpr const char* Text = "TEXT NULL";
inline constexpr const char* Integer = "INTEGER NULL";
inline constexpr const char* IntegerOrZero = "INTEGER DEFAULT 0 NULL";
inline constexpr const char* Flag = "BOOLEAN DEFAULT 0 NULL";
inline constexpr const char* Float = "FLOAT DEFAULT 0 NULL";
inline constexpr const char* Date = "DATE DEFAULT CURRENT_DATE NULL";
inline constexpr const char* Blob = "BLOB NULL";
} // namespace ColumnType

/// Which of the two statements that store a whole record write a column.
enum class TWrittenBy { Both, InsertOnly, UpdateOnly, Neither };

/// A column, and the field of an offer or a search that it holds.
template <class TRecord>
struct TColumn
{
    using TMember = std::variant<std::monostate, QString TRecord::*, bool TRecord::*, int TRecord::*, double TRecord::*,
                                 QDateTime TRecord::*, QStringList TRecord::*, QByteArray TRecord::*,
                                 TMarketplace TRecord::*, TOfferors TRecord::*, TCrashCars TRecord::*,
                                 TPriceHistory TRecord::*, TCommentReminder TRecord::*>;

    const char* Name;
    const char* Type;
    /// Empty for a column that holds no field.
    TMember Member = {};
    TWrittenBy WrittenBy = TWrittenBy::Both;
    /// What an integer field gets when the column holds no number.
    int Fallback = 0;
};

/// The columns of the current layout that one file lacks, table by table, as in a file whose upgrade could not add
/// them. It belongs to the connection's thread, and reads the file when it is first asked.
class TStoredLayout
{
public:
    explicit TStoredLayout(TLiteDB& db) : fDB(db) {}

    /// Empty for a table that lacks nothing, and for a file that could not be read, whose statements then say why.
    QStringList Lacking(const QString& table);

    /// Reads the file anew when next asked, after its columns changed.
    void Forget() { fLacking.reset(); }

private:
    TLiteDB& fDB;
    std::optional<QHash<QString, QStringList>> fLacking;
    /// A column added inside a transaction is gone again when it is undone.
    int fRollbackCount = 0;
};

/// One category's table of offers or of searches: its layout, and all statements that carry a whole record. These
/// read only the columns that the file has: one that it lacks reads as its default. A write first adds the columns
/// that the file lacks, and fails when it cannot, as it would lose their values. The table never changes, so all
/// threads share it.
template <class TRecord>
class TTable
{
public:
    /// The table's name is `baseName` with the category's suffix.
    TTable(const QString& baseName, TSearchEntryType type, std::vector<TColumn<TRecord>> columns);

    const QString& Name() const { return fName; }

    TStatus Create(TLiteDB& db) const;

    /// Appends the columns that an older file lacks. One that fails does not hold up the others.
    TStatus AddMissingColumns(TLiteDB& db) const;

    /// The columns in the order of the layout.
    const std::vector<TColumn<TRecord>>& Columns() const { return fColumns; }

    /// Answers the id of the new row.
    TResult<int> Insert(TLiteDB& db, TStoredLayout& layout, const TRecord& record) const;

    /// Rewrites the row `record.ID`.
    TWriteResult Update(TLiteDB& db, TStoredLayout& layout, const TRecord& record) const;

    /// Reads the rows that `clauses` ("WHERE ... ORDER BY ...") choose, which may name any column of the layout. The
    /// fields of the `unread` columns stay empty, and `now` stands in for unreadable dates inside texts. With
    /// `newestFirstBy` the records come in the descending order of that column's stored text, those alike in it as
    /// read: sorted here, as the engine would sort whole rows, and those of a long list in a temporary file.
    TResult<QList<TRecord>> Select(TLiteDB& db, TStoredLayout& layout, const QString& clauses, const TSqlValues& values,
                                   const QStringList& unread = {}, const QDateTime& now = {},
                                   const char* newestFirstBy = nullptr) const;

private:
    /// Adds the columns that the file lacks, if any, so that a whole record can be written.
    TStatus Complete(TLiteDB& db, TStoredLayout& layout) const;

    TSearchEntryType fType;
    QString fName;
    std::vector<TColumn<TRecord>> fColumns;
    std::vector<TColumn<TRecord>> fInserted;
    std::vector<TColumn<TRecord>> fUpdated;
    QString fInsertSql;
    QString fUpdateSql;
};

/// The first of the records read, or nothing when no row was found.
template <class TRecord>
TResult<std::optional<TRecord>> FirstRecord(const TResult<QList<TRecord>>& records)
{
    if (!records)
        return records.Error();
    return records->isEmpty() ? std::nullopt : std::optional(records->first());
}

/// The tables of all categories, from the names of each one's columns and a way to find a column by its name.
template <class TRecord>
std::vector<TTable<TRecord>> BuildTables(const QString& baseName, QStringList (*columnNames)(TSearchEntryType),
                                         TColumn<TRecord> (*findColumn)(TSearchEntryType, const QString&))
{
    std::vector<TTable<TRecord>> tables;
    for (const TSearchEntryType type : VehicleCategories) {
        std::vector<TColumn<TRecord>> columns;
        for (const QString& name : columnNames(type))
            columns.push_back(findColumn(type, name));
        tables.emplace_back(baseName, type, std::move(columns));
    }
    return tables;
}

/// The offer table of a category. Auctions have none of their own and get that of the cars.
const TTable<TDataEntry>& OfferTable(TSearchEntryType type);

/// The search table of one of the eight vehicle categories.
const TTable<TSearchEntry>& SearchTable(TSearchEntryType type);
