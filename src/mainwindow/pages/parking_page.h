#pragma once

#include "mainwindow/pages/category_page.h"

/// The watch lists, which hold the vehicles that the dealer has parked.
class TParkingPage final : public TCategoryPage
{
    Q_OBJECT

public:
    explicit TParkingPage(const TWindowParts& parts);

    void Open(int button) override;

private:
    QWidget* NewFilterRow();
    void Refilter(TSearchEntryType type);

    TVURFilterBox* const fFilterBox;
};
