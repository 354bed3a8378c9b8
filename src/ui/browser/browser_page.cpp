#include "browser_page.h"

#include "ui/browser/addresses.h"
#include "ui/browser/browser_engine.h"
#include "ui/gui_utils.h"
#include "ui/translation.h"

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
/// address, or what a script of the program's own put there in answer to that click, with the engine's time stamp of
/// the press that began it, so that the pane can tell it from a press after it anywhere else. Only the first click
/// after a press of his counts, and only for the link that he pressed on, at the address that it had then, or for a
/// key the link itself where his own press or Tab brought the focus there: a label passes its click on to its control,
/// a form the Enter in a field to its button, and a page moves the focus where it likes. A right click follows no
/// link. Any other press forgets it, and so does a document opened anew, which drops these listeners. The page's
/// scripts can neither read nor write it, and their clicks are not trusted.
constexpr auto WatchClicksScript = R"js((() => {
    let count = 0;
    const prefix = Math.random() + ':';
    let press = null;
    let click = null;
    let note = null;
    // The element that his own press or Tab brought the focus to, as long as it has it.
    let chosen = null;
    const isLink = node => ((node instanceof HTMLAnchorElement || node instanceof HTMLAreaElement) &&
                            node.hasAttribute('href')) || (node instanceof SVGAElement && node.href.baseVal !== '');
    const isProgramLink = address => /^(tel|mailto|doapp[^:]*):/i.test(address);
    const addressOf = link => link instanceof SVGAElement ? new URL(link.href.baseVal, link.baseURI).href : link.href;
    const forget = () => {
        press = click = note = null;
    };
    const notePress = event => {
        // A mouse's press comes as a pointer's first, which the page may have answered already.
        if (event.type === 'mousedown' && press && !press.byKey && press.at === event.timeStamp)
            return;
        const path = event.composedPath();
        const byKey = event.type === 'keydown';
        // A key follows only the link that has the focus itself, never one around the field that has it.
        const link = byKey ? (path[0] === chosen && isLink(chosen) ? chosen : null) : path.find(isLink) ?? null;
        press = {link, address: link && addressOf(link), byKey, at: event.timeStamp};
        click = note = null;
    };
    const noteClick = event => {
        click = press && (event.type === 'click' || event.button === 1) ? event : null;
        const path = event.composedPath();
        const link = click && (press.byKey ? path.slice(0, 1) : path).find(isLink);
        // How long the engine held his click back before the page had it, as when the page was busy.
        const heldBack = Math.max(0, performance.now() - event.timeStamp);
        note = link && link === press.link && addressOf(link) === press.address ? [press.address, press.at] : null;
        // A link that the page hides from the program in a closed shadow tree is the one under his pointer that the
        // engine names to the pane.
        if (click && !link && !press.link && !press.byKey && event.type === 'click')
            note = ['', press.at];
        if (note)
            note.push(prefix + ++count, heldBack);
        click &&= {event, at: press.at, heldBack};
        press = null;
        const followed = note;
        if (followed && event.type === 'click' && isProgramLink(followed[0]))
            addEventListener('click', last => last === event && followAnyway(event, followed), {once: true});
    };
    // The engine follows a link only while his click lets the page open windows, which a window that the page opens in
    // answer to the click uses up: what the engine would have followed then opens as a window, once the page is done
    // with the click, which still counts as his.
    const followAnyway = (event, followed) => {
        if (followed === note && !event.defaultPrevented && !navigator.userActivation.isActive)
            open(followed[0]);
    };
    // The engine tells the input that moved the focus by its own default action, a press or a Tab of his, and tells
    // none for a focus that a script gives. A move that a script makes while that one is dispatched leaves the focus
    // elsewhere. The page's own events are not trusted, so it cannot tell one.
    const noteFocus = event => {
        const target = event.composedPath()[0];
        chosen = event.sourceCapabilities && target.matches(':focus') ? target : null;
    };
    // The same listeners each time, which the document then has once.
    const trusted = handler => event => event.isTrusted && handler(event);
    const listeners = [[['pointerdown', 'mousedown', 'keydown'], trusted(notePress)],
                       [['click', 'auxclick'], trusted(noteClick)],
                       [['focusin'], trusted(noteFocus)]];
    const watch = () => {
        for (const [types, listener] of listeners)
            types.forEach(type => addEventListener(type, listener, true));
    };
    watch();
    new MutationObserver(() => {
        forget();
        chosen = null;
        watch();
    }).observe(document, {childList: true});
    globalThis.vurLastClick = () => note ? [note[0], note[2], performance.now() - note[1], note[3]] : [];
    globalThis.NoteDealersClick = (event, address) => {
        if (event === click?.event)
            note = [address, click.at, prefix + ++count, click.heldBack];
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

const QString TBrowserPage::LastClickScript =
    "[globalThis.vurLastClick?.() ?? [], globalThis.vurOwn?.() ?? [], globalThis.vurLoad?.() ?? -1]";

TBrowserPage::TBrowserPage(TBrowserEngine& engine, const TPaneOptions& options, QWidget* view)
    : QWebEnginePage(&engine.Profile(), view), fEngine(engine), fOptions(options), fView(view)
{
    setUrlRequestInterceptor(new TInterceptor([this](auto& request) { Intercept(request); }, this));
    fWatchClicks.setName("watch-clicks");
    fWatchClicks.setInjectionPoint(QWebEngineScript::DocumentCreation);
    fWatchClicks.setWorldId(ProgramWorld);
    fWatchClicks.setRunsOnSubFrames(false);
    fWatchClicks.setSourceCode(WatchClicksScript);
    scripts().insert(fWatchClicks);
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

void TBrowserPage::LeaveDocument()
{
    // The engine hands the script to the documents created from now on, which the next load's are.
    scripts().remove(fWatchClicks);
    fWatchClicks.setSourceCode(QString("globalThis.vurLoad = () => %1;").arg(++fLoad) + WatchClicksScript);
    scripts().insert(fWatchClicks);
    ForgetDealersAction();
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
        const QString speaker = Speaker(origin);
        QMessageBox* box = TGUIUtils::ShowInformation(fView, speaker + "\n\n" + message);
        box->setWindowTitle(speaker);
        fAlert = TGUIUtils::GuardFromPage(box, fEngine.Clock());
    }
}

QString TBrowserPage::Speaker(const QUrl& origin) const
{
    // As a browser says it: a frame of whatever origin, also one without a host, speaks for the page around it.
    const TTranslationHandling& translation = fEngine.Translation();
    const QUrl shown = url();
    if (shown.host().isEmpty())
        return translation.GetMSG(Msg::PageWithoutHostSays);
    return translation.GetMSG(IsSameOrigin(origin, shown) ? Msg::PageSays : Msg::EmbeddedPageSays, {ShownHost(shown)});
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
