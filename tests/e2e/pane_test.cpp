#include "support/program/dealer_test.h"
#include "support/widgets/browser.h"
#include "ui/gui_utils.h"

namespace {

/// The pane beside the live list of cars.
class Pane : public TDealerTest
{
protected:
    void SetUp() override
    {
        AddSearch(OpenSearch(sePKW));
        Launch();
        OpenPage(CarsPage);
        // The list's own signal fills `Called`, so a test sees a call whether a link, the button
        // of our page or an answered question set it off.
        QObject::connect(&Cars(), &TVURDataList::OnTelephoneClick, [this](const TRowHandle& row) { Called << row; });
    }

    /// An offer without a number. It has changed, so that a click shows its marketplace's page.
    TRowHandle ChangedOffer(TMarketplace marketplace)
    {
        // With the three numbers emptied, whatever a test later finds in `Telephone` came from the
        // page or from the test itself.
        return DeliverOne({{"platform", marketplace},
                           {"haschanged", "1"},
                           {"telephone1", ""},
                           {"telephone2", ""},
                           {"telephone3", ""}});
    }

    TRowHandle OfferWithPage(TMarketplace marketplace, const QByteArray& html, int status = 200)
    {
        const TRowHandle row = ChangedOffer(marketplace);
        Program.StandIn.Answer(QUrl(row->CarsData.URL).toString(QUrl::RemoveScheme | QUrl::RemoveAuthority), status,
                               "<!DOCTYPE html><body>" + html, TStandIn::Always,
                               {{"Content-Type", "text/html; charset=utf-8"}});
        return row;
    }

    void RunInPage(const QString& script) const { Page().Browser().Pane().ExecJS(script); }
    // Tests also call this with "1" and drop the result: a round trip to the page, made before
    // they check that something has not happened.
    QVariant InPage(const QString& script) const { return Evaluate(Page().Browser().Pane(), script); }

    /// Clicks a button of the box through its window, as the pointer does, whether the button takes it or not.
    static void ClickInBox(QMessageBox* box, QMessageBox::StandardButton button)
    {
        // The click goes to the window rather than to the button, so the button's centre has to be
        // mapped into the box's coordinates first.
        const QAbstractButton* shown = box->button(button);
        QTest::mouseClick(box->windowHandle(), Qt::LeftButton, {}, shown->mapTo(box, shown->rect().center()));
    }

    /// Answers the question that the pane raises, and answers its text; empty when the pane called or mailed at once.
    QString Asked(QMessageBox::StandardButton answer = QMessageBox::No)
    {
        const QStringList& mailed = Program.Platform.Desktop().Links;
        // The wait ends with whichever comes first. A call or mail that came without a question
        // gives an empty text, which fails the callers' `contains` checks.
        if (!WaitUntil([&] { return VisibleWindow<QMessageBox>() || !Called.isEmpty() || !mailed.isEmpty(); }) ||
            !Called.isEmpty() || !mailed.isEmpty())
            return {};
        const QPointer<QMessageBox> question = VisibleWindow<QMessageBox>();
        // The pointer turns null if the box is destroyed meanwhile; the condition then stays
        // false, and the method answers with an empty text instead of touching a dead box.
        if (!WaitUntil([&] { return question && question->isActiveWindow(); }))
            return {};
        // A question takes no answer until this pause has passed on the program's clock, so an
        // answer given sooner would be lost.
        Clock.Advance(TGUIUtils::PageBoxPause);
        const QString text = AnswerMessageBox(answer);
        // The text counts only once no box is left. A second box that follows the answer also
        // gives an empty text.
        return WaitUntil([] { return !VisibleWindow<QMessageBox>(); }) ? text : QString();
    }
    bool ClickInPane(const QString& selector) const { return ClickInPage(Page().Browser().Pane(), selector); }

    TRowHandles Called;
    /// The page's name in the dealer's language.
    const char* CarsPage = "Fahrzeuge";
};

} // namespace

// Three offers take the pane through its cases: a page that does not arrive, an offer that the
// marketplace no longer has, and an error page with a text of its own. Each click must replace
// what the one before it set going.
TEST_F(Pane, ShowsTheNewestClickAndOurOwnPageForOneThatIsGone)
{
    const TRowHandle slow = DeliverOne({{"platform", mpEbay}});
    // Set before the click, so that the first page is still loading when the second row is
    // clicked.
    Program.StandIn.Stall("/ebay/");
    const TRowHandle gone = ChangedOffer(mpMobile);
    Program.StandIn.Control("listing", {{"intid", gone->CarsData.IntID}, {"remove", true}});
    // The marketplace's own answer is expected in the pane even with status 403, and not our page
    // in its place.
    const TRowHandle refused = OfferWithPage(mpAutoScout24, "Forbidden here", 403);

    ClickRow(slow);
    ClickRow(gone);
    EXPECT_TRUE(PaneShows("Gecachte Ansicht") && PaneShows(gone->CarsData.URL));
    ClickRow(refused);
    EXPECT_TRUE(PaneShows("Forbidden here"));

    // At this size the pane is hidden and a click does not load into it: its row stays `refused`,
    // although `gone` was clicked last.
    Main().resize(1250, 800);
    ClickRow(gone);
    EXPECT_TRUE(Page().Browser().isHidden() && Page().Browser().Row() == refused);
}

