/*
 * Sends simulated mouse, key, tooltip and header events to the result list and checks what it
 * reports and how its view moves. OpenAndListen connects the list's signals to Note, which
 * collects them as text; Click, DoubleClick and Key send their event and return what Heard then
 * hands over. Heard empties the collection, so an expectation covers what was raised since the
 * last call. Time in the feed test comes from the fixture's Clock, which moves only when it is
 * advanced.
 */
#include "list_fixture.h"

#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>

namespace {

/// Writes down what the list reports, as "name id".
class Input : public TListFixture
{
protected:
    // Opens a list and logs its signals. Tests that call Open alone have no receivers, and there a
    // click on remove deletes nothing.
    void OpenAndListen(const TListSetup& setup, int offers)
    {
        using L = TVURDataList;
        Open(setup, offers);
        const std::pair<void (L::*)(const TRowHandle&), QString> signalNames[] = {
            {&L::OnItemClick, "item"},         {&L::OnShowMarketplaceClick, "show"}, {&L::OnParkClick, "park"},
            {&L::OnTelephoneClick, "call"},    {&L::OnCommentClick, "comment"},      {&L::OnPrintClick, "print"},
            {&L::OnActiveClick, "active"},     {&L::OnPriceHistoryClick, "history"}, {&L::OnAppNotifyClick, "app"},
            {&L::OnDirectCallClick, "direct"}, {&L::OnEMailNotifyClick, "mail"},     {&L::OnRemoveClick, "remove"},
        };
        // The lambda keeps its own copy of the name, because the array is gone by the time a
        // signal fires.
        for (const auto& [signal, name] : signalNames)
            QObject::connect(List.get(), signal, [this, text = name](const TRowHandle& row) { Note(text, row->ID()); });
        // Connected after the logging, and Qt calls receivers in the order of their connection, so
        // the row's ID is noted before the row is deleted.
        QObject::connect(List.get(), &L::OnRemoveClick, List.get(), &L::DeleteNode);
        QObject::connect(List.get(), &L::OnDownloadPicture,
                         [this](const TRowHandle& row) { Note("picture", row->ID()); });
    }

    /// A negative `x` counts from the right edge.
    QPoint At(int x, int y) const { return {x < 0 ? View()->viewport()->width() + x : x, y}; }

    QString Click(int x, int y)
    {
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, At(x, y));
        return Heard();
    }

    QString DoubleClick(int x, int y)
    {
        // A real double click starts with a single one. Its reports are taken out and dropped
        // here, so the result holds only what the double click adds.
        Click(x, y);
        QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, At(x, y));
        return Heard();
    }

    QString Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(View(), key, modifiers);
        return Heard();
    }

    // Returns the log and leaves it empty for the next step.
    QString Heard() { return std::exchange(fHeard, {}).join(", "); }

    /// Rests the pointer on a row.
    void Aim(QPoint at)
    {
        // The viewport gets an Enter before the move, as from a real pointer. Rows are held in
        // place from here until LeaveList sends the Leave.
        QEnterEvent enter(at, View()->viewport()->mapTo(List.get(), at), View()->viewport()->mapToGlobal(at));
        QApplication::sendEvent(View()->viewport(), &enter);
        QTest::mouseMove(View()->viewport(), at);
    }

    void LeaveList()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(View()->viewport(), &leave);
    }

private:
    void Note(const QString& name, int id) { fHeard << name + u' ' + QString::number(id); }

    QStringList fHeard;
};

TEST_F(Input, EachListHasItsOwnButtons)
{
    // Some buttons report the row as well, others only themselves, and the order of the names is
    // the order of the signals. The pixels -53 and -52 are neighbours: there "call" gives way to
    // "park".
    const std::tuple<TListSetup, int, const char*> cases[] = {
        {TListSetup::Live(sePKW), -78, "item 2"},
        {TListSetup::Live(sePKW), -53, "call 2, item 2"},
        {TListSetup::Live(sePKW), -52, "park 2"},
        {TListSetup::Live(seBike), -3, "remove 2"},
        {TListSetup::Watch(sePKW), -60, "comment 2, item 2"},
        {TListSetup::Watch(sePKW), -40, "print 2, item 2"},
        {TListSetup::Inventory(), -10, "park 2"},
        {TListSetup::Inventory(), -40, "item 2"},
        {TListSetup::Auctions(), -10, "item 2"},
    };
    for (const auto& [setup, x, heard] : cases) {
        OpenAndListen(setup, 3);
        EXPECT_EQ(Click(x, 197), heard);
        // "remove" leaves two of the three rows, since OpenAndListen connects that signal to
        // DeleteNode.
        EXPECT_EQ(List->Count(), QString(heard).startsWith("remove") ? 2 : 3);
    }
}

