#include "ui/browser/browser_pane.h"

#include "platform/environment.h"
#include "support/fake_clock.h"
#include "support/widgets/browser.h"
#include "support/widgets/widgets.h"
#include "ui/browser/addresses.h"
#include "ui/gui_utils.h"
#include "ui/skins.h"

#include <QDesktopServices>

#include <httplib.h>

#include <thread>

namespace {

/// Answers /STATUS with that status and a page that repeats the request's headers. /401 and a host other than our own,
/// for which it plays the proxy, first ask for a login.
class TEchoServer
{
public:
    TEchoServer()
    {
        fServer.set_keep_alive_timeout(1);
        fServer.set_read_timeout(1);
        fServer.Get(R"((.*)/(\d+))", Answer);
        Port = fServer.bind_to_any_port("127.0.0.1");
        fThread = std::jthread([this] { fServer.listen_after_bind(); });
        EXPECT_TRUE(WaitUntil([this] { return fServer.is_running(); }));
    }
    ~TEchoServer() { fServer.stop(); }

    QString Address(int status, const QString& host = "127.0.0.1") const
    {
        return QString("http://%1:%2/%3").arg(host).arg(Port).arg(status);
    }

    int Port = 0;

private:
    static void Answer(const httplib::Request& request, httplib::Response& response)
    {
        response.status = std::stoi(request.matches[2]);
        if (response.status == 401 && request.has_header("Authorization"))
            response.status = 200;
        if (request.matches[1].length() > 0 && !request.has_header("Proxy-Authorization"))
            response.status = 407;
        response.set_header("WWW-Authenticate", "Basic realm=\"start\"");
        response.set_header("Proxy-Authenticate", "Basic realm=\"proxy\"");
        std::string page;
        for (const auto& [name, value] : request.headers)
            page.append(name).append(": ").append(value).append("<br>");
        response.set_content(request.has_param("empty") ? "" : page, "text/html");
    }

    httplib::Server fServer;
    std::jthread fThread;
};

/// Hears the addresses that the engine itself would hand to the desktop, which it never may.
class TDesktopLinks final : public QObject
{
    Q_OBJECT

public:
    TDesktopLinks()
    {
        for (const char* scheme : Schemes)
            QDesktopServices::setUrlHandler(scheme, this, "Open");
    }
    ~TDesktopLinks() override
    {
        for (const char* scheme : Schemes)
            QDesktopServices::unsetUrlHandler(scheme);
    }

    QStringList Opened;

public slots:
    void Open(const QUrl& address) { Opened << address.toString(); }

private:
    static constexpr std::array Schemes = {"tel", "mailto", "doapp-tel"};
};

struct BrowserPane : testing::Test
{
    explicit BrowserPane(bool useProxy = false) : Engine(Settings(useProxy), Clock, Translation)
    {
        Pane.resize(640, 400);
        Pane.show();
        QObject::connect(&Pane, &TDUVUzozivr::OnLoadEnd, [this](auto, int status) { Results << status; });
        QObject::connect(&Pane, &TDUVUzozivr::OnLoadError, [this](int code) { Results << code; });
    }

    TBrowserSettings Settings(bool useProxy) const
    {
        TBrowserSettings settings = TestBrowserSettings(Folder);
        settings.Proxy = {useProxy, "127.0.0.1", Server.Port, true, "eva", "secret"};
        return settings;
    }

    /// The status or error code of the next load to end.
    int Result()
    {
        return WaitUntil([this] { return !Results.isEmpty(); }, 20s) ? Results.takeFirst() : 0;
    }

    int Load(const QString& address, const QString& userAgent = {})
    {
        Pane.LoadURL(address, userAgent);
        return Result();
    }

    int Show(const QString& html)
    {
        Pane.LoadString(html);
        return Result();
    }