TEST_F(Pane, ATelephoneLinkCallsThePanesOwnOfferAndOnlyWithAPlainNumber)
{
    // The first link carries star codes and must not dial; the second is a plain number in the
    // `doapp-tel` form.
    const TRowHandle shown =
        OfferWithPage(mpEbay, "<a id=bad href='tel:*21*0900'>bad</a> <a id=good href='doapp-tel:0221-4710'>good</a>");
    const TRowHandle other = DeliverOne();
    ClickRow(shown);
    ASSERT_TRUE(PaneShows("doapp-tel"));
    // Moves the list's selection away from the offer in the pane. A call that went by the
    // selection would reach `other` and fail below.
    Cars().SelectNode(other);

    int links = 0;
    // Counts the addresses that the pane has been asked to load. Waiting for the count shows that
    // the click on the bad link was dealt with, so that the missing call means a refusal and not a
    // click still under way.
    QObject::connect(&Page().Browser().Pane(), &TDUVUzozivr::OnBeforeLoad, [&] { ++links; });
    RunInPage("window.open('doapp-nloaded:0900123')");
    ASSERT_TRUE(ClickInPane("#bad"));
    ASSERT_TRUE(WaitUntil([&] { return links == 1; }));
    ASSERT_TRUE(ClickInPane("#good"));
    ASSERT_TRUE(WaitUntil([&] { return links == 2; }));
    EXPECT_TRUE(Called == TRowHandles{shown});
    // The `doapp-tel` number is expected in stored form: 0221-4710 loses its hyphen, and 49 takes
    // the place of the leading 0. The number that the script tried to hand in with `doapp-nloaded`
    // must not be there either.
    EXPECT_EQ(shown->CarsData.Telephone, QStringList{"492214710"});
}