TEST_F(Input, NothingIsDeletedWhileNobodyListens)
{
    // Open connects no receiver here, so the click on the remove button has nobody to act on it.
    // The list does not delete a row by itself.
    Open(TListSetup::Live(sePKW), 1);
    Click(-10, 90);
    EXPECT_EQ(List->Count(), 1);
}

TEST_F(Input, PictureAndPriceHistoryAnswerWhereTheyAreDrawn)
{
    OpenAndListen(TListSetup::Live(sePKW), 2);
    // Only the first offer gets an earlier price. The same spot one row lower, at y 188 instead of
    // 88, is therefore a plain click on the row.
    List->UpdateOffer(List->Rows()[0], [&](TDataEntry& offer) { offer.PriceHistory.Add(13000, Clock.Now()); });
    EXPECT_EQ(Click(128, 88), "history 1");
    EXPECT_EQ(Click(128, 188), "item 2");
    EXPECT_EQ(DoubleClick(50, 50), "picture 1");
    EXPECT_EQ(DoubleClick(400, 50), "show 1");
    // This close to the buttons a double click does not count as one on the offer, whereas at x
    // 400 it asks to show it.
    EXPECT_EQ(DoubleClick(-79, 90), "");
    EXPECT_EQ(Click(400, 300), "");

    // In the narrower list the price history answers at x 18 instead of 128, and x 50 no longer
    // hits a picture.
    List->resize(600, 450);
    EXPECT_EQ(Click(18, 88), "history 1");
    EXPECT_EQ(DoubleClick(50, 50), "show 1");
}

TEST_F(Input, AClickNeverGoesToTheRowThatSlidUnderThePointer)
{
    OpenAndListen(TListSetup::Live(sePKW), 3);
    QTest::mousePress(View()->viewport(), Qt::LeftButton, {}, At(-10, 190));
    // Pressed on row 2; with row 1 gone, row 3 lies under the pointer at the release. Treating the
    // release alone as a click would remove row 3.
    List->DeleteNode(List->FindNodeByID(1));
    QTest::mouseRelease(View()->viewport(), Qt::LeftButton, {}, At(-10, 190));
    EXPECT_EQ(Heard(), "");
    EXPECT_EQ(Ids(), QList({2, 3}));
}

// Offers arrive every half second while the dealer aims at a row, as they do from a busy feed.
TEST_F(Input, RowsInViewStayUnderThePointerWhileOffersArriveAbove)
{
    const struct
    {
        TListSetup Setup;
        QPoint Aim;
        QString Heard;
    } lists[] = {
        {TListSetup::Live(sePKW), {-60, 190}, "call %1, item %1"},
        {TListSetup::Ranked(), {300, 30}, "picture %1, item %1"},
    };
    for (const auto& [setup, aim, heard] : lists) {
        OpenAndListen(setup, 3);
        const auto idAt = [this](int y) { return List->VisibleRows().value(View()->rowAt(y))->ID(); };
        // Starts well above the three offers already listed. An offer's ID is its number plus one,
        // so the first arrival has ID 11.
        int number = 10;
        TTimer arrivals(Clock, [&] { List->AddFeedOffers({{.Offer = SampleOffer(setup.DataType, number++)}}); });
        arrivals.Start(500ms);

        Aim(At(aim.x(), aim.y()));
        // Three seconds at one offer every 500 ms bring six arrivals, numbers 10 to 15, and still
        // row 2 stays under the pointer.
        Clock.Advance(3s);
        EXPECT_EQ(idAt(aim.y()), 2);
        LeaveList();
        // When the pointer leaves, the view goes back to the newest offer, number 15 with ID 16.
        EXPECT_EQ(idAt(0), 16);

        Aim(At(aim.x(), aim.y()));
        const int aimed = idAt(aim.y());
        Clock.Advance(2s);
        // Four more offers have arrived above, but the renewed hold keeps ID 16 at the top of the
        // view.
        EXPECT_EQ(idAt(0), 16);
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, At(aim.x(), aim.y()));
        // The argument replaces both %1 of the pattern, so button and row have to report the same
        // offer.
        EXPECT_EQ(Heard(), heard.arg(aimed));
    }
}

