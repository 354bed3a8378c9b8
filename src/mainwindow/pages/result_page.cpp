#include "result_page.h"

#include "mainwindow/pages/pane_layout.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>

namespace {

constexpr int SplitterWidth = 5;

} // namespace

TResultPage::TResultPage(const TWindowParts& parts, TMenuPanel panel, const QString& zoomSection)
    : TListPage(parts, std::move(panel)),
      fSplitter(new QSplitter),
      fListRow(new QHBoxLayout),
      fInfoBar(new QHBoxLayout),
      fCount(new QLabel),
      fBrowser(new TOfferBrowser(parts, Kind()))
{
    fBrowser->setObjectName(zoomSection);
    fSplitter->addWidget(NewListPanel());
    fSplitter->addWidget(fBrowser);
    fSplitter->setHandleWidth(SplitterWidth);
    fSplitter->setChildrenCollapsible(false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->addWidget(fSplitter);

    connect(fSplitter, &QSplitter::splitterMoved, this, [this] {
        fDraggedWidth = fBrowser->width();
        ArrangePane();
    });
    connect(&parts.DM.Parts.Settings, &TPropertiesHandling::Changed, this, [this] {
        ArrangePane();
        ShowListState();
    });
    connect(&parts.Translation(), &TTranslationHandling::LanguageChanged, this, [this] { ShowListState(); });
}

void TResultPage::Open(int button)
{
    TListPage::Open(button);
    ArrangePane();
}

bool TResultPage::IsPaneInUse() const
{
    return ShowsPanes(fParts.Properties(), fParts.Window.width());
}

void TResultPage::AddList(TVURDataList& list)
{
    TListPage::AddList(list);
    connect(&list, &TVURDataList::OnItemClick, this,
            [this](const TRowHandle& row) { fBrowser->RowClicked(row, IsPaneInUse()); });
}

void TResultPage::ShowListState()
{
    TListPage::ShowListState();
    fCount->setText(fParts.Translation().GetMSG(Msg::VehicleCount, {QString::number(ActiveList().Count())}));
}

void TResultPage::resizeEvent(QResizeEvent* event)
{
    TListPage::resizeEvent(event);
    ArrangePane();
}

QWidget& TResultPage::Results() const
{
    return *fSplitter;
}

void TResultPage::AddAboveLists(QLayout* row)
{
    auto* column = static_cast<QBoxLayout*>(fListRow->parent());
    column->insertLayout(column->indexOf(fListRow), row);
}

QWidget* TResultPage::NewListPanel()
{
    fListRow->addWidget(&ListStack(), 1);
    fInfoBar->setContentsMargins(4, 4, 4, 0);
    fInfoBar->setSpacing(24);
    fInfoBar->addWidget(fCount);

    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(&ToolBar());
    layout->addLayout(fListRow, 1);
    layout->addLayout(fInfoBar);
    return panel;
}

void TResultPage::ArrangePane()
{
    fBrowser->setVisible(IsPaneInUse());
    if (!IsPaneInUse()) {
        fDraggedWidth.reset();
        return;
    }
    const int paneWidth = PaneWidth(fParts.Window.width(), fParts.Window.logicalDpiX(), fDraggedWidth,
                                    ActiveList().ViewMode() == vmVUR, fParts.Properties().EnableSmallScreenMode);
    fSplitter->setSizes({width() - SplitterWidth - paneWidth, paneWidth});
}
