#include "browser_page.h"

#include "ui/browser/addresses.h"
#include "ui/browser/browser_engine.h"
#include "ui/gui_utils.h"

#include <QAuthenticator>
#include <QCoreApplication>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineUrlRequestInterceptor>

namespace {

class TInterceptor final : public QWebEngineUrlRequestInterceptor
{
public:
    using THandler = std::function<void(QWebEngineUrlRequestInfo&)>;

    TInterceptor(THandler handler, QObject* parent)
        : QWebEngineUrlRequestInterceptor(parent), fHandler(std::move(handler))
    {
    }

    void interceptRequest(QWebEngineUrlRequestInfo& request) override { fHandler(request); }

private:
    THandler fHandler;
};

/// Notes in the program's world of each main-frame document what the dealer's last click was on: a link's resolved
/// address, or what a script of the program's own put there in answer to that click. Only the first click after a
/// press of his counts, and only for the link that he pressed on, or for a key the link itself: a label passes its
/// click on to its control, and a form the Enter in a field to its button, wherever the page put them. A right click
/// follows no link. Any other press forgets it, and so does a document opened anew, which drops these listeners. The
/// page's scripts can neither read nor write it, and their clicks are not trusted.
constexpr auto WatchClicksScript = R"js((() => {
    let count = 0;
    const prefix = Math.random() + ':';
    let press = null;
    let click = null;
    globalThis.vurClick = null;
    const isLink = node => (node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.hasAttribute('href');
    // A key follows only the link that has the focus itself, never one around the field that has it.
    const linkOf = (event, byKey) => (byKey ? event.composedPath().slice(0, 1) : event.composedPath()).find(isLink) ?? null;
    const note = event => {
        if (!event.isTrusted)
            return;
        if (event.type === 'mousedown' || event.type === 'keydown') {
            const byKey = event.type === 'keydown';
            press = {link: linkOf(event, byKey), byKey};
            click = vurClick = null;
            return;
        }
        click = press && (event.type === 'click' || event.button === 1) ? event : null;
        const link = click && linkOf(event, press.byKey);
        vurClick = link && link === press.link ? [link.href, prefix + ++count] : null;
        press = null;
    };
    const watch = () => {
        for (const type of ['mousedown', 'keydown', 'click', 'auxclick'])
            addEventListener(type, note, true);
    };
    watch();
    new MutationObserver(() => {
        press = click = vurClick = null;
        watch();
    }).observe(document, {childList: true});
    globalThis.NoteDealersClick = (event, address) => {
        if (event === click)
            vurClick = [address, prefix + ++count];
    };
    const own = new Set();
    globalThis.OpenProgramLink = address => {
        own.add(address);
        open(address);
    };
    globalThis.vurOwn = () => [...own];
})();)js";

/// For how long an action of the dealer's lets the page answer with a box, as long as the engine lets it open windows.
constexpr auto ActionSpan = 5s;

/// The engine's own words when it asks whether a page that wants to stay may be left.
QString LeavePageQuestion()
{
    return QCoreApplication::translate(
        "QWebEnginePage", "Are you sure you want to leave this page? Changes that you made may not be saved.");
}

void Answer(QAuthenticator* authenticator, const QString& name, const QString& password)
{
    authenticator->setUser(name);
    authenticator->setPassword(password);
}

} // namespace

const QString TBrowserPage::LastClickScript = "[globalThis.vurClick ?? [], globalThis.vurOwn?.() ?? []]";

