#pragma once

#include "mainwindow/pages/result_page.h"

class QComboBox;

/// What the rated page and the TOP page share: one table of cars with their market prices, and a disclaimer.
class TMarketPricePage : public TResultPage
{
    Q_OBJECT

protected:
    TMarketPricePage(const TWindowParts& parts, TMenuPanel panel, const QString& zoomSection, TVURDataList& list,
                     const char* disclaimer);
};

/// The cars of the live list that the valuation service has rated. It joins the menu when the rating starts.
class TRankedPage final : public TMarketPricePage
{
    Q_OBJECT

public:
    explicit TRankedPage(const TWindowParts& parts);

private:
    void ShowRankingOf(const TDataEntry& car);
};

/// The bargains of the TOP-offers service, with the boxes that narrow them down. It is in the menu while they run.
class TTopOffersPage final : public TMarketPricePage
{
    Q_OBJECT

public:
    explicit TTopOffersPage(const TWindowParts& parts);

private:
    /// A box whose items stand for those values of a setting.
    QComboBox* NewBox(const char* name, int TProperties::*setting, const QList<int>& values);
};

/// The list of auctions. Its panel stays hidden.
class TAuctionsPage final : public TResultPage
{
    Q_OBJECT

public:
    explicit TAuctionsPage(const TWindowParts& parts);
};
