#include "list_view.h"

#include "resultlist/list_header.h"
#include "resultlist/list_model.h"
#include "resultlist/paint/data_painter.h"
#include "ui/gui_utils.h"

#include <QAbstractItemDelegate>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QToolTip>

namespace {

/// A turn of the wheel is three steps, which should make about one card.
constexpr int CardScrollStep = 34;

} // namespace

class TListView::TDelegate final : public QAbstractItemDelegate
{
public:
    explicit TDelegate(TListView& view) : QAbstractItemDelegate(&view), fView(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const TListModel& model = fView.fModel;
        const TRowHandle row = model.VisibleRow(index.row());
        const TRowLook look = {.Focused = row == fView.fSelected, .IsOdd = model.NodeIndex(row) % 2 == 1};
        if (index.column() == model.CardColumn())
            fView.fPainter.PaintCard(*painter, option.rect, *row, look);
        else
            fView.fPainter.PaintCell(*painter, option.rect, *row, look, model.Columns()[index.column()]);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        const TListModel& model = fView.fModel;
        if (index.column() == model.CardColumn())
            return {};
        return {fView.fPainter.CellWidth(*model.VisibleRow(index.row()), model.Columns()[index.column()]),
                TableRowHeight};
    }

private:
    TListView& fView;
};

TListView::TListView(const TListSetup& setup, TListModel& model, TDataPainter& painter, QWidget* parent)
    : QTableView(parent),
      fSetup(setup),
      fModel(model),
      fPainter(painter),
      fHeader(new TListHeader(model.Columns(), this))
{
    setHorizontalHeader(fHeader);
    setModel(&model);
    setItemDelegate(new TDelegate(*this));
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);

    setFrameShape(NoFrame);
    setShowGrid(false);
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setTabKeyNavigation(false);
    setAutoScroll(false);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollMode(ScrollPerPixel);
    setMouseTracking(true);
    // A dealer who scrolls away from the top wants to stay where he went.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!fIsHolding)
            fReturnsToTop = false;
    });
}

