#include "saved_searches.h"

#include "feed/data_handling.h"

#include <algorithm>
#include <functional>

namespace {

/// How often searches that could not be read are tried again. Each try costs the window no wait.
constexpr auto ReadAgainInterval = 1s;

bool IsAnyOf(const TPerCategory<bool>& flags)
{
    return std::ranges::find(flags, true) != flags.end();
}

struct TSwitchInfo
{
    bool TSearchEntry::*Flag;
    TWriteResult (TSearchStore::*Store)(TSearchEntryType, int, bool);
};

const TSwitchInfo& InfoOf(TSearchSwitch which)
{
    static constexpr std::array<TSwitchInfo, 4> switches = {{
        {&TSearchEntry::IsActive, &TSearchStore::SetSearchEntryStatus},
        {&TSearchEntry::DoDirectCall, &TSearchStore::SetDirectCalLStatus},
        {&TSearchEntry::DoEmailNotify, &TSearchStore::SetEMailNotifyStatus},
        {&TSearchEntry::DoAppNotify, &TSearchStore::SetAppNotifyStatus},
    }};
    return switches[static_cast<size_t>(which)];
}

} // namespace

TSavedSearches::TSavedSearches(TDBHandling& db, const TMainLists& lists, TDataHandlingAll& feed, IClock& clock)
    : fDB(db), fLists(lists), fFeed(feed), fReadAgain(clock, [this] { ReadAgain(); })
{
}

bool TSavedSearches::Store(TSearchEntryType type, const std::function<TStatus(TSearchStore&)>& change)
{
    const TStatus status = fDB.Transaction([&] { return change(fDB.Searches); });
    if (!status) {
        emit StoreFailed(status.Error());
        return false;
    }
    Stored(type);
    return true;
}

void TSavedSearches::Stored(TSearchEntryType type)
{
    fFeed.UpdateSearchEntries(type == sePKW ? smPKW : smOther);
    emit Changed(type);
}

TStatus TSavedSearches::Reload(TSearchEntryType type)
{
    TResult<TSearchEntries> searches = fDB.Searches.GetSearchEntries(type, false);
    NoteRead(fListUnread, type, searches ? TStatus() : searches.Error());
    if (!searches)
        return searches.Error();
    // A feed that starts while the file cannot be read polls for these.
    TSearchEntries active = *searches;
    active.removeIf([](const TSearchEntry& search) { return !search.IsActive; });
    fLastActive[type] = std::move(active);
    std::ranges::reverse(*searches);
    fLists.Masks(type).Clear();
    fLists.Masks(type).AddSearchEntries(*searches);
    return {};
}

std::optional<TSearchEntries> TSavedSearches::ActiveSearches(TSearchEntryType type)
{
    TResult<TSearchEntries> searches = fDB.Searches.GetSearchEntries(type, true);
    NoteRead(fFeedUnread, type, searches ? TStatus() : searches.Error());
    // Until they can be read again, those of last time hold, as a feed that starts anew meanwhile needs them.
    if (searches)
        fLastActive[type] = std::move(*searches);
    return fLastActive[type];
}

void TSavedSearches::DoClose()
{
    fIsClosed = true;
    fReadAgain.Stop();
}

void TSavedSearches::NoteRead(TPerCategory<bool>& unread, TSearchEntryType type, const TStatus& read)
{
    unread[type] = !read;
    if (!IsAnyOf(fListUnread) && !IsAnyOf(fFeedUnread))
        fIsFailureSaid = false;
    if (read || fIsClosed)
        return;
    // The window's connection waits for a lock once, and while it lasts these reads wait only briefly.
    if (!fDB.DB.IsBusy() && !std::exchange(fIsFailureSaid, true))
        emit ReadFailed(read.Error());
    if (!fReadAgain.IsActive())
        fReadAgain.Start(ReadAgainInterval);
}

void TSavedSearches::ReadAgain()
{
    for (const TSearchEntryType type : VehicleCategories) {
        if (!fListUnread[type])
            continue;
        // The other reads of the round would only meet the same lock, each after its own brief wait.
        if (const TStatus read = Reload(type); !read && fDB.DB.IsBusy())
            return;
        else if (read)
            emit Changed(type);
    }
    // The feed asks for the searches of its jobs by itself.
    if (fFeedUnread[sePKW])
        fFeed.UpdateSearchEntries(smPKW);
    if (std::ranges::any_of(fFeedUnread.begin() + 1, fFeedUnread.end(), std::identity()))
        fFeed.UpdateSearchEntries(smOther);
    if (!IsAnyOf(fListUnread) && !IsAnyOf(fFeedUnread))
        fReadAgain.Stop();
}

void TSavedSearches::Toggle(const TRowHandle& row, TSearchSwitch which)
{
    if (row)
        SetSwitch({row}, which, !(row->SearchesData.*InfoOf(which).Flag));
}

void TSavedSearches::SetSwitch(const TRowHandles& rows, TSearchSwitch which, bool isOn)
{
    const TSwitchInfo& info = InfoOf(which);
    TRowHandles differing = rows;
    differing.removeIf([&](const TRowHandle& row) { return !row || row->SearchesData.*info.Flag == isOn; });

    const bool isStored = StoreEach(differing, [&](const TSearchEntry& search) {
        const TWriteResult written = (fDB.Searches.*info.Store)(search.Type, search.ID, isOn);
        return written || written.Failed() ? written.Status() : TError{search.GetName()};
    });
    for (const TRowHandle& row : differing) {
        if (isStored && row)
            row->DataList->UpdateSearch(row, [&](TSearchEntry& search) { search.*info.Flag = isOn; });
    }
}

void TSavedSearches::SetSwitchOfAll(TSearchEntryType type, TSearchSwitch which, bool isOn)
{
    const TRowHandles rows = fLists.Masks(type).Rows();
    const bool TSearchEntry::*flag = InfoOf(which).Flag;
    if (std::ranges::all_of(rows, [&](const TRowHandle& row) { return row->SearchesData.*flag == isOn; }))
        Stored(type);
    else
        SetSwitch(rows, which, isOn);
}

void TSavedSearches::Remove(const TRowHandles& rows)
{
    TRowHandles present = rows;
    present.removeIf(std::logical_not());
    if (present.isEmpty())
        return;

    TVURDataList* list = present.front()->DataList;
    if (StoreEach(present,
                  [this](const TSearchEntry& search) { return fDB.Searches.RemoveSearchEntry(search).Status(); }))
        list->DeleteNodes(present);
}

bool TSavedSearches::StoreEach(const TRowHandles& rows, const std::function<TStatus(const TSearchEntry&)>& change)
{
    return rows.isEmpty() || Store(rows.front()->SearchesData.Type, [&](TSearchStore&) {
               for (const TRowHandle& row : rows) {
                   if (TStatus status = change(row->SearchesData); !status)
                       return status;
               }
               return TStatus();
           });
}
