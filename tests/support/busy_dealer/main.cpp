// busy_dealer FOLDER: the whole program on that data folder, with a dealer who makes searches and parks vehicles until
// somebody kills the process. It prints a line for each search and each parked vehicle once its list shows it, and
// "started" after those that the start has brought back.

#include "masks/search_mask.h"
#include "support/program/dealer_test.h"
#include "support/test_environment.h"
#include "ui/browser/browser_engine.h"
#include "ui/task_dialog.h"

#include <QRandomGenerator>

#include <iostream>

namespace {

/// The dealer empties a longer list, so that the program never has to complain of too many vehicles.
constexpr int MostLiveRows = 50;

constexpr TPerCategory<const char*> NewCaptions = {
    "PKW", "Anhänger", "Transporter u. LKW bis 7,5t", "LKW", "Auflieger", "Sattelzugmaschine", "Wohnwagen", "Motorrad",
};

class TBusyDealer
{
public:
    explicit TBusyDealer(const TWindowParts& parts) : fParts(parts), fLists(parts.DM.Lists) {}

    void Report()
    {
        for (const TSearchEntryType type : VehicleCategories) {
            for (const TRowHandle& row : fLists.Masks(type).Rows())
                Say(QString("search %1 %2").arg(type).arg(row->SearchesData.Name));
            for (const TRowHandle& row : fLists.Parking(type).Rows())
                Say(QString("parked %1 %2").arg(type).arg(row->CarsData.IntID));
        }
    }

    void Say(const QString& line)
    {
        if (!fSaid.contains(line))
            std::cout << fSaid.insert(line)->toStdString() << std::endl;
    }

    void DoSomething()
    {
        const TSearchEntryType type = VehicleCategories[Draw(VehicleCategories.size())];
        switch (Draw(8)) {
        case 0:
        case 1:
            return MakeSearch(type);
        case 2:
            return DoChores();
        default:
            return Park(type);
        }
    }

private:
    static int Draw(int count) { return QRandomGenerator::global()->bounded(count); }

    void MakeSearch(TSearchEntryType type)
    {
        fParts.Menu.Open(pgMasks, type);
        TDealerTest::ChooseFromRowMenu(fLists.Masks(type).Rows().first(), {"Neu", NewCaptions[type]});
        auto* mask = WaitForWindow<TSearchMask>();
        FindWidget<QLineEdit>(mask, "name")->setText(QString::number(QRandomGenerator::global()->generate64()));
        FindWidget<QComboBox>(mask, "coststo")->setCurrentText("900000");
        ClickButton(mask, "Speichern");
    }

    void Park(TSearchEntryType type)
    {
        TVURDataList& list = fLists.Cars(type);
        if (list.Count() == 0)
            return;
        fParts.Menu.Open(pgCars, type);
        TDealerTest::ChooseFromRowMenu(list.Rows().first(), {"Fahrzeug parken"});
        if (list.Count() > MostLiveRows)
            fParts.DM.Removal.DeleteAllCars(list, {});
    }

    /// The writes that the program would make only every quarter of an hour, or once a day.
    void DoChores()
    {
        fParts.DM.SavedLists.SaveVehicles(true, &fParts.DM, [](const TStatus&) {});
        fParts.DM.Maintenance.MakeDBBackup(0s);
    }

    const TWindowParts& fParts;
    const TMainLists& fLists;
    QSet<QString> fSaid;
};

QWidget* Complaint()
{
    QWidget* box = VisibleWindow<QMessageBox>();
    return box ? box : VisibleWindow<TTaskDialog>();
}

[[noreturn]] void WorkUntilTheProgramComplains(int argc, char** argv)
{
    const TTestEnvironment environment;
    TBrowserEngine::PrepareApplication();
    const QApplication qt(argc, argv);
    TSystemClock clock;
    TFakePlatform platform;
    TApplication application({QApplication::applicationDirPath(), QApplication::arguments().value(1)}, platform, clock);
    application.Start({});
    TTestProgram::LogIn();

    const TWindowParts& parts = WaitForWindow<TMain>()->Parts();
    if (!WaitUntil([&] { return parts.StartUp.IsFinished() || Complaint(); }))
        qFatal("The start-up does not end");

    TBusyDealer dealer(parts);
    while (!Complaint()) {
        dealer.Report();
        dealer.Say("started");
        dealer.DoSomething();
        dealer.Report();
        DeliverPendingEvents();
    }
    qFatal("The program complains: %s", qPrintable(VisibleTexts(Complaint())));
}

} // namespace

int main(int argc, char** argv)
{
    try {
        WorkUntilTheProgramComplains(argc, argv);
    } catch (const std::exception& error) {
        qFatal("The dealer stops: %s", error.what());
    } catch (...) {
        qFatal("The dealer stops");
    }
}
