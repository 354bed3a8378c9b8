/*
 * Moves lists between memory and storage. Live lists are files, read and written by one worker, so
 * a load and a save never overlap; watch lists come from the database through the maintenance
 * object. Reading happens off the UI thread, but lists are filled and copied on it. A live list is
 * saved only after its restore has ended, which fIsRestored records.
 */
#include "saved_lists.h"

#include "alerts/log.h"
#include "alerts/storage/db_maintenance.h"
#include "alerts/storage/offer_pictures.h"
#include "db/file_cache.h"

#include <QFile>

namespace {

constexpr int TableView = 1;
/// How soon a watch list that could not be read is read again.
constexpr auto ReadAgainDelay = 1s;
/// The pictures of a longer list would keep the dealer waiting at the exit.
constexpr qsizetype MostRowsWithPictures = 2000;

// Called while the list files are written, on the worker's thread, hence the plain cache pointer
// and no access to the lists.
void VehiclesOnSaveItem(TVURFileCache* cache, const TDataEntry& offer)
{
    if (offer.HasPicture())
        cache->AddToCache(PictureCacheName(offer.IntID), offer.Picture, TCacheType::OneDay);
}

} // namespace

TSavedLists::TSavedLists(const TRunParts& parts, const TMainLists& lists, TDBMaintenance& maintenance,
                         TVURFileCache& cache, TOfferPictures& pictures)
    : fParts(parts), fLists(lists), fMaintenance(maintenance), fCache(cache), fPictures(pictures)
{
}

void TSavedLists::RestoreVehicles(TSearchEntryType type, QObject* context, TDone done)
{
    using TLoaded = std::optional<TResult<TRestoredList>>;
    // FinishSave comes first, so that the test for the file and the load see what it leaves
    // behind. A missing file gives nullopt, which is not an error: the list stays as it is.
    const auto load = [type, path = FileOf(type)](const std::stop_token&) {
        FinishSave({path}, type);
        return QFile::exists(path) ? TLoaded(LoadListFromFile(path, type)) : std::nullopt;
    };
    fWorker.Run(context, load, [this, type, done = std::move(done)](const TLoaded& loaded) {
        if (!IsOpen())
            return;
        // Set even if the load failed or there was no file, as otherwise this category would not
        // be saved for the rest of the run.
        fIsRestored[type] = true;
        // An unreadable file counts as an empty list here: the list is cleared, and the file is
        // deleted unless auto-save is on. The error still reaches the caller below.
        if (loaded)
            Adopt(type, loaded->ValueOr({}));
        done(loaded && !*loaded ? TStatus(loaded->Error()) : TStatus());
    });
}

void TSavedLists::Adopt(TSearchEntryType type, const TRestoredList& restored)
{
    if (restored.LostRows > 0)
        qCWarning(LogAlerts) << restored.LostRows << "damaged rows in" << FileOf(type);

    TVURDataList& list = fLists.Cars(type);
    list.Clear();
    list.AddDataEntries(restored.Offers);
    list.SetViewMode(fParts.Properties().CarsDefaultView == TableView ? vmVURTable : vmVUR);
    fPictures.ReloadParkingImages(list);
    // Deleted only after the rows are in the list.
    if (!fParts.Properties().AutoSaveVehicleLists)
        QFile::remove(FileOf(type));
}

// The caller hears of the first attempt only, even if it failed. The repeats run with this object
// as context and an empty callback, so they go on after the caller has gone and end with DoClose.
void TSavedLists::RestoreParking(TSearchEntryType type, QObject* context, TDone done)
{
    fMaintenance.GetParkingEntries(
        type, context, [this, type, done = std::move(done)](const TResult<TDataEntries>& offers) {
            if (!IsOpen())
                return;
            if (offers) {
                TVURDataList& list = fLists.Parking(type);
                // Emptied first, or rows already listed would appear twice.
                list.Clear();
                list.AddDataEntries(*offers);
                fPictures.ReloadParkingImages(list);
            } else {
                // Most likely another program holds the file for a while.
                fParts.Clock.After(ReadAgainDelay, this,
                                   [this, type] { RestoreParking(type, this, [](const TStatus&) {}); });
            }
            done(offers ? TStatus() : offers.Error());
        });
}

void TSavedLists::SaveVehicles(bool autoSave, QObject* context, TDone done)
{
    QList<TListFile> files;
    for (const TSearchEntryType type : VehicleCategories) {
        // A list still waiting for its file looks empty, and saving it would overwrite the stored
        // rows. The snapshot is taken here because the worker must not read a list that the UI
        // thread changes.
        if (fIsRestored[type] && fLists.IsAttached())
            files.append({FileOf(type), fLists.Cars(type).Snapshot()});
    }
    const TOnSaveItem keepPicture = autoSave ? TOnSaveItem() : std::bind_front(VehiclesOnSaveItem, &fCache);
    fWorker.Run(
        context,
        [files, keepPicture](const std::stop_token&) {
            return SaveListFiles(files, keepPicture, MostRowsWithPictures);
        },
        std::move(done));
}

QString TSavedLists::FileOf(TSearchEntryType type) const
{
    // Category number 2, for example, gives 2.dat in the vehicles folder.
    return QString("%1/%2.dat").arg(fParts.Folders.GetVURVehiclesDir()).arg(CategoryNumber(type));
}
