/*
 * Checks the order, visibility and lifetime of the list's rows, and its column layout. The tests
 * change the list through its public calls and then read it back, mostly as the ids of the visible
 * rows from top to bottom. Since sorting and filtering stay in force after they are set, later
 * additions and updates have to respect them, and the order of the calls in a test matters.
 */
#include "base/ini_file.h"
#include "list_fixture.h"

#include <QSignalSpy>

namespace {

using Rows = TListFixture;
// Holds for the live car list; the watch list of campers, for one, has its price in column 5.
constexpr int PriceColumn = 6;

// Sample offers are counted from 0 but their ids from 1, so index id - 1 yields an offer with the
// wanted id.
TDataEntry Priced(int id, const char* price)
{
    TDataEntry offer = SampleOffer(sePKW, id - 1);
    offer.Costs = price;
    return offer;
}

TEST_F(Rows, NewOffersTakeTheirPlaceInTheOrderAndEqualOnesKeepTheirs)
{
    Open(TListSetup::Live(sePKW));
    List->AddDataEntry(Priced(1, "500"));
    List->AddDataEntry(Priced(2, "900"));
    // Passing false appends the row, whereas the default puts it on top; with no sorting yet, this
    // gives 2, 1, 3.
    List->AddDataEntry(Priced(3, "500"), false);
    EXPECT_EQ(Ids(), QList({2, 1, 3}));

    List->SortTree(PriceColumn, Qt::AscendingOrder);
    // Among equal prices a single new offer goes first, as it would on top of an unsorted list,
    // while offers added together go behind their equals. So 4 lands before 1 and 3, and 6 after
    // them.
    EXPECT_EQ(List->AddDataEntry(Priced(4, "500"))->ID(), 4);
    List->AddDataEntries({Priced(5, "1000"), Priced(6, "500")});
    EXPECT_EQ(Ids(), QList({4, 1, 3, 6, 2, 5}));

    // Descending order is not the ascending one reversed: 4, 1, 3 and 6 all cost 500 and keep
    // their sequence.
    List->SortTree(PriceColumn, Qt::DescendingOrder);
    EXPECT_EQ(Ids(), QList({5, 2, 4, 1, 3, 6}));

    // The new price moves offer 3 between 1000 and 900 while sorting is still on. Column -1 then
    // ends the sorting but keeps the order reached, so offer 7 goes on top despite its price of 1.
    List->UpdateOffer(List->FindNodeByID(3), [](TDataEntry& offer) { offer.Costs = "950,5"; });
    List->SortTree(-1, Qt::AscendingOrder);
    List->AddDataEntry(Priced(7, "1"));
    EXPECT_EQ(Ids(), QList({7, 5, 3, 2, 4, 1, 6}));
}

TEST_F(Rows, ColumnsSortByWhatTheirTextsMean)
{
    using T = TDataEntry;
    // Texts without a usable value come first, so "13/2015" precedes "01/1990". A dot groups
    // digits and a comma starts the fraction: without that, "7,75" would count as 775 and follow
    // "18". Labels ignore case, or "BMW" would precede "audi".
    const struct
    {
        TListSetup Setup;
        int Column;
        QString T::*Field;
        QStringList Ascending;
    } cases[] = {
        {TListSetup::Live(sePKW), 3, &T::CarLabel, {"audi", "BMW", "citroen", "Škoda"}},
        {TListSetup::Live(sePKW), 5, &T::ConstructionYear, {"05/15", "2015", "12/2014", "05/2015", "1/2016"}},
        {TListSetup::Live(sePKW), 5, &T::ConstructionYear, {"13/2015", "01/1990"}},
        {TListSetup::Live(sePKW), 8, &T::Kilometer, {"-", "95.000", "125.000 km", "1.250.000"}},
        {TListSetup::Live(sePKW), 9, &T::Power, {"75 kW (102 PS)", "110 kW (1 PS)"}},
        {TListSetup::Ranked(), 7, &T::RankedCosts, {"", "999,5", "12000"}},
        {TListSetup::Live(seTumbril), 7, &T::Axes, {"viele", "2", "10"}},
        {TListSetup::Live(seTruckBig), 12, &T::TotalWeight, {"7500", "18000"}},
        {TListSetup::Live(seTruckBig), 12, &T::TotalWeight, {"7", "7,5", "7,75", "18"}},
        {TListSetup::Live(seTrailer), 8, &T::TotalWeight, {"3", "3,5", "3,75", "12"}},
        {TListSetup::Watch(seTrailer), 9, &T::Cargo, {"", "2", "2,5", "24,9"}},
        {TListSetup::Watch(seCamper), 5, &T::Costs, {"9000", "10000"}},
        {TListSetup::Live(seBike), 4, &T::CA, {"650", "1200"}},
    };
    for (const auto& [setup, column, field, ascending] : cases) {
        Open(setup);
        List->SortTree(column, Qt::AscendingOrder);
        // The texts are added in the expected order, but each on top. Two that compared as equal
        // would therefore end up reversed and fail the test.
        for (const QString& text : ascending) {
            TDataEntry offer = SampleOffer(setup.DataType);
            offer.*field = text;
            List->AddDataEntry(offer);
        }
        QStringList sorted;
        for (const TRowHandle& row : List->Rows())
            sorted << row->CarsData.*field;
        EXPECT_EQ(sorted, ascending);
    }
}

TEST_F(Rows, ARowIsVisibleWhenItPassesEveryActiveFilter)
{
    TDataEntries offers = SampleOffers(sePKW, 4);
    offers[0].OldCosts = offers[1].OldCosts = "30000";
    offers[1].Telephone.clear();
    offers[2].SEID = 2;
    offers[3].CarLabel = "VW GOLF";
    const std::pair<TListFilter, QList<int>> cases[] = {
        {{.FilterText = "golf"}, {1, 4}},
        {{.FilterText = "golf", .FilterOnlyPriceChanges = true}, {1}},
        {{.FilterText = "gol", .FilterOnlyPriceChanges = true}, {1, 2}},
        {{.FilterOnlyWithNumber = true}, {1, 3, 4}},
        {{.MasksFilterActive = true, .MasksFilterList = {2}, .FilterOnlyWithNumber = true}, {3}},
        {{.MasksFilterActive = true}, {}},
    };
    for (const auto& [filter, visible] : cases) {
        Open(TListSetup::Live(sePKW));
        // Two offers are there before the filter is set and two come after it, so both ways of
        // applying it are covered. The later ones are appended to keep the ids in order.
        List->AddDataEntries(offers.first(2));
        List->SetFilter(filter);
        List->AddDataEntry(offers[2], false);
        List->AddDataEntry(offers[3], false);
        EXPECT_EQ(Ids(), visible);
        // The snapshot holds the hidden rows too.
        EXPECT_EQ(List->Snapshot().Rows.size(), 4);
        List->SetFilter({});
        EXPECT_EQ(Ids(), QList({1, 2, 3, 4}));
    }
}

TEST_F(Rows, LookUpsMarksAndFiltersFollowAChangedOffer)
{
    Open(TListSetup::Live(sePKW), 3);
    List->SetFilter({.FilterOnlyPriceChanges = true});
    const TDataEntry first = SampleOffer();
    const TRowHandle row = List->FindNodeByID(3);
    List->UpdateOffer(row, [&](TDataEntry& offer) {
        // Replaces all fields, so the new ids have to be set after it. The old price then makes
        // the row pass the filter.
        offer = first;
        offer.ID = 9;
        offer.IntID = "other";
        offer.OldCosts = "20000";
    });

    EXPECT_EQ(Ids(), QList({9}));
    EXPECT_FALSE(List->FindNodeByID(3));
    EXPECT_TRUE(List->FindNodeByIntID("OTHER") == row);
    // Offer 1 is hidden by the filter, yet the lookup has to find it along with the changed row.
    EXPECT_TRUE(List->FindAllNodesBySrcID(first.GetPlatformIntID()) == TRowHandles({List->FindNodeByID(1), row}));
    EXPECT_FALSE(List->FindNodeBySrcID(""));
}

TEST_F(Rows, RemovingManyIsOneUpdateAndEndsTheirHandles)
{
    Open(TListSetup::Live(sePKW), 4);
    const TRowHandles rows = List->Rows();
    List->SelectNode(rows[2]);
    // Created after the offers are added and the row is selected, so that it counts the removals
    // alone.
    const QSignalSpy changes(List.get(), &TVURDataList::OnListChanged);

    TVURDataList other(TListSetup::Watch(sePKW), Translation, Clock);
    // Handles of another list must have no effect; the ids checked below would show a loss.
    other.DeleteNodes(rows);
    // The repeated handle counts once, and deleting rows[3] again afterwards must not signal a
    // second change.
    List->DeleteNodes({rows[0], rows[3], rows[0]});
    List->DeleteNode(rows[3]);

    EXPECT_EQ(changes.size(), 1);
    EXPECT_EQ(Ids(), QList({2, 3}));
    EXPECT_EQ(View()->verticalHeader()->count(), 2);
    EXPECT_TRUE(List->SelectedItem() == rows[2]);
    EXPECT_FALSE(rows[0] || List->UpdateOffer(rows[0], [](TDataEntry&) {}));
    List.reset();
    // This row was never deleted, so its handle ends with the list itself.
    EXPECT_FALSE(rows[1]);
}

TEST_F(Rows, ARowTakesOnlyItsOwnVehicleIdWithIt)
{
    Open(TListSetup::Live(sePKW));
    const TRowHandle older = List->AddDataEntry(SampleOffer(sePKW, 0), true, 77);
    const TRowHandle newer = List->AddDataEntry(SampleOffer(sePKW, 1), true, 77);
    // This offer's own id is 77 but it was added without a vehicle id, so deleting it must leave
    // the entry for vehicle 77 alone. So must deleting the older row, because the newer one has
    // taken the entry over.
    List->DeleteNode(List->AddDataEntry(SampleOffer(sePKW, 76)));
    List->DeleteNode(older);
    EXPECT_EQ(List->VehicleHash().values(), QStringList(newer->CarsData.IntID));
    List->DeleteNode(newer);
    EXPECT_TRUE(List->VehicleHash().isEmpty());
}

TEST_F(Rows, TheColumnLayoutIsRepairedWhenReadAndSurvivesTheCardView)
{
    Open(TListSetup::Live(sePKW), 3);
    List->setObjectName("pDataList");
    // The object name selects the section. Of these values, only the width 300 and the hidden
    // column 3 are taken as they are. The width 9000 becomes 80, the unreadable one 85, and
    // position 99 becomes 17, the last of 18 columns, which moves column 2 up to position 1.
    List->LoadColumnLayout(TIniFile("[pDataList]\ncol2=9000\ncol3=300\nvis3=0\npos1=99\ncol4=x\n"));
    List->SetViewMode(vmVURTable);
    EXPECT_TRUE(Header()->isSectionHidden(3));
    // Too narrow: the width is saved as 50.
    Header()->resizeSection(PriceColumn, 1);
    List->SetViewMode(vmVUR);
    List->Clear();

    TIniFile ini;
    List->SaveColumnLayout(ini);
    const std::pair<const char*, int> expected[] = {{"col2", 80}, {"col3", 300}, {"vis3", 0},  {"vis4", 1},
                                                    {"col4", 85}, {"col6", 50},  {"pos1", 17}, {"pos2", 1}};
    for (const auto& [key, value] : expected)
        EXPECT_EQ(ini.ReadInteger("pDataList", key, -1), value) << key;
    // Width, visibility and position for each of the 18 columns.
    EXPECT_EQ(ini.Keys("pDataList").size(), 3 * 18);
}

} // namespace
