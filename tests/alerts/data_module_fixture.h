#pragma once

#include "alerts/dm_main.h"
#include "support/platform/fake_platform.h"
#include "support/samples/samples.h"
#include "support/standin/stand_in.h"
#include "support/widgets/widgets.h"

/// A window that is nothing but its lists.
class TListsWindow final : public QWidget, public IMainWindow
{
public:
    TListsWindow(const TTranslationHandling& translation, IClock& clock);

    QWidget& Window() override { return *this; }
    TVURDataList& CarsList(TSearchEntryType type) override { return *fCars[type]; }
    TVURDataList& ParkingList(TSearchEntryType type) override { return *fParking[type]; }
    TVURDataList& MasksList(TSearchEntryType type) override { return *fMasks[type]; }
    TVURDataList& RankedList() override { return *fRanked; }
    TVURDataList& TopOffersList() override { return *fTopOffers; }

private:
    TPerCategory<TVURDataList*> fCars;
    TPerCategory<TVURDataList*> fParking;
    TPerCategory<TVURDataList*> fMasks;
    TVURDataList* fRanked;
    TVURDataList* fTopOffers;
};

/// The data module of a dealer who has logged in to the stand-in, with a hidden window. The feed is not started.
class TDataModuleTest : public testing::Test
{
protected:
    TDataModuleTest();

    /// Ends the run without a shutdown and begins another.
    void Restart();
    void Shutdown(TListSaving saving);
    /// Restores the live lists as the start does, and records the feed ids that they still lack.
    void RestoreLists();

    /// Hands offers of one category over as one answer of the feed.
    void Deliver(const TDataEntries& offers, TNewDataEntryFlags flags = {});
    /// Waits until what the intake was handed is listed.
    void WaitUntilRecorded();
    /// `Deliver`, and the moment after which they are announced.
    void DeliverAndAnnounce(const TDataEntries& offers);

    /// Makes every write to the database fail from now on.
    void BreakDatabase();

    TVURDataList& Cars(TSearchEntryType type = sePKW) { return Window->CarsList(type); }
    const TProperties& Properties() const { return Settings.GetProperties(); }

    TTempFolder Folder;
    TStandIn StandIn{Folder.Path()};
    const TFolders Folders = FoldersIn(Folder);
    TFakeClock Clock;
    TFakePlatform Platform;
    TPropertiesHandling Settings{Folders};
    TServerDataHandling ServerData{Folders};
    TTestTranslation Translation;
    TServerHandling Account{Settings, ServerData, Clock};
    TDBHandling DB{Folders.GetVURDBFile(), Clock};
    std::unique_ptr<TDMMain> DM;
    std::unique_ptr<TListsWindow> Window;
};

/// The feed ids of a list from top to bottom.
QStringList IntIDs(const TVURDataList& list);

/// Counts the times that a signal is raised.
class TSignalCount : public QObject
{
public:
    template <class TSender, class TSignal>
    TSignalCount(const TSender* sender, TSignal signal)
    {
        connect(sender, signal, this, [this] { ++Count; });
    }

    [[nodiscard]] bool Reaches(int count) const
    {
        return WaitUntil([&] { return Count >= count; });
    }

    int Count = 0;
};