TEST_F(Input, ButtonsSwitchesAndCutNamesSayWhatTheyAre)
{
    const auto tipOf = [](QWidget* widget, QPoint at) {
        // A tip that goes takes a moment.
        QToolTip::hideText();
        // Without this wait a tip still fading from the previous question would pass for the
        // answer to this one.
        EXPECT_TRUE(WaitUntil([] { return !QToolTip::isVisible(); }));
        QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget, &help);
        return QToolTip::isVisible() ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText() : QString();
    };
    const auto tipAt = [&](int x, int y) { return tipOf(View()->viewport(), At(x, y)); };
    TDataEntry car = SampleOffer(sePKW, 0);
    // Long enough to be cut at a width of 500, and with markup characters in it: the tip has to
    // show "<b>" and "&" as text, not interpret them.
    car.CarLabel = "Mercedes-Benz E 220 d T-Modell <b>Avantgarde</b> & Panoramadach, Standheizung, Anhängerkupplung";
    OpenAndListen(TListSetup::Live(sePKW), 0);
    List->AddDataEntry(car);
    List->resize(500, 450);
    DeliverPendingEvents();
    EXPECT_EQ(tipAt(-60, 90), "Verkäufer anrufen");
    EXPECT_EQ(tipAt(-40, 90), "Fahrzeug parken");
    EXPECT_EQ(tipAt(100, 10), car.CarLabel);
    EXPECT_EQ(tipAt(200, 50), "");
    // At the full width the name fits, so there is nothing for a tip to add.
    List->resize(Width, 450);
    DeliverPendingEvents();
    EXPECT_EQ(tipAt(100, 10), "");

    OpenAndListen(TListSetup::Searches(seCamper), 0);
    TSearchEntry search = SampleSearch(seCamper, 0);
    search.IsActive = true;
    search.DoDirectCall = false;
    List->AddSearchEntry(search);
    EXPECT_EQ(tipAt(-82, 10), "Suche aktiv: ein (Klick schaltet aus)");
    // The language changes while the list is open, and the next tip has to follow without
    // reopening it.
    Translation.SetLanguage("English");
    EXPECT_EQ(tipAt(-50, 10), "Direct call for this search: off (click to switch on)");
    // Asking for tips must not set off the switches they describe.
    EXPECT_EQ(Heard(), "");

    OpenAndListen(TListSetup::Ranked(), 1);
    const int offeror = static_cast<int>(List->ColumnCaptions().indexOf("Anbieter"));
    // indexOf gives -1 for a missing caption, which must not reach resizeSection.
    ASSERT_GE(offeror, 0);
    Header()->resizeSection(offeror, 85);
    const QPoint caption(Header()->sectionViewportPosition(offeror) + 4, 8);
    EXPECT_EQ(tipOf(Header()->viewport(), caption), "");
    // The caption fits into 85 pixels but not into 40, and only a cut caption has a tip.
    Header()->resizeSection(offeror, 40);
    EXPECT_EQ(tipOf(Header()->viewport(), caption), "Anbieter");
}

TEST_F(Input, AReceiverMayRemoveTheRow)
{
    OpenAndListen(TListSetup::Live(sePKW), 3);
    // Deletes the row while the list is still handling the click. Elsewhere "call" is followed by
    // "item"; here that second report must not come, because its row is gone.
    QObject::connect(List.get(), &TVURDataList::OnTelephoneClick, List.get(), &TVURDataList::DeleteNode);
    EXPECT_EQ(Click(-60, 90), "call 1");
    EXPECT_EQ(Click(-10, 90), "remove 2");
    EXPECT_EQ(Ids(), QList({3}));
}

TEST_F(Input, SavedSearchesHaveSwitchesAndOpenOnADoubleClick)
{
    OpenAndListen(TListSetup::Searches(seCamper), 0);
    List->AddSearchEntries({SampleSearch(seCamper, 0), SampleSearch(seCamper, 1), SampleSearch(seCamper, 2)});
    // Closed rows are 25 high, so y 35 lies in the second one. Mail ends 22 pixels from the right
    // edge and app begins at 23.
    for (const auto& [x, heard] : {std::pair(-22, "mail 2"), {-23, "app 2"}, {-50, "direct 2"}, {-82, "active 2"}})
        EXPECT_EQ(Click(x, 35), heard);

    EXPECT_EQ(DoubleClick(200, 35), "show 2");
    List->AddSearchEntries({SampleSearch(seCamper, 3)});
    // Removes a row on either side of the open one. Search 2 moves to the top and keeps its height
    // of 125, and search 3 below stays closed.
    List->DeleteNodes({List->FindNodeByID(1), List->FindNodeByID(4)});
    EXPECT_EQ(View()->rowHeight(0), 125);
    EXPECT_EQ(View()->rowHeight(1), 25);
    // y 60 is still inside the open first row, which reaches down to 124, so the double click
    // closes it.
    DoubleClick(200, 60);
    EXPECT_EQ(View()->rowHeight(0), 25);
}

