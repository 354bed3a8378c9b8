#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"
#include "base/bg_worker.h"
#include "base/result.h"
#include "watchlist/parking_update_api.h"

/// Keeps the watch lists current: asks the parking service about the cars, and then each offer's own page. Lives on the
/// UI thread, where it applies what its workers find.
class TParkingChecks final : public QObject
{
    Q_OBJECT

public:
    TParkingChecks(const TRunParts& parts, const TMainLists& lists);

    /// Begins a re-check, unless the last one or the start of the program is less than an hour ago.
    void CheckParkingEntries();
    /// The same at the dealer's request, who is asked for patience right after a re-check has begun.
    void Refresh();

    bool IsRunning() const { return fPending > 0; }

    /// Asks the parking service about the parked cars as a re-check would, and hands its answer over unread: the body
    /// whatever the status, or why none came. Applies nothing.
    void TestParkingAPI(QObject* context, std::function<void(const TResult<QByteArray>&)> onAnswer);

    /// Ends all waits and requests, for good.
    void Stop();

signals:
    /// A parked offer was deleted or has another price. It comes as it now is, with the price before as `OldCosts`.
    void ParkingEntryUpdate(const TDataEntry& offer);
    void WriteFailed(const TError& failure);
    /// What a check found was stored, which ends a failure.
    void Written();

private:
    using TFindings = QList<std::pair<TRowHandle, TFinding>>;

    using TServiceCheck = std::function<TResult<QByteArray>(const std::stop_token&)>;

    std::chrono::milliseconds SinceLastCheck() const { return fParts.Clock.Ticks() - fLastParkingCheck; }
    /// For a worker.
    TServiceCheck NewServiceCheck() const;
    void AskService();
    TFindings RowsOf(const QList<TCheckResult>& results) const;
    void AskPages(TSearchEntryType type);
    void AskPage(const TRowHandle& row);
    void Apply(const TFindings& findings);
    void Store(const TDataEntries& offers);

    const TRunParts& fParts;
    const TMainLists& fLists;
    std::chrono::milliseconds fLastParkingCheck;
    QPointer<QWidget> fSwitchedOffNotice;
    int fPending = 0;
    bool fIsStopped = false;
    TVURBGWorker fWorker{5};
};
