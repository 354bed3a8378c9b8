#include "dealer_test.h"

#include "resultlist/list_view.h"

#include <QElapsedTimer>

namespace {

constexpr std::chrono::milliseconds ClockworkBeat = 5ms;

void Require(bool isMet, const QString& complaint)
{
    if (!isMet)
        throw std::runtime_error(complaint.toStdString());
}

/// The list's viewport, and a point on that part of the row, which is scrolled into view.
std::pair<QWidget*, QPoint> Locate(const TRowHandle& row, TCardArea area)
{
    Require(row && row->DataList->isVisible(), "The row is gone, or its list is not shown");
    const TVURDataList& list = *row->DataList;
    auto* view = FindWidget<TListView>(&list);
    // In this order, or rows that arrive could push it out of view again.
    DeliverPendingEvents();
    view->ScrollIntoView(row);

    const int index = static_cast<int>(list.VisibleRows().indexOf(row));
    Require(index >= 0, "The row is filtered out");
    const QRect rect(0, view->rowViewportPosition(index), view->viewport()->width(), view->rowHeight(index));
    if (list.ViewMode() == vmVURTable)
        return {view->viewport(), rect.center()};

    const TCardGeometry card(list.Setup(), *row, rect.size());
    for (int y = 0; y < rect.height(); ++y) {
        for (int x = 0; x < rect.width(); ++x) {
            if (card.AreaAt({x, y}) == area)
                return {view->viewport(), rect.topLeft() + QPoint(x + 1, y + 1)};
        }
    }
    throw std::runtime_error("The card has no such part");
}

void OpenRowMenu(const TRowHandle& row)
{
    const auto [viewport, point] = Locate(row, TCardArea::Title);
    QTest::mouseClick(viewport, Qt::RightButton, {}, point);
    QContextMenuEvent request(QContextMenuEvent::Mouse, point, viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &request);
}

QMenu* OpenMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

} // namespace

TDealerTest::TDealerTest()
{
    Program.SkipWelcome();

    // Time goes on with the real time, but only while the window thread is free to let it pass: a beat moves the clock
    // by no more than itself, and no further than the next call that falls due, which so gets a turn of the event
    // loop of its own. A busy or slow machine thus holds the clock up, and never lets it jump past what has not yet
    // been done, such as the first paint of a window.
    QElapsedTimer watch;
    watch.start();
    QObject::connect(&fClockwork, &QTimer::timeout, [this, watch]() mutable {
        const std::chrono::milliseconds elapsed(watch.restart());
        Clock.Advance(std::min({elapsed, ClockworkBeat, Clock.UntilNextCall().value_or(ClockworkBeat)}));
    });
    fClockwork.start(ClockworkBeat);
}

TDBHandling& TDealerTest::DB()
{
    if (!fDB) {
        fDB = std::make_unique<TDBHandling>(Program.Folders().GetVURDBFile(), Clock, UIPatience);
        EXPECT_TRUE(fDB->CheckDBStructure(Program.StoredSettings().LocationPostalcode()));
    }
    return *fDB;
}

int TDealerTest::AddSearch(TSearchEntry search)
{
    // The database reads no country as Germany, and the stand-in also invents Austrian sellers.
    if (search.Country.isEmpty() && search.PostalCode.isEmpty())
        search.Country = AnyValue;
    const TResult<int> id = DB().Searches.AddSearchEntry(search);
    Require(static_cast<bool>(id), "The search was not stored");
    return *id;
}

void TDealerTest::Launch(QSize size)
{
    BeginLaunch(size);
    AwaitStartUp();
}

void TDealerTest::AwaitStartUp() const
{
    Require(WaitUntil([this] { return Parts().StartUp.IsFinished(); }), "The start-up does not end");
}

void TDealerTest::BeginLaunch(QSize size)
{
    Program.Start();
    LogIn(size);
}

void TDealerTest::LogIn(QSize size)
{
    TTestProgram::LogIn();
    AwaitWindow(size);
}

void TDealerTest::AwaitWindow(QSize size)
{
    fMain = WaitForWindow<TMain>();
    fMain->showNormal();
    fMain->resize(size);
}

void TDealerTest::Quit()
{
    emit Program.Platform.Events().SessionEnding();
    EXPECT_EQ(Program.WaitForExit(), 0);
}

TRowHandles TDealerTest::Deliver(const QJsonArray& wishes, TSearchEntryType type)
{
    TRowHandles rows;
    for (const QJsonValue item : Program.StandIn.Deliver(type, wishes)) {
        const QString intId = item["intid"].toVariant().toString();
        const auto find = [&] { return Cars(type).FindNodeByIntID(intId); };
        Require(WaitUntil([&] { return static_cast<bool>(find()); }), "Offer " + intId + " is not listed");
        rows << find();
    }
    return rows;
}