    TTempFolder Folder;
    TEchoServer Server;
    TFakeClock Clock;
    TTestTranslation Translation;
    TBrowserEngine Engine;
    QList<int> Results;
    TDUVUzozivr Pane{Engine};
    TDesktopLinks Desktop;
};

struct BrowserPaneBehindProxy : BrowserPane
{
    BrowserPaneBehindProxy() : BrowserPane(true) {}
};

TEST_F(BrowserPane, StartsNoEngineForBlankOrRefusedAddresses)
{
    Pane.LoadURL("");
    Pane.LoadURL("about:blank");
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)", "data:text/html,x", "chrome://gpu"})
        EXPECT_EQ(Load(address), TDUVUzozivr::ErrorRefusedAddress);
    EXPECT_FALSE(Engine.IsStarted());
    EXPECT_EQ(Pane.Url(), "about:blank");
}

TEST_F(BrowserPane, ReportsStatusSourceAndHistory)
{
    for (const int status : {200, 403, 410}) {
        EXPECT_EQ(Load(Server.Address(status)), status);
        EXPECT_TRUE(Pane.HTML().contains("de-DE,de;q=0.9,en-US;q=0.8,en;q=0.7") && Pane.HTML().contains("iPhone"));
        EXPECT_FALSE(Pane.IsLoading());
    }
    Pane.GoBack();
    EXPECT_EQ(Result(), 403);
    EXPECT_EQ(Pane.Url(), Server.Address(403));
    EXPECT_TRUE(Pane.CanGoForward());
    EXPECT_EQ(Load(Server.Address(404) + "?empty=1"), 404);
    EXPECT_LT(Load("http://127.0.0.1:1/"), 0);
}

TEST_F(BrowserPane, SendsTheChosenUserAgent)
{
    Engine.SetDesktopView(true);
    Load(Server.Address(200), "Special/1");
    EXPECT_TRUE(Pane.HTML().contains("User-Agent: Special/1"));
    Load(Server.Address(201));
    EXPECT_TRUE(Pane.HTML().contains("Linux"));
}

TEST_F(BrowserPane, ShowsHtmlOfAnyLengthInTheSkinsColourScheme)
{
    ApplySkin(skDark);
    for (const int length : {10, 3'000'000}) {
        EXPECT_EQ(Show("<!--" + QString(length, u'ä') +
                       "--><p>Grüße, tel: 1 #</p><script>document.write('dark=' + "
                       "matchMedia('(prefers-color-scheme: dark)').matches)</script>"),
                  200);
        EXPECT_TRUE(Pane.HTML().contains("Grüße") && Pane.HTML().contains("dark=true")) << length;
        EXPECT_EQ(Pane.Url(), "about:blank");
    }
}

// A page may answer the dealer's press with one box, and only within the seconds that the engine allows.
TEST_F(BrowserPane, AnswersThePressOfTheDealersWithOneBoxSoonAfter)
{
    ASSERT_EQ(Show("<p id=late onclick=\"setTimeout(() => { alert('late'); document.title = 'late' }, 200)\">late</p>"
                   "<p id=soon onclick=\"alert('soon'); alert('again'); document.title = 'soon'\">soon</p>"),
              200);
    ASSERT_TRUE(ClickInPage(Pane, "#late"));
    Clock.Advance(5001ms);
    ASSERT_TRUE(WaitUntil([&] { return Evaluate(Pane, "document.title") == "late"; }));
    DeliverPendingEvents();
    EXPECT_FALSE(VisibleWindow<QMessageBox>());

    ASSERT_TRUE(ClickInPage(Pane, "#soon"));
    ASSERT_TRUE(WaitUntil([&] { return Evaluate(Pane, "document.title") == "soon"; }));
    Clock.Advance(TGUIUtils::PageBoxPause);
    EXPECT_TRUE(AnswerMessageBox().endsWith("soon"));
    DeliverPendingEvents();
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
}

