#pragma once

#include "resultlist/paint/card_geometry.h"

#include <QTableView>

class TDataPainter;
class TListHeader;
class TListModel;

/// Shows a list's rows and says which part of which row the pointer hit; the list decides what follows. Lives on the
/// UI thread.
///
/// The selection is a handle rather than Qt's current index, which would wander to a neighbour when its row goes.
class TListView final : public QTableView
{
    Q_OBJECT

public:
    TListView(const TListSetup& setup, TListModel& model, TDataPainter& painter, QWidget* parent);

    TListHeader& Header() const { return *fHeader; }

    TViewMode ViewMode() const { return fViewMode; }
    void SetViewMode(TViewMode mode);
    /// The height of a closed row.
    int RowHeight() const;
    /// Gives a saved search the height that goes with being open or closed.
    void FitHeight(const TRowHandle& row);

    TRowHandle Selected() const;
    void SetSelected(const TRowHandle& row);
    void ScrollIntoView(const TRowHandle& row);
    bool IsWhollyInView(const TRowHandle& row) const;
    /// Runs `add`, and while the pointer is over the rows keeps those in view where they were, so that the dealer
    /// never hits a row that slid under the pointer. A view that stood at the top goes back there when the pointer
    /// leaves or the view is hidden.
    void HoldRowsWhile(const std::function<void()>& add);

    /// Gets every key, and answers whether it was a hot key.
    std::function<bool(const QKeyEvent&)> OnKey;

signals:
    void Pressed(const TRowHandle& row);
    void Clicked(const TRowHandle& row, TCardArea area);
    void DoubleClicked(const TRowHandle& row, TCardArea area);
    void MenuRequested(const TRowHandle& row, const QPoint& globalPosition);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void updateGeometries() override;
    bool viewportEvent(QEvent* event) override;

private:
    class TDelegate;

    struct THit
    {
        TRowHandle Row;
        TCardArea Area = TCardArea::None;
    };

    THit HitAt(const QPoint& position) const;
    QString ToolTipAt(const QPoint& position);
    QRect RowRect(const TRowHandle& row) const;
    /// The scroll bar's value that shows `row` wholly, moving as little as possible from `value`.
    int ValueShowing(const TRowHandle& row, int value) const;
    /// Once the pointer has left, or the view is hidden, the rows need no holding.
    void LetGo();

    const TListSetup fSetup;
    TListModel& fModel;
    TDataPainter& fPainter;
    TListHeader* const fHeader;
    TViewMode fViewMode = vmVUR;
    TRowHandle fSelected;
    THit fPressed;
    bool fIsClicking = false;
    bool fReturnsToTop = false;
    bool fIsHolding = false;
    /// The room below the last row that the held rows need, beyond what the rows themselves give.
    int fRoomBelow = 0;
};
