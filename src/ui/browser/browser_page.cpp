#include "browser_page.h"

#include "ui/browser/addresses.h"
#include "ui/browser/browser_engine.h"
#include "ui/gui_utils.h"

#include <QAuthenticator>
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
/// address, or what a script of the program's own put there in answer to that click. Any other press of a key or
/// button forgets it. The page's scripts can neither read nor write it, and their clicks are not trusted.
constexpr auto WatchClicksScript = R"js((() => {
    let count = 0;
    const prefix = Math.random() + ':';
    globalThis.vurClick = null;
    const isLink = node => (node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) && node.hasAttribute('href');
    const note = event => {
        if (!event.isTrusted)
            return;
        const link = event.type.endsWith('click') ? event.composedPath().find(isLink) : undefined;
        vurClick = link ? [link.href, prefix + ++count] : null;
    };
    for (const type of ['mousedown', 'keydown', 'click', 'auxclick'])
        addEventListener(type, note, true);
    globalThis.NoteDealersClick = address => { vurClick = [address, prefix + ++count]; };
})();)js";

void Answer(QAuthenticator* authenticator, const QString& name, const QString& password)
{
    authenticator->setUser(name);
    authenticator->setPassword(password);
}

} // namespace

const QString TBrowserPage::LastClickScript = "globalThis.vurClick ?? []";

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

void TBrowserPage::javaScriptAlert(const QUrl& origin, const QString& message)
{
    if (!fAlert)
        fAlert = TGUIUtils::ShowInformation(fView, (origin.host() + "\n\n" + message).trimmed());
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