TBrowserPage::TBrowserPage(TBrowserEngine& engine, const TPaneOptions& options, QWidget* view)
    : QWebEnginePage(&engine.Profile(), view), fEngine(engine), fOptions(options), fView(view)
{
    setUrlRequestInterceptor(new TInterceptor([this](auto& request) { Intercept(request); }, this));
    QWebEngineScript watchClicks;
    watchClicks.setName("watch-clicks");
    watchClicks.setInjectionPoint(QWebEngineScript::DocumentCreation);
    watchClicks.setWorldId(ProgramWorld);
    watchClicks.setRunsOnSubFrames(false);
    watchClicks.setSourceCode(WatchClicksScript);
    scripts().insert(watchClicks);
    connect(this, &QWebEnginePage::loadStarted, this, [this] { fHasSentLogin = false; });
    connect(this, &QWebEnginePage::authenticationRequired, this, &TBrowserPage::Authenticate);
    connect(this, &QWebEnginePage::proxyAuthenticationRequired, this,
            [proxy = engine.Proxy()](const QUrl&, QAuthenticator* authenticator) {
                if (proxy.UseProxy && proxy.UseAuth)
                    Answer(authenticator, proxy.AuthName, proxy.AuthPassword);
                else
                    *authenticator = QAuthenticator();
            });
}

bool TBrowserPage::acceptNavigationRequest(const QUrl& address, NavigationType, bool isMainFrame)
{
    if (IsProgramLink(address)) {
        // What a frame inside the page asks for is the frame's business, which may be anybody's.
        if (isMainFrame)
            emit ProgramLinkOpened(address.toString());
        return false;
    }
    // Our own HTML arrives as "data"; the engine lets no page send the main frame there.
    const QString scheme = address.scheme();
    return scheme == "http" || scheme == "https" || scheme == "data" || address == QUrl(BlankAddress) ||
           (!isMainFrame && (scheme == "about" || scheme == "blob"));
}

void TBrowserPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int,
                                            const QString& source)
{
    const QString& site = fOptions.SyntaxErrorSite;
    if (!site.isEmpty() && source.contains(site) && message.contains("Uncaught SyntaxError"))
        emit SyntaxErrorFound(message, source);
}

void TBrowserPage::NoteDealersAction()
{
    fDealersAction = fEngine.Clock().Ticks();
}

void TBrowserPage::javaScriptAlert(const QUrl& origin, const QString& message)
{
    // A page's script alone never puts a box between the dealer and the window; each action of his lets it put one.
    if (fAlert || !fDealersAction)
        return;
    const bool isAnswer = fEngine.Clock().Ticks() - *fDealersAction <= ActionSpan;
    fDealersAction.reset();
    if (isAnswer) {
        fAlert = TGUIUtils::GuardFromPage(
            TGUIUtils::ShowInformation(fView, (origin.host() + "\n\n" + message).trimmed()), fEngine.Clock());
    }
}

bool TBrowserPage::javaScriptConfirm(const QUrl&, const QString& message)
{
    // The engine asks this way before it leaves a page that wants to stay: the pane goes wherever it is sent. A page's
    // own confirm() with these very words learns nothing from its yes. Any other question of a page's is answered No.
    return message == LeavePageQuestion();
}

void TBrowserPage::Intercept(QWebEngineUrlRequestInfo& request) const
{
    if (fEngine.TakeExpired(request.requestUrl()))
        request.setHttpHeader("Cache-Control", "no-cache");

    const bool isPage = request.resourceType() == QWebEngineUrlRequestInfo::ResourceTypeMainFrame;
    if (fOptions.EnableAdBlock && !isPage && IsAdvertisement(request.requestUrl()))
        request.block(true);
    else if (const QString& userAgent = fUserAgent.isEmpty() ? fOptions.UserAgent : fUserAgent; !userAgent.isEmpty())
        request.setHttpHeader("User-Agent", userAgent.toLatin1());
}

void TBrowserPage::Authenticate(const QUrl& address, QAuthenticator* authenticator)
{
    // Being asked a second time means that the login is wrong.
    const auto& login = fOptions.UseAuth;
    if (login && IsSameOrigin(address, login->StartPage) && !std::exchange(fHasSentLogin, true))
        Answer(authenticator, login->Name, login->Password);
    else
        *authenticator = QAuthenticator();
}