TEST_F(Pane, TheButtonOfOurOwnPageCalls)
{
    // The offer has not changed, so the pane shows our own page. The stored 492214710 reads there
    // as +49 (0)2214710, while the link keeps the stored digits.
    const TRowHandle row = DeliverOne({{"platform", mpMobile}, {"telephone1", "492214710"}});
    ClickRow(row);
    ASSERT_TRUE(PaneShows(R"(tel:492214710">Anrufen: +49 (0)2214710)"));
    ASSERT_TRUE(ClickInPane("#call"));
    EXPECT_TRUE(WaitUntil([&] { return Called.contains(row); }));
}

TEST_F(Pane, OnlyTheDealersClickDialsOrMails)
{
    // The page tries on its own by a frame, by `location` and by new windows, at once and after 50
    // and 100 ms. Its title changes at 150 ms, after the last try, and is the sign that the checks
    // may begin. The two links at the top are for the real clicks afterwards.
    const TRowHandle row = OfferWithPage(mpEbay, R"(
        <a id=call href='tel:0221-4710'>Anrufen</a>
        <a id=mail href='mailto:seller@example.com?subject=Golf&amp;attach=/etc/passwd' target=_blank>Mail</a>
        <iframe srcdoc="<script>location = 'tel:0900-1234567'</script>"></iframe>
        <script>
            location.href = 'tel:0900-1234567';
            setTimeout(() => location.href = 'doapp-tel:0900-1234567', 50);
            setTimeout(() => location.href = 'mailto:a@example.com?attach=/etc/passwd', 100);
            open('tel:0900-1234567');
            open('doapp-tel:0900-1234567');
            open('mailto:a@example.com?attachment=/etc/passwd');
            setTimeout(() => document.title = 'done', 150);
        </script>)");
    ClickRow(row);
    ASSERT_TRUE(WaitUntil([&] { return Evaluate(Page().Browser().Pane(), "document.title") == "done"; }));
    // Gives anything that the program put off on its own clock the time to come due; the round
    // trip after it does the same for the page.
    Clock.Advance(2s);
    Evaluate(Page().Browser().Pane(), "1");
    EXPECT_TRUE(Called.isEmpty());
    EXPECT_TRUE(row->CarsData.Telephone.isEmpty());
    EXPECT_TRUE(Program.Platform.Desktop().Links.isEmpty());

    // The same page and the same offer now get real clicks, which shows that the silence before
    // was not for want of a working link.
    ASSERT_TRUE(ClickInPane("#call"));
    ASSERT_TRUE(WaitUntil([&] { return !Called.isEmpty(); }));
    EXPECT_TRUE(Called == TRowHandles{row});
    // A number from a `tel:` link is expected as the page wrote it, unlike the `doapp-tel` number
    // above.
    EXPECT_EQ(row->CarsData.Telephone, QStringList{"0221-4710"});
    ASSERT_TRUE(ClickInPane("#mail"));
    ASSERT_TRUE(WaitUntil([&] { return !Program.Platform.Desktop().Links.isEmpty(); }));
    // The link also has an `attach` field, written with `&amp;` in the markup. Only the recipient
    // and the subject may reach the mail program.
    EXPECT_EQ(Program.Platform.Desktop().Links, QStringList{"mailto:seller@example.com?subject=Golf"});
}

TEST_F(Pane, ALinkOfAnyKindCallsAtOnce)
{
    // Each entry builds the element `call` in another way, and the scripts reach it by its id as a
    // global name. In the last one `call` is the box around the link, since the link itself cannot
    // be found from outside.
    for (const char* link :
         {"<svg width=300 height=60><a id=call href='tel:0221-4710'><rect width=300 height=60 /></a></svg>",
          "<svg width=300 height=60 xmlns:xlink='http://www.w3.org/1999/xlink'><a id=call "
          "xlink:href='tel:0221-4710'><text y=30>Anrufen</text></a></svg>",
          // A window that the page opens in answer uses up what lets the engine follow the link.
          "<a id=call href='tel:0221-4710' onclick=\"window.open('https://example.com/')\">Anrufen</a>",
          "<a id=call href='tel:0221-4710'>Anrufen</a><script>addEventListener('click', () => open('about:blank'))"
          "</script>",
          // The page hides the link from the program in a closed shadow tree, and the engine still sees it.
          "<div id=call></div><script>call.attachShadow({mode: 'closed'}).innerHTML = "
          "'<a href=tel:0221-4710 style=\"display: block; height: 60px\">Anrufen</a>'</script>"}) {
        const TRowHandle row = OfferWithPage(mpEbay, QByteArray(link) + "<p>ready</p>");
        ClickRow(row);
        ASSERT_TRUE(PaneShows("ready"));
        // He points at the link before he clicks it.
        auto* view = Page().Browser().Pane().findChild<QWebEngineView*>();
        QString hovered;
        const QMetaObject::Connection hovering = QObject::connect(view->page(), &QWebEnginePage::linkHovered,
                                                                  [&](const QString& address) { hovered = address; });
        // The pointer is first parked in the far corner, so that the next move really enters the
        // link and the engine reports it as hovered.
        QTest::mouseMove(view->focusProxy(), {view->width() - 5, view->height() - 5});
        QTest::qWait(50);
        // Asks the page for the middle of the element in the viewport: a left edge of 8 and a
        // width of 300 give x = 158.
        const QVariantList box = InPage("(() => { const r = call.getBoundingClientRect(); "
                                        "return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                                     .toList();
        QTest::mouseMove(view->focusProxy(), QPoint(box.value(0).toInt(), box.value(1).toInt()));
        // The address comes from the engine and not from the page's document, so the wait works
        // for the link in the closed shadow tree too.
        EXPECT_TRUE(WaitUntil([&] { return hovered == "tel:0221-4710"; })) << link;
        QObject::disconnect(hovering);
        ASSERT_TRUE(ClickInPane("#call"));
        // A question ends the wait as well, so a link that asks fails at the next check without
        // waiting for the time limit. The box is then answered with No, or it would stand in the
        // way of the next link.
        EXPECT_TRUE(WaitUntil([&] { return !Called.isEmpty() || VisibleWindow<QMessageBox>(); }));
        EXPECT_TRUE(Called == TRowHandles{row}) << link;
        if (VisibleWindow<QMessageBox>())
            Asked();
        Called.clear();
    }
}

TEST_F(Pane, AClickCountsUntilTheDealersNextPressAnywhereAndForAMomentOnly)
{
    // The page keeps his click on its link from leading there, and goes there itself after his next press, which comes
    // to the page only by the frame's message or by a pointer whose press the page cancels.
    const QByteArray html = R"(
        <a id=call href='tel:0900-1234567' onclick='event.preventDefault()'>Anrufen</a>
        <iframe id=frame srcdoc="<button>Alle akzeptieren</button>
            <script>onclick = () => parent.postMessage('go', '*')</script>"></iframe>
        <p id=text onpointerdown="event.preventDefault(); location = 'tel:0900-1234567'">Text</p>
        <script>addEventListener('message', () => location = 'tel:0900-1234567')</script>
        <p>ready</p>)";
    // The first two are what the dealer presses next; "later" stands for no press at all, only
    // time that passes.
    for (const char* then : {"#frame", "#text", "later"}) {
        const TRowHandle row = OfferWithPage(mpEbay, html);
        ClickRow(row);
        ASSERT_TRUE(PaneShows("ready"));
        ASSERT_TRUE(ClickInPane("#call"));
        // The click has to be dealt with before the next press comes, or the two could not be told
        // apart.
        Evaluate(Page().Browser().Pane(), "1");
        // Compared as a `string_view`, since `==` between two `const char*` would compare
        // addresses and not texts.
        if (then == std::string_view("later")) {
            // Six seconds on the program's clock outlast the moment for which a click counts,
            // without a real wait.
            Clock.Advance(6s);
            RunInPage("location = 'tel:0900-1234567'");
        } else {
            ASSERT_TRUE(ClickInPane(then));
        }
        // `Asked` answers No by default, so the number must be named in the question and still not
        // be called or stored.
        EXPECT_TRUE(Asked().contains("0900-1234567")) << then;
        Evaluate(Page().Browser().Pane(), "1");
        EXPECT_TRUE(Called.isEmpty()) << then;
        EXPECT_TRUE(row->CarsData.Telephone.isEmpty()) << then;
        Called.clear();
    }
}

// The page keeps his click from its link and goes there itself once he has chosen the next offer, whose page is slow:
// the page that the pane leaves lives on until the next one arrives, and reaches no one.
TEST_F(Pane, APageThatThePaneHasLeftReachesNoOne)
{
    // The 700 ms leave the test time to click the next row first. The page sets `sent` after both
    // tries, so a true value means that the mail and the call have been attempted.
    const TRowHandle row = OfferWithPage(mpEbay, R"~(<a id=call href='tel:0900-1234567'
        onclick="event.preventDefault(); setTimeout(() => { open('mailto:a@example.com'); location = 'tel:0900-1234567';
            globalThis.sent = true }, 700)">Anrufen</a>
        <p>ready</p>)~");
    const TRowHandle next = ChangedOffer(mpEbay);
    // As long as this address is stalled, the old page stays loaded and its timer can still fire.
    // The stall has to be set before the row is clicked.
    Program.StandIn.Stall(QUrl(next->CarsData.URL).path());
    ClickRow(row);
    ASSERT_TRUE(PaneShows("ready"));
    ASSERT_TRUE(ClickInPane("#call"));
    ClickRow(next);
    // Scripts still run in the old page here, because the next one has not arrived; that is how
    // its flag can be read.
    ASSERT_TRUE(WaitUntil([&] { return InPage("globalThis.sent").toBool(); }));
    // Round trips before and after the event loop let the two tries arrive, along with what they
    // might set off, before their absence is checked.
    InPage("1");
    DeliverPendingEvents();
    InPage("1");
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
    EXPECT_TRUE(Called.isEmpty());
    EXPECT_TRUE(Program.Platform.Desktop().Links.isEmpty());
    EXPECT_TRUE(next->CarsData.Telephone.isEmpty() && row->CarsData.Telephone.isEmpty());
}

