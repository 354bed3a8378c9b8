#pragma once

#include "base/bg_worker.h"
#include "resultlist/list_row.h"

struct TWindowParts;

/// The ways to more than an offer's row tells. Lives on the UI thread, where each `done` is called unless its `context`
/// is gone.
class TOfferDetails final : public QObject
{
    Q_OBJECT

public:
    explicit TOfferDetails(const TWindowParts& parts);

    /// Opens the offer's page in the dealer's own browser, or tells them that it could not.
    bool OpenPage(const TDataEntry& offer);
    /// `OpenPage` at the dealer's wish, which the statistics count.
    void ShowCarDetails(const TDataEntry& offer);

    /// Renders our own detail page, off the UI thread.
    void Render(const TDataEntry& offer, bool isWatchList, QObject* context, std::function<void(const QString&)> done);

    /// Reads a row's offer from its marketplace, puts what it finds into the row if that is still there, and then
    /// calls `done`, whatever came of it. Does nothing for a row that is gone already.
    void ReloadData(const TRowHandle& row, QObject* context, std::function<void()> done);

private:
    const TWindowParts& fParts;
    TVURBGWorker fWorker{1};
};
