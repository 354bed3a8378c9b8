#include "browser_panel.h"

#include "mainwindow/browser/sites.h"
#include "mainwindow/window_parts.h"
#include "ui/icons.h"
#include "ui/vur_combo_box.h"

#include <QProgressBar>
#include <QToolBar>

namespace {

constexpr int ProgressHeight = 5;

} // namespace

TBrowserPanel::TBrowserPanel(const TWindowParts& parts)
    : fParts(parts),
      fPane(new TDUVUzozivr(parts.Engine,
                            {.EnableAdBlock = true, .SyntaxErrorSite = SiteDomain(parts.Servers(), mpMobile)})),
      fZoom(new TVURComboBox),
      fProgress(new QProgressBar)
{
    fProgress->setRange(0, 0);
    fProgress->setTextVisible(false);
    fProgress->setFixedHeight(ProgressHeight);
    // So that the page is not laid out anew whenever the bar comes or goes.
    QSizePolicy policy = fProgress->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    fProgress->setSizePolicy(policy);

    auto* frame = new QFrame;
    frame->setFrameShape(QFrame::StyledPanel);
    auto* inside = new QVBoxLayout(frame);
    inside->setContentsMargins({});
    inside->addWidget(fPane);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(NewToolBar());
    layout->addWidget(frame, 1);
    layout->addWidget(fProgress);

    connect(fPane, &TDUVUzozivr::OnLoadStart, this, &TBrowserPanel::ShowLoading);
    connect(fPane, &TDUVUzozivr::OnLoadEnd, this, &TBrowserPanel::ShowLoading);
    connect(fPane, &TDUVUzozivr::OnLoadError, this, &TBrowserPanel::ShowLoading);
    ShowLoading();
}

void TBrowserPanel::SetZoomLevel(int level)
{
    fPane->SetZoomLevel(level);
    fZoom->setCurrentIndex(fPane->ZoomLevel());
}

QToolBar* TBrowserPanel::NewToolBar()
{
    const TFormTexts texts = fParts.Texts();
    auto* bar = new QToolBar;
    bar->setIconSize({16, 16});
    bar->setMinimumHeight(ToolBarHeight);
    fBack = texts.BindText("back", bar->addAction(Icon("arrow-left"), {}, fPane, &TDUVUzozivr::GoBack));
    fForward = texts.BindText("forward", bar->addAction(Icon("arrow-right"), {}, fPane, &TDUVUzozivr::GoForward));
    texts.BindText("refresh", bar->addAction(Icon("arrow-clockwise"), {}, fPane, [this] { fPane->Reload(true); }));
    bar->addSeparator();

    fZoom->addItems(TDUVUzozivr::ZoomLevels());
    fZoom->setCurrentIndex(fPane->ZoomLevel());
    connect(fZoom, &QComboBox::activated, this, &TBrowserPanel::SetZoomLevel);
    bar->addWidget(texts.BindToolTip("zoom", fZoom));
    return bar;
}

void TBrowserPanel::ShowLoading()
{
    fProgress->setVisible(fPane->IsLoading());
    fBack->setEnabled(fPane->CanGoBack());
    fForward->setEnabled(fPane->CanGoForward());
}