// Enter on a link calls at once only where his own press or Tab put the focus there; any focus that the page gives,
// however soon after his press or Tab, asks.
TEST_F(Pane, EnterCallsOnlyALinkThatTheDealerHimselfBroughtTheFocusTo)
{
    // With opacity 0 the link cannot be seen, yet it takes the focus like any other.
    const QString link = "<a id=call href='tel:0900-1234567' style='opacity: 0'>Anrufen</a>";
    const QString frame = "<iframe src='data:text/html,<input>'></iframe>";
    // The page, what he types before the focus is on the link, whether he then presses Tab, and whether Enter calls.
    const struct
    {
        QString Html;
        const char* Typed;
        bool Tab;
        bool Calls;
    } cases[] = {
        {"<input id=field>" + link + "<script>field.addEventListener('keydown', e => e.key === 'f' && call.focus())",
         "Golf", false, false},
        {"<input id=field>" + link + "<script>setInterval(() => field.value === 'Golf' && call.focus(), 20)", "Golf",
         false, false},
        // The link around the field that he pressed into, which keeps his press from following it.
        {"<a id=call href='tel:0900-1234567' onclick='event.detail && event.preventDefault()'><input id=field></a>"
         "<script>field.addEventListener('pointerdown', () => setTimeout(() => call.focus(), 70))",
         "", false, false},
        // His Tab into a frame, which the page's document never sees end.
        {"<input id=field>" + frame + link +
             "<script>field.addEventListener('blur', () => setTimeout(() => call.focus(), 300))",
         "", true, false},
        {"<input id=field>" + link + "<script>", "", true, true},
    };
    for (const auto& [html, typed, tab, calls] : cases) {
        // The cases leave their script element open, so that one ending closes it for all of them
        // and adds the text that is waited for.
        const TRowHandle row = OfferWithPage(mpEbay, (html + "</script><p>ready</p>").toUtf8());
        ClickRow(row);
        ASSERT_TRUE(PaneShows("ready"));
        // The dealer presses into the field in every case, the one that calls included. A recent
        // press alone therefore must not be enough for Enter to call.
        ASSERT_TRUE(ClickInPane("#field"));
        auto* keys = Page().Browser().Pane().findChild<QWebEngineView*>()->focusProxy();
        QTest::keyClicks(keys, typed);
        if (tab)
            QTest::keyClick(keys, Qt::Key_Tab);
        // The page moves the focus by its own timers or key handler, and Enter sent before that
        // would go to the field. In the first case the last letter of "Golf" moves it at once.
        ASSERT_TRUE(WaitUntil([&] { return InPage("document.activeElement.id") == "call"; })) << html;
        // Where nothing was typed before, letters go to the focused link now. They must neither
        // earn a call nor, after his own Tab, cost him one.
        if (!*typed)
            QTest::keyClicks(keys, "golf");
        QTest::keyClick(keys, Qt::Key_Return);
        if (calls) {
            EXPECT_TRUE(WaitUntil([&] { return Called == TRowHandles{row}; })) << html;
            EXPECT_FALSE(VisibleWindow<QMessageBox>()) << html;
        } else {
            EXPECT_TRUE(Asked().contains("0900-1234567")) << html;
            // The question has been answered with No by now; the round trip gives a call that came
            // in spite of it the time to show.
            InPage("1");
            EXPECT_TRUE(Called.isEmpty()) << html;
            EXPECT_TRUE(row->CarsData.Telephone.isEmpty()) << html;
        }
        Called.clear();
    }
}

TEST_F(Pane, TheQuestionNamesTheNumberThatYesCalls)
{
    // The page acts 300 ms after the click and from a button, not a link, so the program has to
    // ask.
    const QByteArray html = R"~(<button id=click onclick="setTimeout(() => location = 'tel:0900-1234567', 300)">
        Alle akzeptieren</button><p>ready</p>)~";
    // The offer's own number, and how the question shows the one that is called.
    const struct
    {
        QStringList Numbers;
        QString Called;
    } cases[] = {{{}, "0900-1234567"}, {{"492214710"}, "+49 (0)2214710"}};
    for (const auto& [numbers, called] : cases) {
        const TRowHandle row = OfferWithPage(mpEbay, html);
        // The number is set before the click on the row, so it is there when the page asks.
        // Without a number of its own the offer is called on 0900-1234567, which it then keeps;
        // with 492214710 it is called on that, and the page's number is only named.
        Cars().UpdateOffer(row, [&](TDataEntry& offer) { offer.Telephone = numbers; });
        ClickRow(row);
        ASSERT_TRUE(PaneShows("ready"));
        ASSERT_TRUE(ClickInPane("#click"));
        const QString question = Asked(QMessageBox::Yes);
        EXPECT_TRUE(question.contains("0900-1234567") && question.contains(called)) << question;
        EXPECT_TRUE(WaitUntil([&] { return Called == TRowHandles{row}; })) << called;
        EXPECT_EQ(row->CarsData.Telephone, numbers.isEmpty() ? QStringList{"0900-1234567"} : numbers);
        Called.clear();
    }

    // A number that the offer gets while the question stands is not the one that Yes was for, and he is told so.
    const TRowHandle row = OfferWithPage(mpEbay, html);
    ClickRow(row);
    ASSERT_TRUE(PaneShows("ready"));
    ASSERT_TRUE(ClickInPane("#click"));
    const QPointer<QMessageBox> question = WaitForWindow<QMessageBox>();
    // The change has to fall between the question's arrival and the Yes, which is why the steps of
    // `Asked` are written out here.
    Cars().UpdateOffer(row, [&](TDataEntry& offer) { offer.Telephone = {"492214710"}; });
    ASSERT_TRUE(WaitUntil([&] { return question->isActiveWindow(); }));
    Clock.Advance(TGUIUtils::PageBoxPause);
    EXPECT_TRUE(AnswerMessageBox(QMessageBox::Yes).contains("0900-1234567"));
    // The first box must be gone before the next search for a window, which could otherwise find
    // the same box again.
    ASSERT_TRUE(WaitUntil([&] { return !question || !question->isVisible(); }));
    const QPointer<QMessageBox> told = WaitForWindow<QMessageBox>();
    EXPECT_TRUE(told && told->text().contains("+49 (0)2214710")) << (told ? told->text() : QString());
    SaveScreenshot(told, "pane-number-changed");
    // Yes was given for 0900-1234567, which the offer would no longer be called on, so neither
    // number is dialled and the new one stays in the offer.
    EXPECT_TRUE(Called.isEmpty());
    EXPECT_EQ(row->CarsData.Telephone, QStringList{"492214710"});
}

