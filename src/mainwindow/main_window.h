#pragma once

#include "mainwindow/browser/offer_details.h"
#include "mainwindow/browser/pane_links.h"
#include "mainwindow/commands/commands.h"
#include "mainwindow/frame/category_menu.h"
#include "mainwindow/frame/main_list_set.h"
#include "mainwindow/frame/top_bar.h"
#include "mainwindow/frame/tray.h"
#include "mainwindow/life/shutdown.h"
#include "mainwindow/life/start_up.h"
#include "mainwindow/pages/page.h"
#include "mainwindow/window_parts.h"

#include <QStackedWidget>

/// The frame of the main window: top bar, category menu, tray and status bar around one page at a time. What it holds
/// is listed in features.cpp. Lives on the UI thread; what it is given outlives it.
class TMain final : public QWidget
{
    Q_OBJECT

public:
    TMain(TDMMain& dm, TBrowserEngine& engine, const TDBSearchesHandling& valueLists);
    ~TMain() override;

    const TWindowParts& Parts() const { return fParts; }

    /// Makes a `TFeature(Parts(), arguments...)` that lives as long as the window. A `TPage` joins the category menu.
    template <class TFeature, class... TArguments>
    TFeature& Install(TArguments&&... arguments)
    {
        auto feature = std::make_shared<TFeature>(fParts, std::forward<TArguments>(arguments)...);
        fFeatures.push_back(feature);
        if constexpr (std::is_base_of_v<TPage, TFeature>)
            AddPage(*feature);
        return *feature;
    }

    /// Shows the window and runs the start-up. All features, commands and stages have signed in by then.
    void Start();

    /// Hides the window to the tray, or minimises it where there is none; or else brings it back.
    void HideOrShowForm();
    /// Brings the window to the front, wherever it was.
    void BringToFront();

    /// Blanks the pane when it is one of those beside the lists of offers; all others keep their pages.
    void ClearAllBrowsers(const TDUVUzozivr* pane);

signals:
    /// The run is over, and all is saved.
    void Ended();

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// Hides the window at the end, and stops its panes' pages.
    void Leave();
    void Arrange();
    void AddPage(TPage& page);
    void ShowPage(TPageKind kind, int button);
    void ApplyProperties();

    TCommands fCommands;
    const TWindowParts fParts;
    TMainListSet fLists;
    TStartUp fStartUp;
    TShutdown fShutdown;
    TOfferDetails fDetails;
    TPaneLinks fLinks;
    TCategoryMenu fMenu;
    TTopBar fTopBar;
    TTray fTray;
    QStackedWidget fPageStack;
    bool fHasLeft = false;
    std::map<TPageKind, TPage*> fPages;
    std::vector<std::shared_ptr<void>> fFeatures;
};
