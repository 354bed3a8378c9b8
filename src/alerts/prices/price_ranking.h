#pragma once

#include "alerts/offer_intake.h"
#include "alerts/prices/cycle_service.h"

/// Asks the valuation service for the average prices of the latest cars. A rated car shows its rating in the live
/// list, and a copy of it joins the rated list. Lives on the UI thread.
class TVURPriceRanking final : public TCycleService
{
    Q_OBJECT

public:
    TVURPriceRanking(const TRunParts& parts, const TMainLists& lists);

    /// Keeps a copy of a new car until it is rated, or three minutes old. Other vehicles are not rated.
    void HoldBack(const TListedOffer& listed);

signals:
    /// A car that is no dearer than its rated price has joined the rated list.
    void NewRankedEntry(const TDataEntry& offer);

private:
    struct TRanking
    {
        int ID;
        QString AveragePrice;
    };

    static std::vector<TRanking> ReadRankings(const QByteArray& answer);

    TCycle BeginCycle() override;
    void Apply(const std::vector<TRanking>& rankings);
    void ApplyRankedPrice(const TRanking& ranking);
    void PurgeTempVehicles();

    /// By the number that the feed gave them.
    QHash<int, TDataEntry> fTempVehicles;
    std::chrono::milliseconds fLastRun;
};