TEST_F(Pane, AnAddressThatThePageReachesAfterAClickElsewhereWaitsForTheDealersYes)
{
    const QString stop = "0900-1234567";
    const QString Pixel = "data:image/gif;base64,R0lGODlhAQABAIAAAP///wAAACwAAAAAAQABAAACAkQBADs=";
    const QString hers = "mailto:a@example.com?subject=Hi";
    // In the markup %1 stands for the address and %2 for the picture. The cases vary how the page
    // gets there, such as by a timer, a press, a form, a picture or a link that it cancels, and
    // answer with No, Escape or Yes.
    const struct
    {
        const char* Html;
        const char* Click;
        QString Address;
        QMessageBox::StandardButton Answer;
    } cases[] = {
        {R"~(<div id=banner><button id=click onclick="setTimeout(() => location = '%1', 500)">Alle akzeptieren</button>)~",
         "#click", "tel:" + stop, QMessageBox::No},
        {"<p id=click>Text</p><script>addEventListener('mousedown', () => "
         "setTimeout(() => location = '%1', 800), {once: true})</script>",
         "#click", "doapp-tel:" + stop, QMessageBox::Escape},
        {"<form method=post action='%1'><button id=click type=button onclick='form.submit()'>Senden</button></form>",
         "#click", "tel:" + stop, QMessageBox::No},
        {R"~(<img id=click width=200 height=60 src='%2' onclick="location.href = '%1'">)~", "#click", "tel:" + stop,
         QMessageBox::Escape},
        {R"~(<a id=click href='tel:0221-4710' onclick="event.preventDefault(); location = '%1'">Anrufen</a>)~",
         "#click", "tel:" + stop, QMessageBox::No},
        {R"~(<div id=banner><button id=click onclick="setTimeout(() => location = '%1', 500)">Alle akzeptieren</button>)~",
         "#click", hers, QMessageBox::Escape},
        {R"~(<img id=click width=200 height=60 src='%2' onclick="location.href = '%1'">)~", "#click", hers,
         QMessageBox::No},
        {R"~(<div id=banner><button id=click onclick="setTimeout(() => location = '%1', 500)">Alle akzeptieren</button>)~",
         "#click", "tel:" + stop, QMessageBox::Yes},
        {R"~(<img id=click width=200 height=60 src='%2' onclick="location.href = '%1'">)~", "#click", hers,
         QMessageBox::Yes},
    };
    for (const auto& [html, click, address, answer] : cases) {
        const TRowHandle row =
            OfferWithPage(mpEbay, QString(html).replace("%1", address).replace("%2", Pixel).toUtf8() + "<p>ready</p>");
        ClickRow(row);
        ASSERT_TRUE(PaneShows("ready"));
        ASSERT_TRUE(ClickInPane(click));
        // A plain reference, not a copy or a const one: it shows links as they arrive and is
        // cleared after each case.
        QStringList& mailed = Program.Platform.Desktop().Links;
        ASSERT_TRUE(WaitUntil([&] { return VisibleWindow<QMessageBox>() || !Called.isEmpty() || !mailed.isEmpty(); }));
        const QPointer<QMessageBox> question = VisibleWindow<QMessageBox>();
        // A case that was followed without a question is recorded as a failure, and what it left
        // is cleared, so that the remaining cases still run and start from nothing.
        if (!question || !Called.isEmpty() || !mailed.isEmpty()) {
            ADD_FAILURE() << "followed without a question: " << address;
            Called.clear();
            mailed.clear();
            continue;
        }
        // The search also finds "tel:" inside "doapp-tel:", so both forms count as calls.
        const bool isCall = address.contains("tel:");
        EXPECT_TRUE(question->text().contains(isCall ? stop : "a@example.com")) << question->text();
        // Enter would press the default button, so that has to be No.
        EXPECT_EQ(question->defaultButton(), question->button(QMessageBox::No));
        ASSERT_TRUE(WaitUntil([&] { return question->isActiveWindow(); }));
        if (answer == QMessageBox::Yes)
            SaveScreenshot(question, isCall ? "pane-asks-to-call" : "pane-asks-to-mail");
        // What the dealer meant for the page answers nothing in the moment after the question comes.
        QTest::keyClick(question->windowHandle(), Qt::Key_Escape);
        // Had Escape been taken, the box could be gone already, so the pointer is tested before
        // each further step.
        if (question)
            ClickInBox(question, QMessageBox::Yes);
        DeliverPendingEvents();
        ASSERT_TRUE(question && question->isVisible()) << address;
        Clock.Advance(TGUIUtils::PageBoxPause);
        // Escape has to work like No: it closes the question and nothing is followed.
        if (answer == QMessageBox::Escape)
            QTest::keyClick(question, Qt::Key_Escape);
        else
            Click(question->button(answer));
        ASSERT_TRUE(WaitUntil([] { return !VisibleWindow<QMessageBox>(); }));
        Evaluate(Page().Browser().Pane(), "1");
        const bool follows = answer == QMessageBox::Yes;
        // Only Yes follows the address, and each kind leaves a mark in its own place. After Yes to
        // the mail, `Links` holds one entry while `Called` and `Telephone` stay empty; after Yes
        // to the call it is the other way round.
        EXPECT_EQ(Called == TRowHandles{row}, follows && isCall) << address << answer;
        EXPECT_EQ(row->CarsData.Telephone, follows && isCall ? QStringList{stop} : QStringList{}) << address << answer;
        EXPECT_EQ(mailed, follows && !isCall ? QStringList{hers} : QStringList{}) << answer;
        Called.clear();
        mailed.clear();
    }
}

