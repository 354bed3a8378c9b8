#include "ui/browser/browser_pane.h"

#include "support/widgets/browser.h"
#include "support/widgets/widgets.h"
#include "ui/browser/addresses.h"
#include "ui/skins.h"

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

struct BrowserPane : testing::Test
{
    explicit BrowserPane(bool useProxy = false) : Engine(Settings(useProxy))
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
    TBrowserEngine Engine;
    QList<int> Results;
    TDUVUzozivr Pane{Engine};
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

TEST_F(BrowserPane, HandsOverOnlyTheLinksThatTheDealerOpensAndEscape)
{
    QStringList heard;
    const auto said = [](TLinkRoute route) -> QString {
        return route == TLinkRoute::DealersClick ? "clicked " : route == TLinkRoute::ByPage ? "page's " : "after ";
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
