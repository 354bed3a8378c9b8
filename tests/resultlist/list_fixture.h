#pragma once

#include "resultlist/data_list.h"
#include "support/samples/samples.h"
#include "support/widgets/widgets.h"

#include <QHeaderView>
#include <QTableView>

/// A real list on the screen.
class TListFixture : public testing::Test
{
protected:
    static constexpr int Width = 900;

    /// Opens a list that holds the first sample offers, with the ids 1, 2, ... from the top.
    void Open(const TListSetup& setup, int offers = 0)
    {
        List = std::make_unique<TVURDataList>(setup, Translation, Clock);
        List->resize(Width, 450);
        List->show();
        List->AddDataEntries(SampleOffers(setup.DataType, offers));
        DeliverPendingEvents();
    }

    QTableView* View() const { return List->findChild<QTableView*>(); }
    QHeaderView* Header() const { return View()->horizontalHeader(); }

    /// The ids of the visible rows.
    QList<int> Ids() const
    {
        QList<int> ids;
        for (const TRowHandle& row : List->VisibleRows())
            ids << row->ID();
        return ids;
    }

    TFakeClock Clock;
    TTestTranslation Translation;
    std::unique_ptr<TVURDataList> List;
};
