#include "saved_searches.h"

#include "feed/data_handling.h"

#include <algorithm>

namespace {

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

TSavedSearches::TSavedSearches(TDBHandling& db, const TMainLists& lists, TDataHandlingAll& feed)
    : fDB(db), fLists(lists), fFeed(feed)
{
}

bool TSavedSearches::Store(TSearchEntryType type, const std::function<TStatus(TSearchStore&)>& change)
{
    const TStatus status = fDB.Transaction([&] { return change(fDB.Searches); });
    if (!status) {
        emit StoreFailed(status.Error().Message);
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
    if (!searches)
        return searches.Error();
    std::ranges::reverse(*searches);
    fLists.Masks(type).Clear();
    fLists.Masks(type).AddSearchEntries(*searches);
    return {};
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