TEST_F(Input, TheSwitchesOfAnOpenSavedSearchAnswerBelowAndBesideTheirPictures)
{
    OpenAndListen(TListSetup::Searches(seCamper), 0);
    List->AddSearchEntries({SampleSearch(seCamper, 0)});
    DoubleClick(200, 10);
    ASSERT_EQ(View()->rowHeight(0), 125);
    // Mail covers the last 22 pixels, and app, direct and active follow with 20 each, up to 82.
    // They answer down to y 25; one pixel further left or lower is a plain click on the row.
    const std::tuple<int, int, const char*> cases[] = {
        {-1, 2, "mail 1"},     {-1, 25, "mail 1"},    {-22, 25, "mail 1"},  {-23, 25, "app 1"},
        {-42, 25, "app 1"},    {-43, 25, "direct 1"}, {-62, 2, "direct 1"}, {-63, 25, "active 1"},
        {-82, 25, "active 1"}, {-83, 2, "item 1"},    {-1, 26, "item 1"},
    };
    for (const auto& [x, y, heard] : cases)
        EXPECT_EQ(Click(x, y), QString(heard)) << x << " " << y;
}

TEST_F(Input, KeysWorkOnlyAsHotKeys)
{
    OpenAndListen(TListSetup::Live(sePKW), 4);
    Click(400, 50);
    EXPECT_EQ(Key(Qt::Key_Down) + Key(Qt::Key_Delete), "");
    EXPECT_EQ(List->SelectedItem()->ID(), 1);

    List->SetEnableHotKeys(true);
    // Row 1 is selected and has none above it, so Up changes nothing and the one Down reaches row
    // 2.
    Key(Qt::Key_Up);
    Key(Qt::Key_Down);
    EXPECT_EQ(Key(Qt::Key_Space), "call 2");
    EXPECT_EQ(Key(Qt::Key_Return), "show 2");
    EXPECT_EQ(Key(Qt::Key_Return, Qt::ShiftModifier), "park 2");
    // Parking has moved the selection on to row 3, though row 2 stays in the list. Each Delete
    // passes it to the next row, and after the last one it falls back to row 2.
    EXPECT_EQ(Key(Qt::Key_Delete), "remove 3");
    EXPECT_EQ(Key(Qt::Key_Delete), "remove 4");
    EXPECT_EQ(List->SelectedItem()->ID(), 2);
    EXPECT_TRUE(List->SelectedItem()->IsOpen);

    List->SetFilter({.FilterText = "Golf"});
    EXPECT_EQ(Key(Qt::Key_Delete), "");
}

TEST_F(Input, AnOpenRowStaysInViewUntilTheDealerScrollsAway)
{
    Open(TListSetup::Live(sePKW), 3);
    Click(400, 250);
    // Without the Leave the resting pointer would hold the rows, and the test would not show that
    // the open row does so by itself.
    LeaveList();
    for (int number = 10; number < 20; ++number)
        List->AddDataEntry(SampleOffer(sePKW, number));
    DeliverPendingEvents();
    // Ten offers above move the open row from index 2 to 12. It ends flush with the lower edge of
    // the view.
    EXPECT_EQ(View()->rowViewportPosition(12), View()->viewport()->height() - 100);

    // Scrolling by hand releases the open row: the next arrival leaves the view at the top.
    View()->verticalScrollBar()->setValue(0);
    List->AddDataEntry(SampleOffer(sePKW, 20));
    EXPECT_EQ(View()->rowAt(0), 0);
}

