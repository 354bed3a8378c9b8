#include "base/clock.h"
#include "base/files.h"
#include "resultlist/data_list.h"
#include "support/figures.h"
#include "support/memory/oversized_list.h"
#include "support/memory/peak_memory.h"
#include "support/samples/samples.h"
#include "ui/translation.h"

#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>

namespace {

constexpr int PriceColumn = 6;

/// A full-screen list of cards with pictures, sorted by price.
struct TShownList
{
    explicit TShownList(int rows)
    {
        TDataEntries offers = SampleOffers(sePKW, rows);
        const QByteArray picture = SamplePicture();
        for (TDataEntry& offer : offers)
            offer.Picture = picture;
        List.SortTree(PriceColumn, Qt::AscendingOrder);
        List.AddDataEntries(offers);
        // The pointer rests elsewhere, or rows would stand still under it while others arrive.
        QCursor::setPos(-1, -1);
        List.resize(1920, 1080);
        List.show();
        Repaint();
    }

    /// The whole view, not only the strip that has changed.
    void Repaint() const
    {
        View.viewport()->update();
        QCoreApplication::processEvents();
    }

    TSystemClock Clock;
    TTranslationHandling Translation{QCoreApplication::applicationDirPath() + "/lang"};
    TVURDataList List{TListSetup::Live(sePKW), Translation, Clock};
    QTableView& View = *List.findChild<QTableView*>();
};

double InsertMs(int rows)
{
    TShownList shown(rows);
    TDataEntry offer = SampleOffer(sePKW, rows);
    // The cheapest goes to the top, where it moves every other row.
    offer.Costs = "1";
    return MeasureMs([&] {
        const TRowHandle row = shown.List.AddDataEntry(offer);
        shown.Repaint();
        shown.List.DeleteNode(row);
    });
}

double PaintMs()
{
    TShownList shown(5000);
    QScrollBar& bar = *shown.View.verticalScrollBar();
    return MeasureMs([&] {
        bar.setValue((bar.value() + 3 * bar.singleStep()) % bar.maximum());
        shown.Repaint();
    });
}

double LoadMs()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("1.dat");
    TShownList shown(5000);
    if (!SaveListToFile(path, shown.List.Snapshot()))
        qFatal("The list could not be saved.");
    return MeasureMs([&] {
        shown.List.Clear();
        shown.List.AddDataEntries(LoadListFromFile(path, sePKW)->Offers);
        shown.Repaint();
    });
}

/// The most that the process holds while it reads a file made to take memory: 3,750 rows in 14 MB, of which the
/// first 15 each unpack past the limit.
double CraftedPeakMB()
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("1.dat");
    if (!WriteFile(path, OversizedSavedList(15, SampleOffers(sePKW, 3735))))
        qFatal("The list could not be written.");
    const TPeakMemory memory;
    if (!memory.IsMeasuring())
        qFatal("The peak of the memory cannot be measured here.");
    if (!LoadListFromFile(path, sePKW))
        qFatal("The list could not be read.");
    return memory.PeakMB();
}

} // namespace

int main(int argc, char** argv)
{
    const QApplication application(argc, argv);
    // First, while the process holds little else.
    ReportFigure("list.crafted.peak.mb", CraftedPeakMB());
    ReportFigure("list.insert.growth", InsertMs(10'000) / InsertMs(100));
    ReportFigure("list.paint.ms", PaintMs());
    ReportFigure("list.load.ms", LoadMs());
}
