#pragma once

#include "alerts/main_lists.h"
#include "alerts/run_parts.h"

/// The live lists, watch lists and saved-search lists of the eight categories, and the rated and the TOP list. They
/// exist before their pages, which take them from `TDMMain::Lists`. Lives on the UI thread.
class TMainListSet final : public IMainWindow
{
public:
    TMainListSet(QWidget& window, const TRunParts& parts);

    QWidget& Window() override { return fWindow; }
    TVURDataList& CarsList(TSearchEntryType type) override { return *fCars[type]; }
    TVURDataList& ParkingList(TSearchEntryType type) override { return *fParking[type]; }
    TVURDataList& MasksList(TSearchEntryType type) override { return *fMasks[type]; }
    TVURDataList& RankedList() override { return *fRanked; }
    TVURDataList& TopOffersList() override { return *fTopOffers; }

private:
    QWidget& fWindow;
    TPerCategory<TVURDataList*> fCars{};
    TPerCategory<TVURDataList*> fParking{};
    TPerCategory<TVURDataList*> fMasks{};
    TVURDataList* fRanked = nullptr;
    TVURDataList* fTopOffers = nullptr;
};
