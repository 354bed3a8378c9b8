// busy_dealer FOLDER: the whole program on that data folder, with a dealer who makes searches and parks vehicles until
// somebody kills the process. It prints a line for each search and each parked vehicle once its list shows it, and
// "started" after those that the start has brought back. Where the start offers a backup, the dealer takes the newest.
// VUR_DIE_AT="name|content N FRAGMENT,..." makes the process kill itself before its Nth rename or write of a file whose
// path holds one of the fragments. VUR_QUIT_AFTER=MS has the dealer end the program that long after the start, as the
// end of the desktop's session does, once it has printed "kept" and each offer of the live lists.
// Before "started" it prints "listed" and each offer of the live lists that the start has brought back.

#include "masks/search_mask.h"
#include "support/file_steps/file_steps.h"
#include "support/program/dealer_test.h"
#include "support/test_environment.h"
#include "ui/browser/browser_engine.h"
#include "ui/task_dialog.h"

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <csignal>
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
    /// A dealer who `doesChores` also saves the lists and makes backups now and then.
    TBusyDealer(const TWindowParts& parts, bool doesChores)
        : fParts(parts), fLists(parts.DM.Lists), fDoesChores(doesChores)
    {
    }

    void Report()
    {
        for (const TSearchEntryType type : VehicleCategories) {
            for (const TRowHandle& row : fLists.Masks(type).Rows())
                Say(QString("search %1 %2").arg(type).arg(row->SearchesData.Name));
            for (const TRowHandle& row : fLists.Parking(type).Rows())
                Say(QString("parked %1 %2").arg(type).arg(row->CarsData.IntID));
        }
    }

    /// Each offer of the live lists, after the word.
    void ReportListed(const QString& word) const
    {
        for (const TSearchEntryType type : VehicleCategories) {
            for (const TRowHandle& row : fLists.Cars(type).Rows())
                std::cout << QString("%1 %2 %3").arg(word).arg(type).arg(row->CarsData.IntID).toStdString() << '\n';
        }
        std::cout << std::flush;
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
            return fDoesChores ? DoChores() : Park(type);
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
    const bool fDoesChores;
    QSet<QString> fSaid;
};

QWidget* Complaint()
{
    QWidget* box = VisibleWindow<QMessageBox>();
    return box ? box : VisibleWindow<TTaskDialog>();
}

/// Kills the process where VUR_DIE_AT says.
void DieWhereAsked(std::optional<TFileStepWatch>& death)
{
    const QStringList where = qEnvironmentVariable("VUR_DIE_AT").split(u' ', Qt::SkipEmptyParts);
    if (where.size() != 3)
        return;
    const TFileStep kind = where[0] == "name" ? TFileStep::Name : TFileStep::Content;
    death.emplace(where[2].split(u','), [kind, last = where[1].toInt(), steps = 0](TFileStep step) mutable {
        if (step == kind && ++steps == last)
            raise(SIGKILL);
    });
}

/// Takes the newest backup where the start offers one in place of a lost database, and says so once it is back.
void RestoreWhereOffered()
{
    const QString restore = "Neueste Sicherung wiederherstellen";
    const bool isStarted = WaitUntil([&] {
        if (auto* rescue = VisibleWindow<TTaskDialog>(); rescue && VisibleTexts(rescue).contains(restore)) {
            ClickButton(rescue, restore);
        } else if (auto* box = VisibleWindow<QMessageBox>(); box && box->text().contains("wiederhergestellt")) {
            std::cout << "restored" << std::endl;
            box->accept();
        }
        return VisibleWindow<TMain>() != nullptr;
    });
    if (!isStarted)
        qFatal("The main window does not come: %s", qPrintable(Complaint() ? VisibleTexts(Complaint()) : ""));
}

[[noreturn]] void WorkUntilTheProgramComplains(int argc, char** argv)
{
    // A dealer who quits dies in the quit's work, and in no other.
    const int quitAfterMs = qEnvironmentVariableIntValue("VUR_QUIT_AFTER");
    std::optional<TFileStepWatch> death;
    if (quitAfterMs == 0)
        DieWhereAsked(death);
    const TTestEnvironment environment;
    TBrowserEngine::PrepareApplication();
    const QApplication qt(argc, argv);
    TSystemClock clock;
    TFakePlatform platform;
    TApplication application({QApplication::applicationDirPath(), QApplication::arguments().value(1)}, platform, clock);
    application.Start({});
    TTestProgram::LogIn();
    RestoreWhereOffered();

    const TWindowParts& parts = WaitForWindow<TMain>()->Parts();
    if (!WaitUntil([&] { return parts.StartUp.IsFinished() || Complaint(); }))
        qFatal("The start-up does not end");

    TBusyDealer dealer(parts, quitAfterMs == 0);
    dealer.ReportListed("listed");
    QElapsedTimer sinceTheStart;
    sinceTheStart.start();
    while (!Complaint()) {
        dealer.Report();
        dealer.Say("started");
        if (quitAfterMs > 0 && sinceTheStart.hasExpired(quitAfterMs)) {
            DieWhereAsked(death);
            dealer.ReportListed("kept");
            QObject::connect(&application, &TApplication::Finished, &application, &QCoreApplication::exit);
            emit platform.Events().SessionEnding();
            // The program has ended; what would tidy up after it is no part of it.
            std::_Exit(QCoreApplication::exec());
        }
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
