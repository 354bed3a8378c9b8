/*
 * Loads the saved car searches when the dialog is built and offers them for selection, or shows
 * the failure at once. The chosen ones go with the path picked for them to Export, which writes
 * the file and then shows how it went.
 */
#include "search_export.h"

#include "base/clock.h"
#include "db/db_handling.h"
#include "masks/mask_utils.h"

namespace {

/// How long the page that speaks of saving stays up.
constexpr auto ProgressTime = 3500ms;

} // namespace

TSearchExport::TSearchExport(QWidget* parent, const TMaskServices& services)
    : TTransferDialog(parent, services, TranslateForm(services.Translation, "frmsearchexport"))
{
    const TResult<TSearchEntries> searches = services.DBHandling.Searches.GetSearchEntries(sePKW, false);
    if (searches)
        ShowSelection(*searches, [this](const TSearchEntries& chosen) {
            // bind_front keeps its own copy of the chosen searches, so the callback does not
            // depend on the reference.
            AskForFile(this, FileRequest("vd"), std::bind_front(&TSearchExport::Export, this, chosen));
        });
    else
        ShowOutcome(services.Translation.GetMSG(Msg::SearchExportFailed, {services.DatabaseFailure(searches.Error())}),
                    false);
}

void TSearchExport::Export(const TSearchEntries& searches, const QString& path)
{
    if (const TStatus status =
            TMaskUtils::ExportSearchmasks(searches, path, fServices.Clock.Now(), fServices.DealersFiles);
        !status) {
        ShowFailure(Msg::SearchExportFailed, status.Error());
        return;
    }
    ShowProgress(fTexts.Text("saving"));
    // The file is already written here; the outcome just waits until the progress page has been up
    // for 3.5 seconds.
    fServices.Clock.After(ProgressTime, this,
                          [this] { ShowOutcome(fServices.Translation.GetMSG(Msg::SearchesExported), true); });
}