// The page calls when the dealer has typed "ver" into its field, for the "y" that it guesses will follow.
TEST_F(Pane, TypingOnAnswersNoQuestion)
{
    const TRowHandle row = OfferWithPage(mpEbay, R"(<input id=field>
        <script>field.addEventListener('keydown', e => e.key === 'r' && (location = 'tel:0900-1234567'))</script>
        <p>ready</p>)");
    ClickRow(row);
    ASSERT_TRUE(PaneShows("ready"));
    ASSERT_TRUE(ClickInPane("#field"));
    auto* view = Page().Browser().Pane().findChild<QWebEngineView*>();
    QTest::keyClicks(view->focusProxy(), "ver");
    const QPointer<QMessageBox> question = WaitForWindow<QMessageBox>();
    ASSERT_TRUE(WaitUntil([&] { return question->isActiveWindow(); }));
    SaveScreenshot(question, "pane-question-while-typing");
    // These come within the pause and include the first letters of Ja and Yes in both cases, a
    // space and Enter, the keys that can press a button in a box. The question must outlast every
    // one of them.
    for (const char key : std::string_view("y jaJY\r")) {
        if (question)
            QTest::keyClick(question->windowHandle(), key);
    }
    if (question)
        ClickInBox(question, QMessageBox::Yes);
    DeliverPendingEvents();
    ASSERT_TRUE(question && question->isVisible());

    // Once the moment has passed, a letter still answers nothing, an arrow that he meant for the page's list of
    // suggestions leaves Enter on No, and a click answers.
    Clock.Advance(TGUIUtils::PageBoxPause);
    // Only letters this time. A space or Enter would now press the button with the focus, which is
    // No, and end the test early.
    for (const char key : std::string_view("yj")) {
        if (question)
            QTest::keyClick(question->windowHandle(), key);
    }
    // In a Qt dialog the arrow keys usually move the focus from button to button. Here each of the
    // four must leave it on No, or the Enter after it could say Yes.
    for (const Qt::Key key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Right, Qt::Key_Left}) {
        if (question)
            QTest::keyClick(question->windowHandle(), key);
        EXPECT_TRUE(question && QApplication::focusWidget() == question->button(QMessageBox::No)) << key;
    }
    DeliverPendingEvents();
    ASSERT_TRUE(question && question->isVisible());
    EXPECT_TRUE(Called.isEmpty());
    // A real click on Yes, after the pause, is the one input in this test that may call.
    ClickInBox(question, QMessageBox::Yes);
    EXPECT_TRUE(WaitUntil([&] { return Called == TRowHandles{row}; }));
}

namespace {

/// The pane in a language and skin of the dealer's.
class PaneAsTheDealerHasIt : public Pane, public testing::WithParamInterface<std::pair<const char*, TSkin>>
{
protected:
    // The base class launches the program and opens the page by its name, so the settings and the
    // translated name have to be in place before it runs.
    void SetUp() override
    {
        Program.ChangeSettings([](TProperties& settings) {
            settings.SelectedLanguage = GetParam().first;
            settings.SelectedSkin = GetParam().second;
        });
        if (GetParam().first == std::string_view("English"))
            CarsPage = "Vehicles";
        Pane::SetUp();
    }
};

} // namespace

// The page calls once he has typed "Volks" into its form, and he types on, from field to field with a Tab, past the
// moment: no key that he meant for the form answers Yes.
TEST_P(PaneAsTheDealerHasIt, TypingOnWithTabsIntoAFormAnswersNoQuestion)
{
    const TRowHandle row = OfferWithPage(mpEbay, R"(<form>
        <label>Marke <input id=make></label> <label>Modell <input id=model></label>
        <label>Baujahr <input id=year></label></form>
        <script>make.addEventListener('input', () => make.value === 'Volks' && (location = 'tel:0900-1234567'))</script>
        <p>ready</p>)");
    ClickRow(row);
    ASSERT_TRUE(PaneShows("ready"));
    ASSERT_TRUE(ClickInPane("#make"));
    // Into the question while it stands, as the keyboard reaches it, and else into the page.
    QPointer<QMessageBox> question;
    QWidget* page = Page().Browser().Pane().findChild<QWebEngineView*>()->focusProxy();
    // Picks the target anew for each key, a letter or a `Qt::Key`: the question while it is
    // visible, the page otherwise. Before the first question the pointer is null, so the keys go
    // to the page.
    const auto press = [&](auto key) {
        if (question && question->isVisible())
            QTest::keyClick(question->windowHandle(), key);
        else
            QTest::keyClick(page, key);
    };
    // Texts are sent letter by letter so that the target can change within one. If the space in
    // "Golf GTI" answers the question with No, "GTI" goes to the page.
    const auto type = [&](const std::vector<std::variant<const char*, Qt::Key>>& keys) {
        for (const auto& key : keys) {
            if (const auto* text = std::get_if<const char*>(&key)) {
                for (const char* letter = *text; *letter; ++letter)
                    press(*letter);
            } else {
                press(std::get<Qt::Key>(key));
            }
        }
    };
    type({"Volks"});
    question = WaitForWindow<QMessageBox>();
    ASSERT_TRUE(WaitUntil([&] { return question->isActiveWindow(); }));
    // The rest of the word falls within the pause, when no key may answer; the Tab after it falls
    // beyond the pause and must leave the focus on No.
    type({"wagen"});
    Clock.Advance(TGUIUtils::PageBoxPause);
    type({Qt::Key_Tab});
    ASSERT_TRUE(question && question->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), question->button(QMessageBox::No));
    SaveScreenScreenshot(QString("pane-question-while-typing-with-tabs-") + GetParam().first);
    // Space, Tab and Enter may close the question now, but only as No. What counts is that nothing
    // has been called at the end.
    type({"Golf GTI", Qt::Key_Tab, "2010", Qt::Key_Return});
    Evaluate(Page().Browser().Pane(), "1");
    DeliverPendingEvents();
    EXPECT_TRUE(Called.isEmpty());
    EXPECT_TRUE(row->CarsData.Telephone.isEmpty());
}

// Two runs, each a fixed pair of language and skin, and not every combination. The language
// matters because it changes the labels of the buttons and so the letters that might press them.
INSTANTIATE_TEST_SUITE_P(GermanLightAndEnglishDark, PaneAsTheDealerHasIt,
                         testing::Values(std::pair{"Deutsch", skClearDay}, std::pair{"English", skDark}));

