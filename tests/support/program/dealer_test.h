#pragma once

#include "mainwindow/main_window.h"
#include "mainwindow/pages/result_page.h"
#include "resultlist/paint/card_geometry.h"
#include "support/feed/open_search.h"
#include "support/program/test_program.h"

#include <QTimer>

/// A dealer at the whole program, with mouse and keyboard. What a step looks for must be there: else it throws, which
/// fails the test.
class TDealerTest : public testing::Test
{
public:
    /// Clicks a row of a list that is shown; on a card, that part of it.
    static void ClickRow(const TRowHandle& row, TCardArea area = TCardArea::Title);
    static void DoubleClickRow(const TRowHandle& row, TCardArea area = TCardArea::Title);
    /// Rests the pointer on that part of a row, and answers the list's viewport and the point, for a click there.
    static std::pair<QWidget*, QPoint> RestPointerOn(const TRowHandle& row, TCardArea area);
    /// Chooses an entry of a row's context menu, by its caption and those of the submenus that lead to it.
    static void ChooseFromRowMenu(const TRowHandle& row, const QStringList& path);
    /// The captions of the entries that a row's context menu shows.
    static QStringList RowMenuEntries(const TRowHandle& row);

protected:
    /// Wide enough for the pane beside the lists.
    static constexpr QSize WideWindow{1600, 900};

    TDealerTest();

    // Before a start. `Program.ChangeSettings` prepares the settings.

    /// The user database, on a connection of the test's own.
    TDBHandling& DB();
    /// Stores a saved search and answers its id. `OpenSearch` makes one that takes every offer.
    int AddSearch(TSearchEntry search);

    /// Starts the program, logs in and waits for the end of the start-up. `BeginLaunch` only waits for the window.
    void Launch(QSize size = WideWindow);
    void BeginLaunch(QSize size = WideWindow);
    /// What follows `Program.Start` in `Launch`, for a start that asks questions on the way.
    void LogIn(QSize size = WideWindow);
    /// What follows the login in `LogIn`, for a start that asks questions before the window opens.
    void AwaitWindow(QSize size = WideWindow);
    void AwaitStartUp() const;
    /// Ends the program as the end of the desktop's session does, without a question.
    void Quit();

    TMain& Main() const { return *fMain; }
    const TWindowParts& Parts() const { return fMain->Parts(); }
    TDMMain& DM() const { return Parts().DM; }
    TVURDataList& Cars(TSearchEntryType type = sePKW) const { return DM().Lists.Cars(type); }

    /// Puts one listing for each wish on the feed (see `TStandIn::Deliver`) and waits for their rows in the live list.
    TRowHandles Deliver(const QJsonArray& wishes, TSearchEntryType type = sePKW);
    TRowHandle DeliverOne(const QJsonObject& wish = {}, TSearchEntryType type = sePKW);

    /// Clicks a header of the category menu, and then one of its buttons.
    void OpenPage(const QString& header, const QString& button = {}) const;

    /// The page that is shown.
    template <class TKind = TResultPage>
    TKind& Page() const
    {
        if (auto* page = dynamic_cast<TKind*>(ShownPage()))
            return *page;
        throw std::runtime_error("Another page is shown");
    }

    /// Chooses from the drop-down of a button in the top bar or a toolbar; the path begins with the button.
    void ChooseFromButton(const QStringList& path) const;
    /// The same for a menu that is open.
    static void Choose(QMenu* menu, const QStringList& path);
    /// The menu of the tray icon, open.
    QMenu* OpenTrayMenu() const;

    /// Waits until the pane of the shown page has loaded a page whose source holds the text.
    [[nodiscard]] bool PaneShows(const QString& text) const;

    /// Runs with the real time while the window thread is free, so that the feed polls by itself, but never jumps past
    /// a call that falls due. `Advance` makes it jump ahead.
    TFakeClock Clock{QDateTime::currentDateTime()};
    TTestProgram Program{Clock};

private:
    TPage* ShownPage() const;

    QTimer fClockwork;
    std::unique_ptr<TDBHandling> fDB;
    QPointer<TMain> fMain;
};
