#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "base/result.h"
#include "db/offer_store.h"

class TOfferRecorder;
class TVURFileCache;

/// The ages of the vehicles to delete, in whole minutes and with both ends included. By default, any.
struct TAgeRange
{
    std::chrono::minutes From{0};
    std::chrono::minutes To = std::chrono::minutes::max();

    static constexpr TAgeRange OlderThan(std::chrono::hours age) { return {.From = age}; }
    static constexpr TAgeRange NewerThan(std::chrono::hours age) { return {.To = age}; }
};

/// What becomes of a deleted vehicle's row in the database.
enum class TStoredRow {
    /// It is unparked and marked deleted; that of a car of the live list is left alone.
    Marked,
    /// The same, live cars included, but the row of a truck, a tractor or a camper is deleted for good.
    Removed,
};

/// Does to the stored row of an offer, as `ID` and `Type` name it, what deleting it from a list asks.
TWriteResult RemoveStoredRow(TOfferStore& offers, const TDataEntry& offer, TStoredRow storedRow, TParkedRows parked);

/// Deletes vehicles from the lists, each run of them in one step, so that no offer can arrive in the middle of one.
/// Lives on the UI thread.
class TVehicleRemoval final : public QObject
{
    Q_OBJECT

public:
    TVehicleRemoval(const TRunParts& parts, const TMainLists& lists, TVURFileCache& cache, TOfferRecorder& recorder);

    /// Deletes from any list of offers, without asking. A watch list also loses the cached pictures, and keeps its
    /// rows when the database does. Only the live lists and the watch lists have rows in the database.
    void DeleteRows(TVURDataList& list, const TRowHandles& rows, TStoredRow storedRow);

    /// Deletes the vehicles that a re-check has found to be gone.
    void DeleteUnavailable(TVURDataList& list);

    void DeleteAllCars(TVURDataList& list, TAgeRange ages = {});

    /// `DeleteAllCars` on the eight live lists.
    void DeleteInAllLists(TAgeRange ages = {});

signals:
    void WriteFailed(const TError& failure);

private:
    TStatus RemoveStored(const TRowHandles& rows, TStoredRow storedRow, TParkedRows parked);

    const TRunParts& fParts;
    const TMainLists& fLists;
    TVURFileCache& fCache;
    TOfferRecorder& fRecorder;
};