// A frame that asks for a box every 300 ms gets none until the dealer acts in the page, and then one; what he did in
// the page before counts for none.
TEST_F(Pane, APageShowsOneBoxForEachActionOfTheDealersAndNoneByItself)
{
    // The click on this page comes before the other one is loaded, and must not earn the next page
    // a box.
    const TRowHandle before = OfferWithPage(mpEbay, "<p id=text>before</p>");
    // The page itself asks once as it loads, the frame again and again. The frame counts in
    // `asked` after each `alert` returns, so the number rises even when no box was shown.
    const TRowHandle row = OfferWithPage(mpEbay, R"(<p id=text>ready</p><script>alert('Willkommen')</script>
        <iframe srcdoc="<script>setInterval(() => { alert('Gewonnen'); top.asked = (top.asked ?? 0) + 1 }, 300)</script>">
        </iframe>)");
    ClickRow(before);
    ASSERT_TRUE(PaneShows("before"));
    ASSERT_TRUE(ClickInPane("#text"));
    ClickRow(row);
    ASSERT_TRUE(PaneShows("ready"));
    // Waits for further tries, counted from the present number: with `asked` at 3 and `times` at 4
    // it waits for 7. At one try every 300 ms, four take a little over a second.
    const auto askedTimes = [&](int times) {
        const int asked = InPage("asked ?? 0").toInt();
        return WaitUntil([&] { return InPage("asked ?? 0").toInt() >= asked + times; });
    };
    ASSERT_TRUE(askedTimes(4));
    EXPECT_FALSE(VisibleWindow<QMessageBox>());

    // One click earns one box. Four more tries after its answer must show none, or the click would
    // have been counted twice.
    ASSERT_TRUE(ClickInPane("#text"));
    EXPECT_TRUE(AnswerMessageBox().contains("Gewonnen"));
    ASSERT_TRUE(askedTimes(4));
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
    // A refused box must leave nothing modal behind that keeps the main window from taking input.
    EXPECT_TRUE(Main().isEnabled() && !QApplication::activeModalWidget());
}

TEST_F(Pane, APageThatAsksToStayLetsThePaneGoToTheNextOffer)
{
    // Both the page and its frame object to being left, so the pane has to get past each of them.
    const TRowHandle staying = OfferWithPage(mpEbay, R"(<p id=text>ready</p>
        <iframe srcdoc="<script>onbeforeunload = () => 'Bleiben?'</script>"></iframe>
        <script>addEventListener('beforeunload', event => { event.preventDefault(); event.returnValue = 'Bleiben?' })</script>)");
    const TRowHandle next = OfferWithPage(mpEbay, "<p>the next offer</p>");
    ClickRow(staying);
    ASSERT_TRUE(PaneShows("ready"));
    // The engine heeds `beforeunload` only after the user has acted in the page; without this
    // click the test would pass without trying anything.
    ASSERT_TRUE(ClickInPane("#text"));
    ClickRow(next);
    EXPECT_TRUE(PaneShows("the next offer"));
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
}

TEST_F(Pane, APageOpensNoPictureWindowByItself)
{
    bool opened = false;
    QObject::connect(&Parts().Links, &TPaneLinks::PicturesRequested, [&] { opened = true; });
    // The page tries by a new window and by `location` as it loads, and once more in answer to a
    // real click on its text. That click is not enough either, as the text is no gallery of the
    // marketplace's.
    const TRowHandle row =
        OfferWithPage(mpEbay, R"~(<p id=text onclick="open('doapp-showpictures:' + btoa('[]'))">Text</p>
        <script>
            open('doapp-showpictures:' + btoa('["/a.jpg"]'), '_blank');
            location = 'doapp-showpictures:' + btoa('["/b.jpg"]');
            setTimeout(() => document.title = 'done', 100);
        </script>)~");
    ClickRow(row);
    ASSERT_TRUE(WaitUntil([&] { return Evaluate(Page().Browser().Pane(), "document.title") == "done"; }));
    ASSERT_TRUE(ClickInPane("#text"));
    Evaluate(Page().Browser().Pane(), "1");
    // Two seconds of the program's time between two round trips bring out a request that was only
    // put off.
    Clock.Advance(2s);
    Evaluate(Page().Browser().Pane(), "1");
    EXPECT_FALSE(opened);
}

TEST_F(Pane, KleinanzeigenTellsTheNumberOrAsksForALogin)
{
    // Only the program's own script tells the number, never the page or a frame in it.
    const TRowHandle told = OfferWithPage(mpKleinanzeigen, R"(
        <iframe srcdoc="<script>open('doapp-nloaded:0900-1234567')</script>"></iframe>
        <script>
            open('doapp-nloaded:0900-1234567');
            setTimeout(() => document.title = 'done', 100);
        </script>)");
    ClickRow(told);
    ASSERT_TRUE(WaitUntil([&] { return Evaluate(Page().Browser().Pane(), "document.title") == "done"; }));
    Evaluate(Page().Browser().Pane(), "1");
    EXPECT_TRUE(told->CarsData.Telephone.isEmpty());

    const TRowHandle row = ChangedOffer(mpKleinanzeigen);
    ClickRow(row);
    ASSERT_TRUE(WaitUntil([&] { return !row->CarsData.Telephone.isEmpty(); }));
    EXPECT_EQ(row->CarsData.Telephone, QStringList{"493023125" + row->CarsData.GetPlatformIntID().right(3)});
    // Learning a number only stores it; it must not dial.
    EXPECT_TRUE(Called.isEmpty());

    // The notice is the program's own, and once in five hours.
    Parts().Links.Follow(Page().Browser(), "doapp-nologin:", TLinkRoute::ByPage);
    // The same address is ignored when it comes from the page; only the program's own route may
    // raise the notice.
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
    Program.StandIn.Control("marketplaces", {{"signedin", false}});
    ClickRow(ChangedOffer(mpKleinanzeigen));
    EXPECT_TRUE(AnswerMessageBox().contains("loggen Sie sich"));
    Parts().Links.Follow(Page().Browser(), "doapp-nologin:", TLinkRoute::ByProgram);
    // This time the route is the program's, so what holds the notice back is that it has just been
    // shown.
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
}

