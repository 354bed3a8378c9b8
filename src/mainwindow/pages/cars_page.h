#pragma once

#include "mainwindow/pages/category_page.h"

/// The live results, where the feed's offers arrive.
class TCarsPage final : public TCategoryPage
{
    Q_OBJECT

public:
    explicit TCarsPage(const TWindowParts& parts);

protected:
    void ShowListState() override;

private:
    void UpdateVehicleCounter();

    QLabel* const fCounts;
};