TEST_F(Input, TheTableAsksForMissingPicturesAndItsHeaderSortsFitsAndHides)
{
    OpenAndListen(TListSetup::Ranked(), 3);
    // Only the third offer has a picture, so a click on it asks for none. The second asks at the
    // first click and not again at the next.
    List->UpdateOffer(List->Rows()[2], [](TDataEntry& offer) { offer.Picture = SamplePicture(); });
    EXPECT_EQ(Click(-10, 30), "picture 2, item 2");
    EXPECT_EQ(Click(100, 30), "item 2");
    EXPECT_EQ(Click(100, 50), "item 3");
    EXPECT_EQ(DoubleClick(50, 50), "show 3");

    const QPoint title(Header()->sectionViewportPosition(3) + 20, 10);
    QTest::mouseClick(Header()->viewport(), Qt::LeftButton, {}, title);
    EXPECT_EQ(List->SortColumn(), 3);
    // The click on the caption sorts by that column, which turns the order of the three offers
    // around.
    EXPECT_EQ(Ids(), QList({3, 2, 1}));

    View()->resizeColumnToContents(3);
    EXPECT_GT(Header()->sectionSize(3), 140);

    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, title, title);
    QCoreApplication::sendEvent(Header()->viewport(), &rightClick);
    // The header's menu lists the columns in their order, so action 8 switches column 8.
    Header()->findChild<QMenu*>()->actions()[8]->trigger();
    EXPECT_TRUE(Header()->isSectionHidden(8));
}

} // namespace

// A page hidden under the pointer hears of no Leave. Whatever changed meanwhile, its rows fill the view again.
TEST_F(Input, RowsFillTheViewWhenTheirHiddenPageShowsAgain)
{
    const struct
    {
        int Removed;
        int Height;
        int Arriving;
    } changes[] = {{3, 450, 0}, {0, 800, 0}, {2, 450, 2}, {14, 450, 0}};
    // Of 17 rows the cases leave 14, all 17 in a taller view, 17 again with two exchanged, and 3,
    // which is too few to scroll.
    for (const auto& [removed, height, arriving] : changes) {
        Open(TListSetup::Live(sePKW), 15);
        QScrollBar& bar = *View()->verticalScrollBar();
        bar.setValue(bar.maximum());
        Aim(At(300, 200));
        List->AddDataEntries({SampleOffer(sePKW, 40), SampleOffer(sePKW, 41)});
        ASSERT_EQ(View()->rowAt(200), 12);

        // Hidden with the pointer still resting on it and no Leave sent, so the hold is still in
        // force while rows and size change.
        List->hide();
        List->DeleteNodes(List->Rows().mid(0, removed));
        for (int number = 0; number < arriving; ++number)
            List->AddDataEntry(SampleOffer(sePKW, 50 + number));
        List->resize(Width, height);
        List->show();
        DeliverPendingEvents();

        // How far the view can scroll: the height of all rows less that of the viewport. It is
        // negative when the rows fit, and the scroll bar then has to be at 0.
        const int below = List->Count() * View()->rowHeight(0) - View()->viewport()->height();
        EXPECT_EQ(bar.value(), std::clamp(bar.value(), 0, std::max(below, 0))) << removed << " removed";
        // The rows must be drawn where the scroll bar says, without an offset left over from the
        // hold.
        EXPECT_EQ(View()->rowViewportPosition(0), -bar.value()) << removed << " removed";
    }
}

// While the pointer rests on the list, rows that go or a taller view leave no room below the rows once they fill the
// view no longer, and offers that arrive above are held all the same.
TEST_F(Input, HeldRowsLeaveNoRoomBelowThemWhenFewerRemainOrTheViewGrows)
{
    const struct
    {
        int Removed;
        int Height;
    } changes[] = {{3, 450}, {10, 450}, {10, 800}, {14, 450}, {3, 600}, {0, 600}};
    for (const auto& [removed, height] : changes) {
        Open(TListSetup::Live(sePKW), 15);
        QScrollBar& bar = *View()->verticalScrollBar();
        bar.setValue(bar.maximum());
        Aim(At(300, 200));
        List->AddDataEntries({SampleOffer(sePKW, 40), SampleOffer(sePKW, 41)});
        // The scroll position after two arrivals under a resting pointer, which the list keeps as
        // long as enough rows remain.
        const int held = bar.value();

        List->DeleteNodes(List->Rows().mid(0, removed));
        List->resize(Width, height);
        DeliverPendingEvents();
        const int below = List->Count() * View()->rowHeight(0) - View()->viewport()->height();
        // The position stays at the held value or, if the remaining rows do not reach that far,
        // drops to the last one that leaves no gap below them.
        EXPECT_EQ(bar.value(), std::min(held, std::max(below, 0))) << removed << " removed, " << height << " high";

        // Remembers the row itself, not its index, because the arrival above shifts the index by
        // one.
        const TRowHandle resting = List->VisibleRows().value(View()->rowAt(200));
        List->AddFeedOffers({{.Offer = SampleOffer(sePKW, 50)}});
        EXPECT_EQ(List->VisibleRows().value(View()->rowAt(200)), resting)
            << removed << " removed, " << height << " high";
    }
}