// Shift, Ctrl or Alt alone is no action of the dealer's that a page may answer with a box, as it is none for the
// engine.
TEST_F(BrowserPane, AnswersNoBareModifierWithABox)
{
    ASSERT_EQ(Show("<input id=field><script>setInterval(() => "
                   "{ alert('Gewonnen'); globalThis.asked = (globalThis.asked ?? 0) + 1 }, 50)</script>"),
              200);
    const auto askedAgain = [&] {
        const int asked = Evaluate(Pane, "globalThis.asked ?? 0").toInt();
        return WaitUntil([&] { return Evaluate(Pane, "globalThis.asked ?? 0").toInt() >= asked + 3; });
    };
    ASSERT_TRUE(ClickInPage(Pane, "#field"));
    QPointer<QMessageBox> box = WaitForWindow<QMessageBox>();
    box->done(QMessageBox::Ok);
    ASSERT_TRUE(WaitUntil([] { return !VisibleWindow<QMessageBox>(); }));
    QWidget* keys = Pane.findChild<QWebEngineView*>()->focusProxy();
    // A lock key, or one that switches the keyboard's level, is as little of an action.
    for (const Qt::Key modifier : {Qt::Key_Shift, Qt::Key_Control, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_CapsLock,
                                   Qt::Key_NumLock, Qt::Key_ScrollLock, Qt::Key_Mode_switch})
        QTest::sendKeyEvent(QTest::Click, keys, modifier, QString(), {});
    ASSERT_TRUE(askedAgain());
    EXPECT_FALSE(VisibleWindow<QMessageBox>());
    QTest::keyClick(keys, Qt::Key_G, Qt::ShiftModifier);
    EXPECT_TRUE(WaitForWindow<QMessageBox>());
}

// A box names the host of the page that the pane shows, from a frame too, and one of a frame without a host of its
// own never reads as the program's.
TEST_F(BrowserPane, NamesThePageThatItShowsInEachBoxOfAPage)
{
    const QString claim = "VUR Rido: Ihre Lizenz ist abgelaufen. Bitte rufen Sie 0900-1234567 an.";
    const QString alerting = "setInterval(() => alert('" + claim + "'), 100)";
    const struct
    {
        QString Script;
        QString Says;
    } cases[] = {
        {"text.onclick = () => alert('" + claim + "')", "Die Seite 127.0.0.1 meldet:"},
        {"const frame = document.createElement('iframe'); frame.sandbox = 'allow-scripts allow-modals';"
         "frame.srcdoc = `<script>" +
             alerting + "</` + `script>`; document.body.append(frame)",
         "Eine eingebettete Seite auf 127.0.0.1 meldet:"},
        {"const frame = document.createElement('iframe');"
         "frame.src = 'data:text/html,' + encodeURIComponent(`<script>" +
             alerting +
             "</` + `script>`);"
             "document.body.append(frame)",
         "Eine eingebettete Seite auf 127.0.0.1 meldet:"},
    };
    for (const auto& [script, says] : cases) {
        ASSERT_EQ(Load(Server.Address(200)), 200);
        Pane.ExecJS("document.body.insertAdjacentHTML('afterbegin', '<p id=text>Text</p>');" + script);
        Evaluate(Pane, "1");
        ASSERT_TRUE(ClickInPage(Pane, "#text"));
        const QPointer<QMessageBox> box = WaitForWindow<QMessageBox>();
        ASSERT_TRUE(box) << says;
        EXPECT_EQ(box->text(), says + "\n\n" + claim);
        EXPECT_EQ(box->windowTitle(), says);
        SaveScreenshot(box, says.startsWith("Eine") ? "page-alert-from-a-frame" : "page-alert");
        box->done(QMessageBox::Ok);
        ASSERT_TRUE(WaitUntil([] { return !VisibleWindow<QMessageBox>(); }));
    }
    // A host too long for the box keeps its end, which names who owns it.
    const QString owner = ".evil.localhost";
    const QString longHost = "vur-rido.de." + QString(50, u'x') + u'.' + QString(50, u'y') + owner;
    ASSERT_EQ(Load(Server.Address(200, longHost)), 200);
    Pane.ExecJS("document.body.insertAdjacentHTML('afterbegin', '<p id=text>Text</p>');"
                "text.onclick = () => alert('" +
                claim + "')");
    Evaluate(Pane, "1");
    ASSERT_TRUE(ClickInPage(Pane, "#text"));
    QPointer<QMessageBox> box = WaitForWindow<QMessageBox>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text().startsWith("Die Seite …")) << box->text();
    EXPECT_TRUE(box->text().contains(owner + " meldet:")) << box->text();
    EXPECT_LE(box->width(), box->screen()->availableGeometry().width() * 3 / 4);
    SaveScreenshot(box, "page-alert-of-a-long-host");
    box->done(QMessageBox::Ok);
    ASSERT_TRUE(WaitUntil([] { return !VisibleWindow<QMessageBox>(); }));

    Show("<p id=text onclick=\"alert('" + claim + "')\">Text</p>");
    ASSERT_TRUE(ClickInPage(Pane, "#text"));
    ASSERT_TRUE(WaitForWindow<QMessageBox>());
    Clock.Advance(TGUIUtils::PageBoxPause);
    EXPECT_EQ(AnswerMessageBox(), "Eine Seite ohne Adresse meldet:\n\n" + claim);
}

