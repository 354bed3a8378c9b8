#include "main_window.h"

#include "mainwindow/browser/offer_browser.h"
#include "mainwindow/features.h"
#include "mainwindow/frame/status_bar.h"
#include "mainwindow/life/component_handling.h"
#include "ui/browser/browser_engine.h"
#include "ui/browser/browser_pane.h"

#include <QScreen>

namespace {

constexpr QSize MinimumSize(1000, 700);
/// A screen that is no larger in either direction is filled.
constexpr QSize SmallScreen(1280, 1000);
constexpr double ShareOfScreen = 0.85;
constexpr int Margin = 5;

} // namespace

TMain::TMain(TDMMain& dm, TBrowserEngine& engine, const TDBSearchesHandling& valueLists)
    : fParts{*this, dm, engine, valueLists, fMenu, fCommands, fDetails, fLinks, fStartUp, fShutdown},
      fLists(*this, dm.Parts),
      fStartUp(fParts),
      fShutdown(fParts),
      fDetails(fParts),
      fLinks(fParts),
      fMenu(dm.Parts.Translation),
      fTopBar(fParts),
      fTray(fParts)
{
    setWindowTitle(fParts.Translation().Branding().LongName);
    Arrange();
    dm.AttachWindow(fLists);

    connect(&fMenu, &TCategoryMenu::Opened, this, &TMain::ShowPage);
    connect(&fTray, &TTray::HideOrShowRequested, this, &TMain::HideOrShowForm);
    connect(&fTray, &TTray::WindowRequested, this, &TMain::BringToFront);
    connect(&dm.Notifications, &TNotifications::ShowCarRequested, this, &TMain::BringToFront);
    connect(&dm.Notifications, &TNotifications::ShowParkingRequested, this, &TMain::BringToFront);
    connect(&dm.Parts.Settings, &TPropertiesHandling::Changed, this, &TMain::ApplyProperties);
    connect(&fStartUp, &TStartUp::LockChanged, this, [this](bool isLocked) {
        fMenu.setDisabled(isLocked);
        fTopBar.setDisabled(isLocked);
    });
    connect(&fShutdown, &TShutdown::Finished, this, &TMain::Ended);
    fShutdown.AddStep(TShutdown::CloseWindow, [this] {
        fStartUp.Abort();
        fTray.Hide();
        TComponentHandling(fParts.DM.Parts.Folders).SaveSettings(*this);
        if (fShutdown.KeepsWindowForTheLists())
            connect(&fParts.DM, &TDMMain::ListsSettled, this, &TMain::Leave, Qt::SingleShotConnection);
        else
            Leave();
    });

    InstallFeatures(*this);
}

TMain::~TMain()
{
    // A feature may use those that came before it.
    while (!fFeatures.empty())
        fFeatures.pop_back();
}

void TMain::Start()
{
    fTopBar.PlaceCommands();
    fTray.PlaceCommands();
    for (const auto& [kind, page] : fPages)
        page->PlaceCommands();
    ApplyProperties();
    // Now that every page has its lists.
    fParts.DM.ApplyHotKeys();
    TComponentHandling(fParts.DM.Parts.Folders).LoadSettings(*this);

    fStartUp.Run();
    // Before the window is shown, because Qt makes a visible window anew when it gets its first browser view.
    fMenu.Open(pgStart);

    const QRect room = screen()->availableGeometry();
    resize(room.size() * ShareOfScreen);
    move(room.center() - rect().center());
    const QSize screenSize = screen()->size();
    if (screenSize.width() <= SmallScreen.width() || screenSize.height() <= SmallScreen.height()) {
        // Where no window manager maximises it.
        setGeometry(room);
        setWindowState(Qt::WindowMaximized);
    }
    show();
    fStartUp.ShowProgress();
}

void TMain::HideOrShowForm()
{
    if (!fParts.DM.Lists.IsWindowShown())
        BringToFront();
    else if (TTray::IsAvailable())
        hide();
    else
        showMinimized();
}

void TMain::BringToFront()
{
    if (fShutdown.HasBegun())
        return;
    setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void TMain::Leave()
{
    fHasLeft = true;
    hide();
    for (TDUVUzozivr* pane : findChildren<TDUVUzozivr*>())
        pane->ShowBlank();
}

void TMain::closeEvent(QCloseEvent* event)
{
    // Until the lists are saved, the window stays with the question that a failed save may need.
    event->setAccepted(fHasLeft);
    // A question of a hidden or minimised window would not be seen.
    BringToFront();
    fShutdown.Ask();
}

void TMain::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized() && fParts.Properties().MinimizeToTray &&
        TTray::IsAvailable())
        QMetaObject::invokeMethod(this, &QWidget::hide, Qt::QueuedConnection);
}

void TMain::Arrange()
{
    setMinimumSize(MinimumSize);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(Margin, Margin, Margin, Margin);
    middle->setSpacing(2 * Margin);
    middle->addWidget(&fMenu);
    middle->addWidget(&fPageStack, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(&fTopBar);
    layout->addLayout(middle, 1);
    layout->addWidget(new TStatusBar(fParts.DM, this));
}

void TMain::AddPage(TPage& page)
{
    fPages[page.Kind()] = &page;
    fPageStack.addWidget(&page);
    fMenu.AddPanel(page.Panel());
}

void TMain::ShowPage(TPageKind kind, int button)
{
    TPage* page = fPages.at(kind);
    ClearAllBrowsers(page->Pane());
    fPageStack.setCurrentWidget(page);
    page->Open(button);
}

void TMain::ClearAllBrowsers(const TDUVUzozivr* pane)
{
    for (TOfferBrowser* browser : findChildren<TOfferBrowser*>()) {
        if (&browser->Pane() == pane)
            browser->Clear();
    }
}

void TMain::ApplyProperties()
{
    fParts.Engine.SetDesktopView(fParts.Properties().BrowserForceDesktopView);
}
