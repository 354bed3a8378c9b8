#pragma once

#include "mainwindow/browser/offer_browser.h"
#include "mainwindow/pages/list_page.h"

class QHBoxLayout;
class QLabel;
class QSplitter;

/// What all pages of offers are: toolbar, lists and row count, and beside them the pane that shows the clicked offer
/// while the window is wide enough. Its layout is a column that holds only `Results`.
class TResultPage : public TListPage
{
    Q_OBJECT

public:
    /// `zoomSection` is where component.dat keeps the pane's zoom; without one it is not kept.
    TResultPage(const TWindowParts& parts, TMenuPanel panel, const QString& zoomSection = {});

    void Open(int button) override;
    TDUVUzozivr* Pane() const override { return &fBrowser->Pane(); }

    TOfferBrowser& Browser() const { return *fBrowser; }
    /// Whether the pane is shown, and so in use. A hidden one is given no offer to load.
    bool IsPaneInUse() const;

protected:
    void AddList(TVURDataList& list) override;
    void ShowListState() override;
    void resizeEvent(QResizeEvent* event) override;

    QWidget& Results() const;
    /// The row that holds the lists, and the one below it that begins with their count.
    QHBoxLayout& ListRow() const { return *fListRow; }
    QHBoxLayout& InfoBar() const { return *fInfoBar; }
    /// Puts a row between the toolbar and the lists.
    void AddAboveLists(QLayout* row);

private:
    QWidget* NewListPanel();
    void ArrangePane();

    QSplitter* const fSplitter;
    QHBoxLayout* const fListRow;
    QHBoxLayout* const fInfoBar;
    QLabel* const fCount;
    TOfferBrowser* const fBrowser;
    std::optional<int> fDraggedWidth;
};