void TListView::SetViewMode(TViewMode mode)
{
    fViewMode = mode;
    fHeader->ShowTable(mode == vmVURTable);
    verticalHeader()->setDefaultSectionSize(RowHeight());
    setVerticalScrollBarPolicy(mode == vmVUR ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(mode == vmVURTable ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    setColumnWidth(fModel.CardColumn(), viewport()->width());
    doItemsLayout();
}

int TListView::RowHeight() const
{
    constexpr int Heights[] = {ClosedSearchHeight, CardHeight, TableRowHeight};
    return Heights[fViewMode];
}

void TListView::FitHeight(const TRowHandle& row)
{
    if (const int index = fModel.VisibleIndex(row); index >= 0 && fViewMode == vmVURSearches)
        setRowHeight(index, row->IsOpen ? OpenSearchHeight : ClosedSearchHeight);
}

TRowHandle TListView::Selected() const
{
    return fModel.VisibleRow(fModel.VisibleIndex(fSelected));
}

void TListView::SetSelected(const TRowHandle& row)
{
    viewport()->update(RowRect(fSelected));
    fSelected = row;
    viewport()->update(RowRect(fSelected));
}

void TListView::ScrollIntoView(const TRowHandle& row)
{
    // The scroll bar has to know of rows that have only just arrived.
    updateGeometries();
    verticalScrollBar()->setValue(ValueShowing(row, verticalScrollBar()->value()));
}

bool TListView::IsWhollyInView(const TRowHandle& row) const
{
    return viewport()->rect().contains(RowRect(row));
}

// Offers arrive only in the views whose rows are all of one height, where a row's place is a product. Asking the
// header would make it walk all rows after each change.
void TListView::HoldRowsWhile(const std::function<void()>& add)
{
    QScrollBar& bar = *verticalScrollBar();
    const int height = RowHeight();
    const bool isAimedAt = fViewMode != vmVURSearches && isVisible() && viewport()->underMouse();
    const TRowHandle first = isAimedAt ? fModel.VisibleRow(bar.value() / height) : TRowHandle();
    if (!first) {
        add();
        return;
    }
    const int hidden = bar.value() - fModel.VisibleIndex(first) * height;
    fReturnsToTop = fReturnsToTop || bar.value() == 0;
    add();
    if (const int index = fModel.VisibleIndex(first); index >= 0) {
        const int value = index * height + hidden;
        // A short list gets room below its rows, or it could not hold them.
        fRoomBelow = std::max(0, value - (fModel.rowCount() * height - viewport()->height()));
        if (value > bar.maximum())
            updateGeometries();
        const QScopedValueRollback holding(fIsHolding, true);
        bar.setValue(value);
    }
}

void TListView::mousePressEvent(QMouseEvent* event)
{
    fPressed = HitAt(event->position().toPoint());
    fIsClicking = event->button() == Qt::LeftButton;
    if (fPressed.Row)
        emit Pressed(TRowHandle(fPressed.Row));
}

// Rows arrive between press and release, and a click must never go to the row that slid under the pointer.
void TListView::mouseReleaseEvent(QMouseEvent* event)
{
    const THit hit = HitAt(event->position().toPoint());
    if (std::exchange(fIsClicking, false) && hit.Row && hit.Row == fPressed.Row)
        emit Clicked(hit.Row, hit.Area == fPressed.Area ? hit.Area : TCardArea::None);
}

void TListView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const THit hit = HitAt(event->position().toPoint());
    fIsClicking = false;
    if (event->button() == Qt::LeftButton && hit.Row && hit.Row == fPressed.Row)
        emit DoubleClicked(hit.Row, hit.Area);
}

void TListView::mouseMoveEvent(QMouseEvent* event)
{
    const TCardArea area = HitAt(event->position().toPoint()).Area;
    const bool isActive = area != TCardArea::None && area != TCardArea::ButtonCorner;
    viewport()->setCursor(isActive ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void TListView::contextMenuEvent(QContextMenuEvent* event)
{
    const bool isBelowRows = event->reason() == QContextMenuEvent::Mouse && !fPressed.Row;
    emit MenuRequested(isBelowRows ? TRowHandle() : Selected(), event->globalPos());
}

void TListView::keyPressEvent(QKeyEvent* event)
{
    event->setAccepted(OnKey(*event));
}

void TListView::resizeEvent(QResizeEvent* event)
{
    setColumnWidth(fModel.CardColumn(), viewport()->width());
    QTableView::resizeEvent(event);
}

// A view hidden under the pointer hears of no Leave, and would keep the room below its rows until the dealer came back
// and left it again.
void TListView::hideEvent(QHideEvent* event)
{
    LetGo();
    QTableView::hideEvent(event);
}

void TListView::paintEvent(QPaintEvent* event)
{
    fPainter.Prepare(palette());
    QTableView::paintEvent(event);
}

void TListView::updateGeometries()
{
    QScrollBar& bar = *verticalScrollBar();
    const int value = bar.value();
    // The held rows keep the room below them that they needed, and no more: rows that go or a taller view take it back.
    const int leastMaximum = fRoomBelow > 0 ? verticalHeader()->length() - viewport()->height() + fRoomBelow : 0;
    const bool staysPut = leastMaximum > 0 && value <= leastMaximum;
    {
        // Qt narrows the range to the rows first, which would move held rows for a moment.
        const QSignalBlocker quiet(staysPut ? &bar : nullptr);
        const QScopedValueRollback holding(fIsHolding, fIsHolding || leastMaximum > 0);
        QTableView::updateGeometries();
        bar.setMaximum(std::max(bar.maximum(), leastMaximum));
        if (staysPut) {
            bar.setValue(value);
            verticalHeader()->setOffset(value);
        } else if (leastMaximum > 0) {
            bar.setValue(leastMaximum);
        }
    }
    bar.setSingleStep(std::min(RowHeight(), CardScrollStep));
}

bool TListView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Leave)
        LetGo();
    if (event->type() != QEvent::ToolTip)
        return QTableView::viewportEvent(event);

    // An empty tip hides the one shown. Names come from the feed, so they are never read as markup.
    const auto& help = static_cast<const QHelpEvent&>(*event);
    QToolTip::showText(help.globalPos(), TGUIUtils::PlainToolTip(ToolTipAt(help.pos())), viewport());
    return true;
}

TListView::THit TListView::HitAt(const QPoint& position) const
{
    const TRowHandle row = fModel.VisibleRow(rowAt(position.y()));
    if (!row || !viewport()->rect().contains(position))
        return {};
    if (fViewMode == vmVURTable)
        return {row, TCardArea::Title};
    const QRect rect = RowRect(row);
    return {row, TCardGeometry(fSetup, *row, rect.size()).AreaAt(position - rect.topLeft())};
}

QString TListView::ToolTipAt(const QPoint& position)
{
    const QModelIndex index = indexAt(position);
    const THit hit = HitAt(position);
    if (!hit.Row || !index.isValid())
        return {};
    if (index.column() == fModel.CardColumn())
        return fPainter.ToolTip(RowRect(hit.Row), *hit.Row, nullptr, position, hit.Area);
    return fPainter.ToolTip(visualRect(index), *hit.Row, &fModel.Columns()[index.column()], position, hit.Area);
}

QRect TListView::RowRect(const TRowHandle& row) const
{
    const int index = fModel.VisibleIndex(row);
    return index < 0 ? QRect() : QRect(0, rowViewportPosition(index), viewport()->width(), rowHeight(index));
}

int TListView::ValueShowing(const TRowHandle& row, int value) const
{
    const int index = fModel.VisibleIndex(row);
    if (index < 0)
        return value;
    const int top = rowViewportPosition(index) + verticalScrollBar()->value() - value;
    const int below = std::max(0, top + rowHeight(index) - viewport()->height());
    return value + std::min(top, below);
}

// Had the pointer not been there, the new rows would have pushed the open one down as far as the bottom.
void TListView::LetGo()
{
    if (std::exchange(fReturnsToTop, false)) {
        const TRowHandle open = Selected();
        verticalScrollBar()->setValue(open && open->IsOpen ? ValueShowing(open, 0) : 0);
    }
    if (std::exchange(fRoomBelow, 0) > 0)
        updateGeometries();
}
