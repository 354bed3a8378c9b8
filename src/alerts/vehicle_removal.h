#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"

class TVURFileCache;

/// The ages of the vehicles to delete, in whole minutes and with both ends included. By default, any.
struct TAgeRange
{
    std::chrono::minutes From{0};
    std::chrono::minutes To = std::chrono::minutes::max();

    static constexpr TAgeRange OlderThan(std::chrono::hours age) { return {.From = age}; }
    static constexpr TAgeRange NewerThan(std::chrono::hours age) { return {.To = age}; }
};

/// Deletes whole runs of vehicles, each run in one step, so that no offer can arrive in the middle of one. Lives on
/// the UI thread.
class TVehicleRemoval final : public QObject
{
    Q_OBJECT

public:
    TVehicleRemoval(const TRunParts& parts, const TMainLists& lists, TVURFileCache& cache);

    /// Deletes from any list of offers, without asking. A watch list also loses the cached pictures, and keeps its
    /// rows when the database does.
    void DeleteAllCars(TVURDataList& list, TAgeRange ages = {});

    /// `DeleteAllCars` on the eight live lists.
    void DeleteInAllLists(TAgeRange ages = {});

signals:
    void WriteFailed(const QString& reason);

private:
    TStatus RemoveStored(const TRowHandles& rows, TSearchEntryType type);

    const TRunParts& fParts;
    const TMainLists& fLists;
    TVURFileCache& fCache;
};