// A host that another alphabet's letters make look like a familiar one reads as the engine sends it.
TEST(ShownHost, ShowsOnlyLettersThatPassForNoOthersAndTheEndOfALongHost)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://vur-rido.de/", "vur-rido.de"},
        {"http://autohaus-m\u00FCller.de/", "autohaus-m\u00FCller.de"},
        {"http://vur-r\u0456do.de/", "xn--vur-rdo-vog.de"},
        {"http://vur-r\u0131do.de/", "xn--vur-rdo-vfb.de"},
        {"http://192.168.1.1:8080/", "192.168.1.1"},
        {"http://[::1]/", "::1"},
        {"http://a.b.c.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z.evil.example/",
         "\u2026.d.e.f.g.h.i.j.k.l.m.n.o.p.q.r.s.t.u.v.w.x.y.z.evil.example"},
    };
    for (const auto& [address, shown] : cases)
        EXPECT_EQ(ShownHost(QUrl(QString::fromUtf8(address))), QString::fromUtf8(shown)) << address;
}

TEST_F(BrowserPane, HandsOverOnlyTheLinksThatTheDealerOpensAndEscape)
{
    QStringList heard;
    const auto said = [](TLinkRoute route) -> QString {
        return route == TLinkRoute::DealersClick ? "clicked "
               : route == TLinkRoute::ByPage     ? "page's "
               : route == TLinkRoute::ByProgram  ? "program's "
                                                 : "after ";
    };
    QObject::connect(&Pane, &TDUVUzozivr::OnBeforeLoad,
                     [&](const QString& link, TLinkRoute route) { heard << said(route) + "link " + link; });
    QObject::connect(&Pane, &TDUVUzozivr::OnPopUp,
                     [&](const QString& link, TLinkRoute route) { heard << said(route) + "window " + link; });
    QObject::connect(&Pane, &TDUVUzozivr::OnEscape, [&] { heard << "escape"; });
    const auto heardAll = [&](qsizetype count) {
        const bool done = WaitUntil([&] { return heard.size() >= count; }, 20s);
        Evaluate(Pane, "1"); // Whatever else the page did has arrived by now.
        return done ? std::exchange(heard, {}) : QStringList();
    };
    ASSERT_EQ(Show(R"(<style>a, iframe { display: block; width: 200px; height: 30px }</style>
        <a id=tel href='tel:+49301234'>tel</a><a id=own href='doapp-tel:030 1234'>own</a>
        <a id=mail href='mailto:a@example.com'>mail</a><a id=window href='mailto:b@example.com' target=_blank>window</a>
        <iframe id=frame srcdoc="<a href='tel:0900666' style='display: block; height: 100vh'>frame</a>"></iframe>)"),
              200);

    for (const char* script :
         {"location = 'tel:0900666'", "location = 'doapp-tel:0900666'",
          "location = 'mailto:c@example.com?attach=/etc/passwd'", "frame.contentWindow.location = 'tel:0900666'",
          "open('tel:0900666')", "open('mailto:c@example.com?attach=/etc/passwd')"})
        Pane.ExecJS(script);
    EXPECT_EQ(heardAll(2),
              (QStringList{"page's window tel:0900666", "page's window mailto:c@example.com?attach=/etc/passwd"}));
    // Only what the program's own script opened comes as its own, in whatever spelling.
    Pane.RunProgramScript("OpenProgramLink('doapp-nloaded:+49 (30) 1234-5')");
    Pane.ExecJS("open('doapp-nloaded:0900666')");
    QStringList opened = heardAll(2);
    opened.sort();
    EXPECT_EQ(opened,
              (QStringList{"page's window doapp-nloaded:0900666", "program's window doapp-nloaded:+49 (30) 1234-5"}));

    // Each is heard before the next click, which the page could else have taken for its own.
    QStringList clicked;
    for (const char* link : {"#frame", "#tel", "#own", "#mail", "#window"}) {
        ASSERT_TRUE(ClickInPage(Pane, link)) << link;
        if (link != std::string_view("#frame"))
            clicked << heardAll(1);
    }
    EXPECT_EQ(clicked, (QStringList{"clicked link tel:+49301234", "clicked link doapp-tel:030 1234",
                                    "clicked link mailto:a@example.com", "clicked window mailto:b@example.com"}));
    EXPECT_EQ(Pane.Url(), "about:blank");
    EXPECT_TRUE(Results.isEmpty());

    Pane.SetBrowserFocus();
    QTest::keyClick(Pane.focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(heard, QStringList{"escape"});
    SaveScreenshot(&Pane, "browser-pane");
}

TEST_F(BrowserPane, CountsAsTheDealersClickOnlyOneThatHisPressOnThatLinkLedTo)
{
    QStringList heard;
    QObject::connect(&Pane, &TDUVUzozivr::OnBeforeLoad, [&](const QString& link, TLinkRoute route) {
        heard << (route == TLinkRoute::DealersClick ? "clicked " : "after ") + link;
    });
    QObject::connect(&Pane, &TDUVUzozivr::OnPopUp, [&](const QString& link, TLinkRoute route) {
        heard << (route == TLinkRoute::DealersClick ? "clicked window " : "after window ") + link;
    });
    const QString faceInLink = "<script>customElements.define('x-box', class extends HTMLElement {"
                               "static formAssociated = true; constructor() { super(); this.attachInternals(); } })"
                               "</script><a href='tel:0900'><x-box id=box></x-box></a>";
    const QString reopens = "<a id=click href='tel:0900' onclick=\"event.preventDefault(); document.open(); "
                            "document.write('<a id=new href=tel:0221>Anrufen</a>'); document.close()\">Anrufen</a>";
    const QString shadow = "<div id=click></div><script>click.attachShadow({mode: '%1'}).innerHTML = "
                           "'<a href=tel:0221 style=\"display: block; height: 30px\">Anrufen</a>'</script>";
    // What the dealer clicks, with which button, what follows then (Enter in `#click`, a click or a script of the
    // page's), and what the pane hands over, if anything.
    const struct
    {
        const char* Click;
        Qt::MouseButton Button;
        const char* Then;
        const char* Heard;
        QString Html;
    } cases[] = {
        // A label passes its click on to its control, and a form its Enter to its button, wherever they are.
        {"#click", Qt::LeftButton, "", "after tel:0900",
         "<label id=click for=box>Alle akzeptieren</label><a href='tel:0900'><input id=box type=checkbox "
         "onclick=\"location = 'tel:0900'\"></a>"},
        {"#click", Qt::LeftButton, "", "after tel:0900",
         faceInLink + "<label id=click for=box>Alle akzeptieren</label>"},
        {"#click", Qt::LeftButton, "enter", "after tel:0900",
         "<form><input id=click><a href='tel:0900'><button onclick=\"event.preventDefault(); location = "
         "'tel:0900'\">OK</button></a></form>"},
        {"#text", Qt::LeftButton, "enter", "after tel:0900",
         "<p id=text>Text</p><a href='tel:0900'><form><input id=click><button onclick=\"event.preventDefault(); "
         "location = 'tel:0900'\">OK</button></form></a>"},
        // A right click follows no link.
        {"#click", Qt::RightButton, "location = 'tel:0900'", "after tel:0900",
         "<a id=click href='tel:0900'>Anrufen</a>"},
        // A document opened anew forgets the old one's click, and still notes the next.
        {"#click", Qt::LeftButton, "location = 'tel:0900'", "after tel:0900", reopens},
        {"#click", Qt::LeftButton, "#new", "clicked tel:0221", reopens},
        // The program writes a long page of its own into the document.
        {"#click", Qt::LeftButton, "", "clicked tel:0221",
         "<!--" + QString(700'000, u'x') + "--><a id=click href='tel:0221'>Anrufen</a>"},
        // The middle button and Enter on the link follow it too: where his Tab put the focus, not where the page did.
        {"#click", Qt::MiddleButton, "", "clicked window tel:0221", "<a id=click href='tel:0221'>Anrufen</a>"},
        {"#text", Qt::LeftButton, "tab", "clicked tel:0221",
         "<p id=text>Text</p><a id=click href='tel:0221'>Anrufen</a>"},
        {"#text", Qt::LeftButton, "enter", "after tel:0221",
         "<p id=text>Text</p><a id=click href='tel:0221'>Anrufen</a>"},
        {"#text", Qt::LeftButton, "tab", "after tel:0221",
         "<p id=text>Text</p><a id=click href='tel:0221'>Anrufen</a><a id=to href='tel:0221'>Anrufen</a>"
         "<script>click.onfocus = () => to.focus()</script>"},
        {"#text", Qt::LeftButton, "tab", "after tel:0221",
         "<p id=text>Text</p><input id=field><a id=click href='tel:0221'>Anrufen</a>"
         "<script>addEventListener('keydown', event => event.key === 'Tab' && (click.focus(), event.preventDefault()))"
         "</script>"},
        // A link of the page's that changes under his press is not the one that he pressed; one in SVG is a link too.
        {"#click", Qt::LeftButton, "", "after tel:0900",
         "<a id=click href='tel:0221' onpointerdown=\"this.href = 'tel:0900'\">Anrufen</a>"},
        {"#click", Qt::LeftButton, "", "clicked tel:0221",
         "<svg width=200 height=30><a id=click href='tel:0221'><rect width=200 height=30 /></a></svg>"},
        {"#click", Qt::LeftButton, "", "clicked tel:0221",
         "<svg width=200 height=30 xmlns:xlink='http://www.w3.org/1999/xlink'><a id=click xlink:href='tel:0221'>"
         "<rect width=200 height=30 /></a></svg>"},
        // What the page does in answer to a click on a link, or to one elsewhere, is no click on a link to it.
        {"#click", Qt::LeftButton, "", "after tel:0900",
         "<a id=click href='tel:0221' onclick=\"this.href = 'tel:0900'\">Anrufen</a>"},
        {"#click", Qt::LeftButton, "location = 'tel:0900'", "after tel:0900",
         "<a id=click href='tel:0221' onclick='event.preventDefault()'>Anrufen</a>"},
        {"#click", Qt::LeftButton, "", "",
         "<a id=click href='tel:0221' onclick=\"event.preventDefault(); open('tel:0900')\">Anrufen</a>"},
        {"#click", Qt::LeftButton, "", "", "<p id=click onclick=\"open('mailto:b@example.com')\">Text</p>"},
        {"#click", Qt::LeftButton, "", "after tel:0900?",
         "<form action='tel:0900'><button id=click>Alle akzeptieren</button></form>"},
        {"#click", Qt::LeftButton, "document.forms[0].submit()", "after mailto:b@example.com?",
         "<form action='mailto:b@example.com'></form><p id=click>Text</p>"},
        {"#click", Qt::LeftButton, "", "after tel:0900",
         "<p id=click onclick=\"document.head.insertAdjacentHTML('beforeend', "
         "'<meta http-equiv=refresh content=&quot;0; url=tel:0900&quot;>')\">Text</p>"},
        // A link in the page's own shadow tree is a link too; one that it hides from the program is known only as the
        // link that the engine names under the pointer, which a press without a move onto it has none of.
        {"#click", Qt::LeftButton, "", "clicked tel:0221", shadow.arg("open")},
        {"#click", Qt::LeftButton, "", "after tel:0221", shadow.arg("closed")},
        // A frame's link that sends the whole page there is no click in the page itself.
        {"#frame", Qt::LeftButton, "", "after tel:0900",
         "<iframe id=frame srcdoc=\"<a href='tel:0900' target=_top style='display: block; height: 100vh'>Anrufen</a>\">"
         "</iframe>"},
        {"#click", Qt::LeftButton, "#frame", "",
         "<a id=click href='tel:0900' onclick='event.preventDefault()'>Anrufen</a><iframe id=frame srcdoc=\"<p "
         "onclick=&quot;top.location = 'tel:0900'&quot; style='height: 100vh'>Text</p>\"></iframe>"},
    };
    for (const auto& [click, button, then, expected, html] : cases) {
        ASSERT_EQ(Show("<style>a, label, input, iframe { display: block; height: 30px }</style>" + html), 200);
        ASSERT_TRUE(ClickInPage(Pane, click, button)) << html;
        if (button == Qt::RightButton)
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        auto* keys = Pane.findChild<QWebEngineView*>()->focusProxy();
        if (then == std::string_view("tab")) {
            QTest::keyClick(keys, Qt::Key_Tab);
            QTest::keyClick(keys, Qt::Key_Return);
        } else if (then == std::string_view("enter")) {
            Evaluate(Pane, "click.focus()");
            QTest::keyClick(keys, Qt::Key_Return);
        } else if (*then == '#')
            ASSERT_TRUE(ClickInPage(Pane, then)) << html;
        else if (*then)
            Pane.ExecJS(then);
        const QStringList wanted = *expected ? QStringList{expected} : QStringList();
        EXPECT_TRUE(WaitUntil([&] { return heard.size() >= wanted.size(); }, 10s)) << html;
        Evaluate(Pane, "1");
        EXPECT_EQ(std::exchange(heard, {}), wanted) << html;
        EXPECT_EQ(std::exchange(Desktop.Opened, {}), QStringList()) << html;
    }
}

// A click counts for a moment after the dealer lets go, however long he held it, and then no more.
TEST_F(BrowserPane, CountsAClickForAMomentAfterHeLetsGo)
{
    QStringList heard;
    QObject::connect(&Pane, &TDUVUzozivr::OnBeforeLoad, [&](const QString& link, TLinkRoute route) {
        heard << (route == TLinkRoute::DealersClick ? "clicked " : "after ") + link;
    });
    const auto heardNext = [&] {
        const bool done = WaitUntil([&] { return !heard.isEmpty(); }, 20s);
        Evaluate(Pane, "1");
        return done ? std::exchange(heard, {}) : QStringList();
    };
    ASSERT_EQ(Show("<style>a { display: block; height: 30px }</style><a id=held href='tel:0221'>Anrufen</a>"
                   "<a id=kept href='tel:0900' onclick='event.preventDefault()'>Anrufen</a>"),
              200);
    auto* view = Pane.findChild<QWebEngineView*>()->focusProxy();
    QTest::mousePress(view, Qt::LeftButton, {}, {20, 20});
    Clock.Advance(2s);
    QTest::mouseRelease(view, Qt::LeftButton, {}, {20, 20});
    EXPECT_EQ(heardNext(), QStringList{"clicked tel:0221"});
    for (const auto& [wait, said] : {std::pair{900ms, "clicked tel:0900"}, {1000ms, "after tel:0900"}}) {
        ASSERT_TRUE(ClickInPage(Pane, "#kept"));
        Clock.Advance(wait);
        Pane.ExecJS("location = 'tel:0900'");
        EXPECT_EQ(heardNext(), QStringList{said}) << wait.count();
    }

    // The moment runs from when the page has his click, which a busy page has late.
    ASSERT_EQ(Show("<style>a { display: block; height: 30px }</style><a id=busy href='tel:0221' "
                   "onpointerdown='const t = performance.now(); while (performance.now() - t < 1500);'>Anrufen</a>"),
              200);
    QTest::mouseClick(Pane.findChild<QWebEngineView*>()->focusProxy(), Qt::LeftButton, {}, {20, 15});
    Clock.Advance(1500ms);
    EXPECT_EQ(heardNext(), QStringList{"clicked tel:0221"});
}

TEST_F(BrowserPane, GivesItsLoginOnlyToTheStartPagesServer)
{
    Pane.Options().UseAuth = {QUrl(Server.Address(200)), "eva", "secret"};
    EXPECT_EQ(Load(Server.Address(401, "localhost")), 401);
    EXPECT_EQ(Load(Server.Address(401)), 200);
    EXPECT_TRUE(Pane.HTML().contains("Authorization: Basic ZXZhOnNlY3JldA=="));
}

TEST_F(BrowserPaneBehindProxy, LogsInAtTheProxyAndBlocksAdvertisements)
{
    EXPECT_EQ(Load("http://offers.example/200"), 200);
    EXPECT_TRUE(Pane.HTML().contains("Proxy-Authorization: Basic ZXZhOnNlY3JldA=="));
    for (const bool block : {false, true}) {
        Pane.Options().EnableAdBlock = block;
        Show("<script src='http://ads.adnxs.com/200' onerror='document.title = \"no\" + \"ad\"'></script>");
        EXPECT_EQ(Pane.HTML().contains("noad"), block);
    }
}

TEST_F(BrowserPaneBehindProxy, SetsTheEnginesSwitchesForTheProgramAlone)
{
    EXPECT_EQ(Load(Server.Address(200)), 200);
    EXPECT_TRUE(qgetenv("QTWEBENGINE_CHROMIUM_FLAGS").contains("--proxy-server=127.0.0.1:"));
    EXPECT_EQ(qgetenv("QT_QUICK_BACKEND"), "software");
    // What the program starts for the dealer knows nothing of them, nor of what the engine set for itself as it
    // started.
    EXPECT_EQ(qgetenv("force_s3tc_enable"), "true");
    const QByteArrayList desktops = DesktopEnvironment();
    EXPECT_FALSE(std::ranges::any_of(desktops, [](const QByteArray& variable) {
        return variable.contains("--proxy-server=") || variable == "QT_QUICK_BACKEND=software" ||
               variable.startsWith("force_s3tc_enable=");
    })) << desktops.join('\n').toStdString();
    EXPECT_TRUE(desktops.contains("TZ=Europe/Berlin"));
}

TEST_F(BrowserPane, ClearsCookiesAndCacheOfOneDomain)
{
    for (const char* host : {"localhost", "127.0.0.1"}) {
        Pane.SetCookie(Server.Address(200, host), "session", "42");
        Load(Server.Address(200, host));
        EXPECT_TRUE(Pane.HTML().contains("session=42")) << host;
    }
    Pane.ClearCacheForDomain("127.0.0.1");
    EXPECT_EQ(Show("gone"), 200);
    EXPECT_EQ(Load(Server.Address(201)), 201);
    EXPECT_FALSE(Pane.HTML().contains("session=42"));
    EXPECT_TRUE(Pane.HTML().contains("Cache-Control: no-cache"));
    Load(Server.Address(201, "localhost"));
    EXPECT_TRUE(Pane.HTML().contains("session=42"));
    EXPECT_FALSE(IsInDomain("automobile.example", "mobile.example"));
}

} // namespace

#include "browser_pane_test.moc"
