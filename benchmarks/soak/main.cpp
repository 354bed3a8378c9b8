#include "support/figures.h"
#include "support/program/measured_program.h"
#include "ui/task_dialog.h"

#include <QTimer>

#include <unistd.h>

#include <fstream>
#include <thread>

namespace {

/// A lower limit is reached sooner, which makes a short trial.
const int RowLimit = qEnvironmentVariable("VUR_SOAK_ROWS", "5000").toInt();
constexpr int Fills = 6;
/// The offer that finds the lists full has them emptied, and by the limit's rule gets no row itself.
const int Offers = Fills * (RowLimit + 1) - 1;
/// Fifty offers a second.
constexpr auto OfferInterval = 20ms;
constexpr int OffersInDelivery = 5;
/// Of so many deliveries each further category has one, and the cars have the rest.
constexpr size_t DeliveriesInRound = 25;
/// For the last offers to be polled and get their pictures.
constexpr auto DrainTime = 5s;
constexpr int FirstFeedID = 700'000'000;

double ResidentKB()
{
    double allPages = 0;
    double residentPages = 0;
    std::ifstream("/proc/self/statm") >> allPages >> residentPages;
    return residentPages * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1024;
}

/// Puts all offers on the feed at an even pace, whatever the program does meanwhile.
void SendOffers(TStandIn& standIn)
{
    const auto start = std::chrono::steady_clock::now();
    for (int sent = 0; sent < Offers;) {
        std::this_thread::sleep_until(start + sent * OfferInterval);
        const size_t turn = sent / OffersInDelivery % DeliveriesInRound;
        QJsonArray wishes;
        while (wishes.size() < OffersInDelivery && sent < Offers)
            wishes << QJsonObject{{"intid", QString::number(FirstFeedID + sent++)}};
        standIn.Deliver(turn < VehicleCategories.size() ? VehicleCategories[turn] : sePKW, wishes);
    }
}

/// Finds the longest time for which the event loop did not get round to a timer that is always due.
class TStallWatch
{
public:
    TStallWatch()
    {
        QObject::connect(&fBeat, &QTimer::timeout, [this] {
            LongestMs = std::max(LongestMs, Ms(fSinceBeat));
            fSinceBeat.start();
        });
        fBeat.setTimerType(Qt::PreciseTimer);
        fBeat.start(1ms);
        fSinceBeat.start();
    }

    double LongestMs = 0;

private:
    QTimer fBeat;
    QElapsedTimer fSinceBeat;
};

/// Follows the live lists as they fill and are emptied.
class TFillWatch final : public QObject
{
public:
    explicit TFillWatch(const TDMMain& dm) : fLists(dm.Lists)
    {
        connect(&dm.Intake, &TOfferIntake::OfferListed, this, [this](const TListedOffer& listed) {
            fWasListed.at(listed.Offer.IntID.toInt() - FirstFeedID) = static_cast<bool>(listed.Row);
        });
        connect(&dm.Intake, &TOfferIntake::TooMany, this, [this] { ++fEmptyings; });
        connect(&dm.Intake, &TOfferIntake::ListGrew, this, [this] {
            if (fLists.GetCurrentCarsCount() == RowLimit)
                FullKB.push_back(ResidentKB());
        });
    }

    /// The memory in use each time that the lists were full.
    std::vector<double> FullKB;

    double Lost() const { return static_cast<double>(std::ranges::count(fWasListed, false) - fEmptyings); }

    double PicturesPercent() const
    {
        double pictures = 0;
        for (const TSearchEntryType type : VehicleCategories) {
            for (const TRowHandle& row : fLists.Cars(type).Rows())
                pictures += row->CarsData.HasPicture();
        }
        return 100 * pictures / fLists.GetCurrentCarsCount();
    }

private:
    const TMainLists& fLists;
    std::vector<bool> fWasListed = std::vector<bool>(Offers);
    int fEmptyings = 0;
};

/// Answers the notice of full lists in advance, for the whole run.
void AlwaysDeleteAll(TDMMain& dm)
{
    dm.TooManyNotice.ShowTooMany();
    const auto* notice = WaitForWindow<TTaskDialog>();
    for (const char* text : {"Antwort für diese Sitzung merken.", "Fahrzeuge löschen"})
        FindButton(notice, QString::fromUtf8(text))->click();
    DeliverPendingEvents();
}

void MeasureSoak()
{
    TTestProgram program;
    Prepare(program, [](TDBHandling& db) {
        StoreCarSearches(db);
        for (const TSearchEntryType type : std::span(VehicleCategories).subspan(1))
            StoreOpenSearch(db, type);
    });
    program.ChangeSettings([](TProperties& settings) {
        settings.MaxCars = RowLimit;
        settings.EnableDuplicateFilter = true;
        settings.DontShowDuringVisible = false;
    });
    program.Start();
    TTestProgram::LogIn();
    TDMMain& dm = ShowCars().DM;
    AlwaysDeleteAll(dm);

    const double emptyKB = ResidentKB();
    const TFillWatch fills(dm);
    const TStallWatch stalls;
    const std::jthread sender(SendOffers, std::ref(program.StandIn));
    RunFor(Offers * OfferInterval + DrainTime);

    ReportFigure("soak.lost", fills.Lost());
    ReportFigure("soak.stall.ms", stalls.LongestMs);
    if (fills.FullKB.size() < Fills)
        qFatal("The lists were full only %zu times.", fills.FullKB.size());
    ReportFigure("soak.memory.growth.percent", 100 * (fills.FullKB.back() / fills.FullKB[1] - 1));
    ReportFigure("soak.memory.kb.per.row", (fills.FullKB.back() - emptyKB) / RowLimit);
    ReportFigure("soak.pictures.percent", fills.PicturesPercent());
}

} // namespace

int main(int argc, char** argv)
{
    return MeasureProgram(argc, argv, MeasureSoak);
}
