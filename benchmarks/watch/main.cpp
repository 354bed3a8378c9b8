/*
 * Measures how long it takes to park a full live list, and reports the median of several runs in
 * milliseconds. Each run builds a complete dealer, with a temporary folder, a filled database, the
 * data module and its lists, and then times one `Park` call together with the events it leaves
 * behind. The dealer is destroyed at the end of its run, so no run finds cars parked by the one
 * before.
 */
#include "alerts/dm_main.h"
#include "support/figures.h"
#include "support/platform/fake_platform.h"
#include "support/samples/samples.h"

#include <QElapsedTimer>

namespace {

constexpr int Cars = 1000;
constexpr int Runs = 5;

/// A dealer with a new data folder, who looks at a full live list of cars with pictures.
struct TDealer final : IMainWindow
{
    TDealer()
    {
        TDataEntries offers = SampleOffers(sePKW, Cars);
        const QByteArray picture = SamplePicture();
        // Each offer gets its database ID here, before the list takes it over, so the rows handed
        // to `Park` carry it.
        const auto record = [&] {
            for (TDataEntry& offer : offers) {
                offer.Picture = picture;
                offer.ID = *DB.Seen.AddIntID(offer.IntID, sePKW);
            }
            return TStatus();
        };
        if (!DB.CheckDBStructure({}) || !DB.Transaction(record))
            qFatal("The database could not be filled.");

        // Attaches the lists alone. `AttachWindow` would also start the housekeeping, whose
        // priority pass and timers are no part of what is timed.
        DM.Lists.Attach(this);
        Live.AddDataEntries(offers);
        Live.resize(1920, 1080);
        Live.show();
        QCoreApplication::processEvents();
    }

    QWidget& Window() override { return Live; }
    TVURDataList& CarsList(TSearchEntryType) override { return Live; }
    TVURDataList& ParkingList(TSearchEntryType) override { return Parked; }
    TVURDataList& MasksList(TSearchEntryType) override { return Live; }
    TVURDataList& RankedList() override { return Live; }
    TVURDataList& TopOffersList() override { return Live; }

    // The order of these members matters: each is made from those above it. Destruction runs the
    // other way, so the lists go before `DM`, and the folder goes last.
    TTempFolder Folder;
    const TFolders Folders = FoldersIn(Folder);
    TSystemClock Clock;
    TFakePlatform Platform;
    TPropertiesHandling Settings{Folders};
    TServerDataHandling ServerData{Folders};
    TTranslationHandling Translation{Folders.ProgramFile("lang")};
    TServerHandling Account{Settings, ServerData, Clock};
    TDBHandling DB{Folders.GetVURDBFile(), Clock};
    TDMMain DM{{Folders, *TGeoHandling::Open(Folders.Program), Platform, Clock, Settings, ServerData, Translation,
                Account, DB}};
    TVURDataList Live{TListSetup::Live(sePKW), Translation, Clock};
    TVURDataList Parked{TListSetup::Watch(sePKW), Translation, Clock};
};

/// Each run needs a dealer of its own, whose making must not be timed.
double ParkAllMs()
{
    std::array<double, Runs> times{};
    for (double& time : times) {
        TDealer dealer;
        QElapsedTimer timer;
        timer.start();
        if (!dealer.DM.Parking.Park(dealer.Live.Rows(), {.Limit = TParkLimit::After}))
            qFatal("The cars could not be parked.");
        // Events that `Park` leaves pending are worked off before the clock is read, so they
        // count.
        QCoreApplication::processEvents();
        time = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    }
    // The median keeps one slow run from moving the figure: of 5 sorted times, index 5 / 2 = 2 is
    // the third.
    std::ranges::sort(times);
    return times[Runs / 2];
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    ReportFigure("watch.parkall.ms", ParkAllMs());
}