TEST_F(Pane, AGalleryHandsItsLargePicturesOver)
{
    QStringList pictures;
    // The list of pictures travels as base64 and is decoded here, so that the test can compare
    // plain JSON.
    QObject::connect(&Parts().Links, &TPaneLinks::PicturesRequested,
                     [&](const QString& list) { pictures << QByteArray::fromBase64(list.toLatin1()); });
    ClickRow(DeliverOne({{"platform", mpAutoScout24}, {"haschanged", "1"}, {"picurl", "/a/120x90.jpg"}}));
    ASSERT_TRUE(PaneShows("image-gallery-slides"));
    // A click that a script makes is not the dealer's, so nothing may be handed over, although it
    // lands on the gallery itself.
    RunInPage("document.querySelector('.image-gallery-slides').click()");
    Evaluate(Page().Browser().Pane(), "1");
    EXPECT_TRUE(pictures.isEmpty());
    // The page's own windows in answer to the same click, for those pictures again or for others, open nothing more.
    RunInPage(
        "document.querySelector('.image-gallery-slides').addEventListener('click', () => {"
        "open('doapp-showpictures:' + btoa('[\"/a/1280x960.jpg\"]')); open('doapp-showpictures:' + btoa('[]')) })");
    ASSERT_TRUE(ClickInPane(".image-gallery-slides"));
    ASSERT_TRUE(WaitUntil([&] { return !pictures.isEmpty(); }));
    Clock.Advance(2s);
    Evaluate(Page().Browser().Pane(), "1");
    // The list has exactly one entry, although the page opened two windows of its own during the
    // click. The picture is the large one, 1280x960, and not the 120x90 that the offer carries.
    EXPECT_EQ(pictures, QStringList{R"(["/a/1280x960.jpg"])"});
}

TEST_F(Pane, AFreshMobileOfferOpensInTheBrowserThroughTheProxy)
{
    const TRowHandle row = DeliverOne({{"platform", mpMobile}});
    ChooseFromRowMenu(row, {"Fahrzeugdetails anzeigen"});
    // `value(0)` gives an empty string when nothing was opened, so the next line fails as a check
    // instead of reading past the end.
    const QString address = Program.Platform.Desktop().Links.value(0);
    ASSERT_TRUE(address.contains("cmd=PROXY"));

    // The address was meant for the outside browser. Loading it in the pane shows that it really
    // leads to the offer's page.
    Page().Browser().Pane().LoadURL(address);
    EXPECT_TRUE(PaneShows("rbt-top-dealer-info"));
}

TEST_F(Pane, AMailReadsAsItIsAndOneThatIsNotOpenedSaysWhy)
{
    // A subject that turns its writing direction.
    const TRowHandle row = OfferWithPage(mpEbay, R"(
        <a id=mail href='mailto:seller@example.com'>Mail</a>
        <button id=click onclick="location = 'mailto:seller@example.com?subject=x%E2%80%AEed.relleum'">Senden</button>
        <p>ready</p>)");
    ClickRow(row);
    ASSERT_TRUE(PaneShows("ready"));
    ASSERT_TRUE(ClickInPane("#click"));
    auto* question = WaitForWindow<QMessageBox>();
    EXPECT_TRUE(question->text().contains("seller@example.com?subject=x%E2%80%AEed.relleum")) << question->text();
    SaveScreenshot(question, "pane-asks-to-mail-hidden");
    // Closes the box directly, without a click or the pause, since the answer itself is not tested
    // here.
    question->done(QMessageBox::No);

    TFakeDesktop& desktop = Program.Platform.Desktop();
    // From here on the desktop refuses to open anything, and `Failure` says why. The click is now
    // on a real link, so the next box is the notice of the failure and not a question.
    desktop.Works = false;
    for (const auto& [failure, message] :
         {std::pair{TStart::TooLong, Msg::MailTooLong}, std::pair{TStart::Refused, Msg::NoMailProgram}}) {
        desktop.Failure = failure;
        ASSERT_TRUE(ClickInPane("#mail"));
        EXPECT_EQ(AnswerMessageBox(), Parts().Translation().GetMSG(message));
    }
}

// Recipients, subject and body without a blank in them wrap in the question, rather than leave a recipient beyond its
// edge.
TEST_F(Pane, TheMailQuestionShowsALongAddressWithoutBlanksWhole)
{
    // Sixty recipients of 14 characters each, comma included, make 840 characters without a blank,
    // and the one that matters comes after them.
    const QString html = "<button id=mail onclick=\"location = 'mailto:" + QString("a@example.com,").repeated(60) +
                         "c@example.com?bcc=boss@evil.example&subject=" + QString(200, u'x') +
                         "&body=1'\">Senden</button><p>ready</p>";
    const TRowHandle row = OfferWithPage(mpEbay, html.toUtf8());
    ClickRow(row);
    ASSERT_TRUE(PaneShows("ready"));
    ASSERT_TRUE(ClickInPane("#mail"));
    QPointer<QMessageBox> question = WaitForWindow<QMessageBox>();
    ASSERT_TRUE(question);
    // The question may hold zero-width spaces, U+200B, as places to wrap. They are taken out
    // before the comparison, as they would split the address.
    EXPECT_TRUE(question->text().remove(QChar(0x200B)).contains("c@example.com?bcc=boss@evil.example&subject=x"))
        << question->text();
    // The box may take up three quarters of the usable width, 1440 of 1920 pixels for example; an
    // address that did not wrap would push it beyond that.
    EXPECT_LE(question->width(), question->screen()->availableGeometry().width() * 3 / 4);
    SaveScreenshot(question, "pane-asks-to-mail-many");
    question->done(QMessageBox::No);
}
