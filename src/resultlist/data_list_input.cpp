// What clicks and keys do in a result list. Any signal may cost the row its place, so its handle is checked after each.

#include "resultlist/data_list.h"
#include "resultlist/list_model.h"
#include "resultlist/list_view.h"

#include <QKeyEvent>
#include <QMetaMethod>
#include <QScrollBar>

namespace {

// Ties a clickable area of a card to the signal it emits. An area without an entry counts as a
// click on the row.
struct TClickAction
{
    TCardArea Area;
    void (TVURDataList::*Signal)(const TRowHandle&);
    /// Whether the click goes on as a click on the row.
    bool OpensRow = false;
};

// Looked up by area, so the order is free, but each area may appear just once, as the first match
// wins.
constexpr TClickAction ClickActions[] = {
    {TCardArea::Telephone, &TVURDataList::OnTelephoneClick, true},
    {TCardArea::Print, &TVURDataList::OnPrintClick, true},
    {TCardArea::Comment, &TVURDataList::OnCommentClick, true},
    {TCardArea::Park, &TVURDataList::OnParkClick},
    {TCardArea::Delete, &TVURDataList::OnRemoveClick},
    {TCardArea::PriceHistory, &TVURDataList::OnPriceHistoryClick},
    {TCardArea::EMailNotify, &TVURDataList::OnEMailNotifyClick},
    {TCardArea::AppNotify, &TVURDataList::OnAppNotifyClick},
    {TCardArea::DirectCall, &TVURDataList::OnDirectCallClick},
    {TCardArea::Active, &TVURDataList::OnActiveClick},
};

} // namespace

// Lets a button without a receiver act as part of the row instead of swallowing the click.
template <class TSignal>
bool TVURDataList::IsHeard(TSignal signal) const
{
    return isSignalConnected(QMetaMethod::fromSignal(signal));
}

void TVURDataList::ConnectInput()
{
    connect(fView.get(), &TListView::Pressed, this, &TVURDataList::Press);
    connect(fView.get(), &TListView::Clicked, this, &TVURDataList::Click);
    connect(fView.get(), &TListView::DoubleClicked, this, &TVURDataList::DoubleClick);
    connect(fView.get(), &TListView::MenuRequested, this, &TVURDataList::OnContextMenu);
    // The switch is read at each key press, so `SetEnableHotKeys` takes effect at once. The answer
    // tells whether the key was used.
    fView->OnKey = [this](const QKeyEvent& key) { return fEnableHotKeys && RunHotKey(key); };

    // Scrolling away from an open offer lets go of it.
    connect(fView->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        const TRowHandle row = SelectedItem();
        if (row && row->IsOpen && ViewMode() != vmVURSearches && !fView->IsWhollyInView(row))
            SetOpen(row, false);
    });
}

void TVURDataList::Press(const TRowHandle& row)
{
    // The open state is flipped before `Select`, whose signals may remove the row. Saved searches
    // are left out here because they open on a double click.
    if (ViewMode() != vmVURSearches)
        SetOpen(row, !row->IsOpen);
    Select(row);
}

void TVURDataList::Click(const TRowHandle& row, TCardArea area)
{
    const auto* action = std::ranges::find(ClickActions, area, &TClickAction::Area);
    if (action != std::end(ClickActions) && IsHeard(action->Signal)) {
        emit(this->*action->Signal)(row);
        // With receivers connected, Telephone emits its own signal and then `OnItemClick`, unless
        // the row has gone meanwhile; Delete emits `OnRemoveClick` alone.
        if (!action->OpensRow || !row)
            return;
    }
    emit OnItemClick(row);
}

void TVURDataList::DoubleClick(const TRowHandle& row, TCardArea area)
{
    // Clicking a button quickly twice must not open the marketplace as well.
    if (IsAmongButtons(area))
        return;
    if (area == TCardArea::Picture && fSetup.DataMode != dmRanked && IsHeard(&TVURDataList::OnDownloadPicture)) {
        emit OnDownloadPicture(row, QString(row->CarsData.PicURL));
        return;
    }
    emit OnShowMarketplaceClick(row);
    if (row && ViewMode() == vmVURSearches)
        SetOpen(row, !row->IsOpen);
}

bool TVURDataList::RunHotKey(const QKeyEvent& key)
{
    if (key.modifiers().testFlag(Qt::ControlModifier) && (key.key() == Qt::Key_Home || key.key() == Qt::Key_End)) {
        // Only scrolls. The selection stays, though an open offer that leaves the view is closed
        // by the scroll bar's handler.
        fView->ScrollIntoView(fModel->VisibleRow(key.key() == Qt::Key_Home ? 0 : fModel->rowCount() - 1));
        return true;
    }
    const TRowHandle row = SelectedItem();
    return row && RunRowKey(key, row);
}

bool TVURDataList::RunRowKey(const QKeyEvent& key, const TRowHandle& row)
{
    const int index = fModel->VisibleIndex(row);
    // Both neighbours are fetched before any signal, since a receiver may delete the row and shift
    // the indexes. With rows A, B and C, deleting B moves on to C, and deleting C moves back to B.
    // A lone row has no neighbour, and `MoveTo` then does nothing.
    const TRowHandle previous = fModel->VisibleRow(index - 1);
    const TRowHandle next = fModel->VisibleRow(index + 1);
    const TRowHandle neighbour = next ? next : previous;

    switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (key.modifiers().testFlag(Qt::ShiftModifier)) {
            emit OnParkClick(row);
            MoveTo(neighbour);
        } else {
            emit OnShowMarketplaceClick(row);
        }
        return true;
    case Qt::Key_Space:
        emit OnTelephoneClick(row);
        return true;
    case Qt::Key_Delete:
        emit OnRemoveClick(row);
        MoveTo(neighbour);
        return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (const TRowHandle target = key.key() == Qt::Key_Up ? previous : next;
            target && ViewMode() != vmVURSearches) {
            // The row being left is closed only if there is a target, so Up on the first row keeps
            // it open. The key counts as used either way.
            SetOpen(row, false);
            MoveTo(target);
        }
        return true;
    default:
        return false;
    }
}

void TVURDataList::MoveTo(const TRowHandle& row)
{
    if (!row)
        return;
    // Scrolling comes first, while the old row is still selected, so the scroll bar's handler
    // checks that one and not the new one. `Select` comes last because it emits.
    fView->ScrollIntoView(row);
    SetOpen(row, true);
    Select(row);
}
