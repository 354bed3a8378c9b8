/*
 * Opens the document windows for the selected offer, and the export for a choice of rows on the
 * parking page. OfferCommand gives the commands for one offer their common shape. The windows are
 * shown with open(), which returns at once, so whatever must follow hangs on their finished
 * signal. The commands capture this object, which must outlive them.
 */
#include "document_commands.h"

#include "documents/dat/dat_window.h"
#include "documents/export/export_dialog.h"
#include "documents/expose/expose_window.h"
#include "documents/purchase/report_window.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/window_parts.h"
#include "resultlist/data_list.h"
#include "ui/gui_utils.h"

namespace {

constexpr auto DocumentsSection = "documentcommands";

// Narrows the target down to its offer. That needs a row, which NeedsRow ensures before Run is
// called.
TCommand OfferCommand(const char* icon, std::vector<TCommandPlace> places, std::function<void(const TDataEntry&)> run)
{
    return {
        .Icon = icon,
        .Section = DocumentsSection,
        .Pages = pgCars | pgParking,
        .Places = std::move(places),
        .NeedsRow = true,
        .Run = [run = std::move(run)](const TCommandTarget& target) { run(target.Offer()); },
    };
}

} // namespace

TDocumentCommands::TDocumentCommands(const TWindowParts& parts)
    : fParts(parts),
      fDocumentParts{parts.Translation(), parts.DM.Parts.Settings, parts.Clock(), parts.Desktop(),
                     parts.DM.Parts.Folders}
{
    constexpr TPlace Menu = TPlace::ContextMenu;
    // Window-modal, so that the document in front is always that of the vehicle asked for last.
    parts.Commands.Add(OfferCommand("file-earmark-check", {{Menu, 420, "report"}}, [this](const TDataEntry& offer) {
        (new TReport(fDocumentParts, fParts.DM.Reloader, offer, &fParts.Window))->open();
    }));
    parts.Commands.Add(OfferCommand("file-earmark-richtext", {{Menu, 430, "expose"}}, [this](const TDataEntry& offer) {
        auto* expose = new TExpose(fDocumentParts, offer, &fParts.Window);
        // It keeps the dealer's logo in the settings.
        QObject::connect(expose, &QDialog::finished, &fParts.DM, &TDMMain::ReloadProperties);
        expose->open();
    }));

    // Both places have order 440 but different pages, so a menu shows just one of the two
    // captions.
    TCommand valuation =
        OfferCommand("calculator", {{Menu, 440, "dat", nullptr, pgCars}, {Menu, 440, "datparking", nullptr, pgParking}},
                     std::bind_front(&TDocumentCommands::ShowDAT, this));
    // May read the offer, because Accepts tests NeedsRow first and does not ask IsEnabled without
    // a row.
    valuation.IsEnabled = [](const TCommandTarget& target) { return target.Offer().Type == sePKW; };
    parts.Commands.Add(std::move(valuation));
    AddExportCommands();
}

void TDocumentCommands::AddExportCommands()
{
    using TIsWanted = bool (*)(const TRowHandle& row, const TRowHandle& selected);
    // The three exports differ only in caption, need of a row, and test. The test is a plain
    // function pointer, so the lambdas passed in must not capture anything.
    const auto add = [this](const char* caption, bool needsRow, TIsWanted isWanted) {
        const auto run = [this, isWanted](const TCommandTarget& target) {
            TDataEntries offers;
            // Rows are gathered at the click and in list order. If none is marked, "marked" opens
            // the export with no offers.
            for (const TRowHandle& row : target.List->Rows()) {
                if (isWanted(row, target.Row))
                    offers << row->CarsData;
            }
            (new TVehicleExport(fDocumentParts, offers, &fParts.Window))->open();
        };
        // No command has the caption "export", so NewActions makes the submenu itself. All three
        // entries share order 750 and keep the order of the calls below.
        fParts.Commands.Add({
            .Section = DocumentsSection,
            .Pages = pgParking,
            .Places = {{TPlace::ContextMenu, 750, caption, "export"}},
            .NeedsRow = needsRow,
            .Run = run,
        });
    };
    add("selected", true, [](const TRowHandle& row, const TRowHandle& selected) { return row == selected; });
    add("marked", false, [](const TRowHandle& row, const TRowHandle&) { return row->CarsData.HighlightVehicle; });
    add("all", false, [](const TRowHandle&, const TRowHandle&) { return true; });
}

void TDocumentCommands::ShowDAT(const TDataEntry& car)
{
    // Without an address for the form there is no window, only a message that names the path of
    // the server data.
    if (const QString& site = fParts.Servers().DatForm; !site.isEmpty()) {
        auto* valuation = new TDAT(fDocumentParts, fParts.Engine, site, car, &fParts.Window);
        QObject::connect(valuation, &QDialog::finished, &fParts.DM, &TDMMain::ReloadProperties);
        valuation->open();
    } else {
        TGUIUtils::ShowInformation(&fParts.Window,
                                   fParts.Translation().GetMSG(Msg::NoDATAddress, {fParts.DM.Parts.ServerData.Path()}));
        // Here the properties are reloaded at once, in the other branch only when the window has
        // finished.
        fParts.DM.ReloadProperties();
    }
}