TRowHandle TDealerTest::DeliverOne(const QJsonObject& wish, TSearchEntryType type)
{
    return Deliver(QJsonArray{wish}, type).first();
}

void TDealerTest::OpenPage(const QString& header, const QString& button) const
{
    for (const QString& caption : {header, button}) {
        if (!caption.isEmpty())
            ClickButton(&Parts().Menu, caption);
        DeliverPendingEvents();
    }
    // Opening blanks the pane, and no dealer clicks a row before that is done.
    if (const auto* page = dynamic_cast<TResultPage*>(ShownPage())) {
        const auto* pane = FindWidget<TDUVUzozivr>(page);
        Require(WaitUntil([pane] { return !pane->IsLoading(); }), "The pane does not come to rest");
    }
}

void TDealerTest::ClickRow(const TRowHandle& row, TCardArea area)
{
    const auto [viewport, point] = Locate(row, area);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
}

void TDealerTest::DoubleClickRow(const TRowHandle& row, TCardArea area)
{
    const auto [viewport, point] = Locate(row, area);
    QTest::mouseClick(viewport, Qt::LeftButton, {}, point);
    QTest::mouseDClick(viewport, Qt::LeftButton, {}, point);
}

std::pair<QWidget*, QPoint> TDealerTest::RestPointerOn(const TRowHandle& row, TCardArea area)
{
    const auto [viewport, point] = Locate(row, area);
    QEnterEvent enter(point, viewport->window()->mapFromGlobal(viewport->mapToGlobal(point)),
                      viewport->mapToGlobal(point));
    QApplication::sendEvent(viewport, &enter);
    QTest::mouseMove(viewport, point);
    return {viewport, point};
}

void TDealerTest::ChooseFromRowMenu(const TRowHandle& row, const QStringList& path)
{
    OpenRowMenu(row);
    Choose(OpenMenu(), path);
}

QStringList TDealerTest::RowMenuEntries(const TRowHandle& row)
{
    OpenRowMenu(row);
    QMenu* menu = OpenMenu();
    Require(menu, "The row has no menu");
    QStringList captions;
    for (const QAction* entry : menu->actions()) {
        if (entry->isVisible() && !entry->isSeparator())
            captions << entry->text();
    }
    menu->close();
    return captions;
}

void TDealerTest::ChooseFromButton(const QStringList& path) const
{
    const auto* button = qobject_cast<QToolButton*>(FindButton(fMain, path.first()));
    Require(button && button->isVisible() && button->isEnabled(), "The button is hidden or disabled");
    // A click would not return while the menu is open.
    QMenu* menu = button->defaultAction() ? button->defaultAction()->menu() : button->menu();
    Require(menu, "The button has no menu");
    menu->popup(button->mapToGlobal(button->rect().bottomLeft()));
    Choose(menu, path.mid(1));
}

QMenu* TDealerTest::OpenTrayMenu() const
{
    auto* menu = FindWidget<QMenu>(&Main(), "popTray");
    menu->popup({});
    return menu;
}

void TDealerTest::Choose(QMenu* menu, const QStringList& path)
{
    for (const QString& caption : path) {
        Require(menu && menu->isVisible(), "No menu is open for '" + caption + "'");
        const QList<QAction*> entries = menu->actions();
        const auto entry = std::ranges::find(entries, caption, &QAction::text);
        if (entry == entries.end() || !(*entry)->isVisible() || !(*entry)->isEnabled()) {
            while (QMenu* open = OpenMenu())
                open->close();
            Require(false, "The entry '" + caption + "' is missing or disabled");
        }
        QMenu* subMenu = (*entry)->menu();
        menu->setActiveAction(*entry);
        if (!subMenu || !subMenu->isVisible())
            QTest::keyClick(menu, Qt::Key_Return);
        menu = subMenu;
    }
}

bool TDealerTest::PaneShows(const QString& text) const
{
    const auto* pane = FindWidget<TDUVUzozivr>(&Page<TPage>());
    return WaitUntil([&] { return !pane->IsLoading() && pane->HTML().contains(text); });
}

TPage* TDealerTest::ShownPage() const
{
    const QList<TPage*> pages = fMain->findChildren<TPage*>();
    const auto shown = std::ranges::find_if(pages, [this](const TPage* page) { return page->isVisibleTo(fMain); });
    return shown == pages.end() ? nullptr : *shown;
}
