/*
 * Creates the result lists for all vehicle categories before the pages that will show them exist.
 * Each list is made hidden as a child of the main window, gets a fixed object name and then its
 * view mode or sorting where one is set here.
 */
#include "main_list_set.h"

#include "resultlist/data_list.h"

namespace {

/// The lists' names are their sections in component.dat.
constexpr TPerCategory<const char*> NameEndings = {"PKW",     "Tumbril", "TruckSmall", "TruckBig",
                                                   "Trailer", "Tractor", "Camper",     "Bike"};

constexpr int DateColumn = 1;

// The value 1 selects the table; any other number falls back to vmVUR.
TViewMode DefaultView(int setting)
{
    return setting == 1 ? vmVURTable : vmVUR;
}

} // namespace

TMainListSet::TMainListSet(QWidget& window, const TRunParts& parts) : fWindow(window)
{
    const auto newList = [&](const TListSetup& setup, const QString& name) {
        auto* list = new TVURDataList(setup, parts.Translation, parts.Clock, &window);
        list->setObjectName(name);
        list->hide();
        return list;
    };

    for (const TSearchEntryType type : VehicleCategories) {
        const QString ending = NameEndings[type];
        // The live list for cars has a name outside the pattern; the others are built like
        // "pdlCarsTumbril". Since the names are also section names, changing one would point the
        // list to another section.
        fCars[type] = newList(TListSetup::Live(type), type == sePKW ? "pDataList" : QString("pdlCars" + ending));
        fCars[type]->SetViewMode(DefaultView(parts.Properties().CarsDefaultView));
        fParking[type] = newList(TListSetup::Watch(type), "pdlParking" + ending);
        fParking[type]->SetViewMode(DefaultView(parts.Properties().ParkingDefaultView));
        fParking[type]->SortTree(DateColumn, Qt::DescendingOrder);
        fMasks[type] = newList(TListSetup::Searches(type), "pdlMasks" + ending);
    }
    fRanked = newList(TListSetup::Ranked(), "pdlRankedCarsPKW");
    fTopOffers = newList(TListSetup::Ranked(), "pdlTopOffersPKW");
    // Of the live lists only the one for cars is sorted here, while the watch lists were all
    // sorted in the loop.
    for (TVURDataList* list : {fCars[sePKW], fRanked, fTopOffers})
        list->SortTree(DateColumn, Qt::DescendingOrder);
}
