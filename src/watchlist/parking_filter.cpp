/*
 * Offers the saved searches of a category as a filter and tests parked offers against the choice.
 * PrepareFilterBox fills the box and remembers it; DoViewOnParkingplace then reads the choice for
 * the offer's own category, which need not be the one on display. The box keeps one ID per
 * category, so switching categories loses no choice.
 */
#include "parking_filter.h"

#include "ui/translation.h"

TVURFilterBox::TVURFilterBox(QWidget* parent) : TVURComboBox(parent)
{
    fActiveIDs.fill(AllSearches);
    // activated fires only on a choice by the user, so refilling the box in SetFilterItems emits
    // no OnFilterChange.
    connect(this, &QComboBox::activated, this, &TVURFilterBox::DoFilterChange);
}

void TVURFilterBox::SetFilterItems(TSearchEntryType dataType, const QList<TVURFilterEntry>& items)
{
    fDataType = dataType;
    clear();
    for (const TVURFilterEntry& item : items)
        addItem(item.Text, item.SEID);

    // findData gives -1 when the remembered search is no longer listed. The memory is then reset
    // along with the display, as the filter works from the remembered ID.
    const int remembered = findData(fActiveIDs[dataType]);
    if (remembered < 0)
        fActiveIDs[dataType] = AllSearches;
    setCurrentIndex(std::max(remembered, 0));
}

std::optional<TVURFilterEntry> TVURFilterBox::FilterItem(int index) const
{
    if (index < 0 || index >= count())
        return std::nullopt;
    return TVURFilterEntry{itemData(index).toInt(), itemText(index)};
}

void TVURFilterBox::wheelEvent(QWheelEvent* event)
{
    // Accepted but not passed to the base class, so the wheel neither changes the choice nor
    // scrolls a parent.
    event->accept();
}

void TVURFilterBox::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void TVURFilterBox::DoFilterChange()
{
    fActiveIDs[fDataType] = FilterItem(currentIndex()).value_or(TVURFilterEntry()).SEID;
    emit OnFilterChange(fDataType);
}

void TParkingFilterHandling::PrepareFilterBox(TVURFilterBox& box, TSearchEntryType type)
{
    // The entry for all searches must stay first, since the box falls back to index 0. When the
    // searches can't be read, it is the only entry.
    QList<TVURFilterEntry> items = {{AllSearches, fTranslation.GetMSG(Msg::AllSearchesEntry)}};
    for (const TSearchEntry& search : fDB.Searches.GetSearchEntries(type, false).ValueOr({}))
        items.append({search.ID, GetFilterText(search)});
    box.SetFilterItems(type, items);
    fBox = &box;
}

bool TParkingFilterHandling::DoViewOnParkingplace(const TDataEntry& offer) const
{
    if (!IsVehicleCategory(offer.Type))
        return false;
    // The guarded pointer turns null when the box is destroyed, after which all vehicle offers are
    // shown again.
    const int chosen = fBox ? fBox->SelectedID(offer.Type) : AllSearches;
    // Bikes have a wider rule: the choice 0 shows all of them, and a bike with SEID 0 appears
    // under any choice. With 7 chosen, a bike with SEID 0 is shown and one with SEID 3 is not; for
    // other categories only SEID 7 matches.
    return chosen == AllSearches || chosen == offer.SEID || (offer.Type == seBike && (chosen == 0 || offer.SEID == 0));
}

QString TParkingFilterHandling::GetFilterText(const TSearchEntry& search)
{
    return QString(search.CarLabel + u' ' + search.Model).trimmed() + u' ' + search.GetName();
}
