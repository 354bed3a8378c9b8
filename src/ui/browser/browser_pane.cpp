#include "browser_pane.h"

#include "base/clock.h"
#include "base/text.h"
#include "ui/browser/addresses.h"
#include "ui/browser/browser_engine.h"
#include "ui/browser/browser_page.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QKeyEvent>
#include <QMenu>
#include <QMetaMethod>
#include <QWebEngineCookieStore>
#include <QWebEngineFullScreenRequest>
#include <QWebEngineHistory>
#include <QWebEngineLoadingInfo>
#include <QWebEngineNewWindowRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace {

constexpr std::array ZoomPercents = {150, 125, 110, 100, 90, 75, 67, 50, 33, 25};
constexpr int StatusOk = 200;

/// How long after the dealer lets go of his press a navigation may be the one that his click began. A link's own comes
/// at once; a page that keeps it from him has no time to show a question first and then go there after his answer.
constexpr auto ClickMoment = 1s;
/// How long the engine may take to hand a click to a page that is not busy.
constexpr auto ClickDelivery = 50ms;
/// How far the engine's stamp of an event may lie before the moment that the pane saw it, from rounding.
constexpr auto StampTolerance = 5ms;

/// The engine takes HTML as an address of at most 2 MB, in which a byte can take three characters.
constexpr qsizetype LongestHTML = 600'000;

constexpr auto ClearStorageScript = "localStorage.clear(); sessionStorage.clear();"
                                    "indexedDB.databases().then(all => all.forEach(d => "
                                    "indexedDB.deleteDatabase(d.name)));";

/// Whether the dealer let go of a pointer's button.
bool IsRelease(const QEvent& event)
{
    const QEvent::Type type = event.type();
    return type == QEvent::MouseButtonRelease || type == QEvent::TouchEnd || type == QEvent::TabletRelease;
}

/// Whether the dealer pressed a button or key, with whatever kind of pointer.
bool IsPress(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
    case QEvent::KeyPress:
        return true;
    default:
        return false;
    }
}

/// Whether the key is Shift, Ctrl, Alt, a lock key or another that only changes the next ones: as browsers count them,
/// pressing it alone is no action in the page, which may answer it with no box.
bool IsBareModifier(const QEvent& event)
{
    if (event.type() != QEvent::KeyPress)
        return false;
    switch (static_cast<const QKeyEvent&>(event).key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_Mode_switch:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
    case Qt::Key_ScrollLock:
        return true;
    default:
        return false;
    }
}

QString ReportedAddress(const QUrl& address)
{
    return address.isEmpty() || address.scheme() == "data" ? BlankAddress : address.toString(QUrl::FullyEncoded);
}

QString WriteDocumentScript(const QString& html)
{
    return "document.open(); document.write(..." + QString::fromUtf8(QJsonDocument(QJsonArray{html}).toJson()) +
           "); document.close();";
}

} // namespace

QStringList TDUVUzozivr::ZoomLevels()
{
    QStringList levels;
    for (const int percent : ZoomPercents)
        levels << QString::number(percent) + u'%';
    return levels;
}

TDUVUzozivr::TDUVUzozivr(TBrowserEngine& engine, TPaneOptions options, QWidget* parent)
    : QWidget(parent), fEngine(engine), fOptions(std::move(options))
{
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    (new QVBoxLayout(this))->setContentsMargins({});
}

TDUVUzozivr::~TDUVUzozivr()
{
    // A dying page still calls back, so it goes while the pane is whole, and unheard.
    ++fLoadNumber;
    if (fPage)
        fPage->disconnect(this);
    delete fView;
}

void TDUVUzozivr::LoadURL(const QString& address, const QString& userAgent)
{
    if (IsWebAddress(address)) {
        BeginLoad(userAgent, Qt::white);
        fPage->load(QUrl(address));
        return;
    }
    ShowBlank();
    if (!address.isEmpty() && address != BlankAddress)
        emit OnLoadError(ErrorRefusedAddress, "ERR_DISALLOWED_URL_SCHEME", address);
}

void TDUVUzozivr::LoadString(const QString& html)
{
    BeginLoad({}, Qt::white);
    const bool isLong = html.toUtf8().size() > LongestHTML;
    if (isLong)
        fLongHTML = html;
    fPage->setHtml(isLong ? "<!DOCTYPE html>" : html, QUrl(BlankAddress));
}

void TDUVUzozivr::ShowBlank()
{
    if (!fPage)
        return;
    BeginLoad({}, palette().color(QPalette::Base));
    fPage->load(QUrl(BlankAddress));
}

void TDUVUzozivr::StopLoading()
{
    fIsLoading = false;
    if (fView)
        fView->stop();
}

void TDUVUzozivr::Reload(bool ignoreCache)
{
    if (fPage)
        fPage->triggerAction(ignoreCache ? QWebEnginePage::ReloadAndBypassCache : QWebEnginePage::Reload);
}

bool TDUVUzozivr::CanGoBack() const
{
    return fPage && fPage->history()->canGoBack();
}

bool TDUVUzozivr::CanGoForward() const
{
    return fPage && fPage->history()->canGoForward();
}

void TDUVUzozivr::GoBack()
{
    if (CanGoBack())
        fView->back();
}

void TDUVUzozivr::GoForward()
{
    if (CanGoForward())
        fView->forward();
}

QString TDUVUzozivr::Url() const
{
    return ReportedAddress(fPage ? fPage->url() : QUrl());
}

void TDUVUzozivr::ExecJS(const QString& script)
{
    if (fPage)
        fPage->runJavaScript(script);
}

void TDUVUzozivr::RunProgramScript(const QString& script)
{
    if (fPage)
        fPage->runJavaScript(script, TBrowserPage::ProgramWorld);
}

void TDUVUzozivr::SetZoomLevel(int level)
{
    fZoomLevel = level >= 0 && level < std::ssize(ZoomPercents) ? level : DefaultZoomLevel;
    if (fPage)
        fPage->setZoomFactor(ZoomPercents[fZoomLevel] / 100.0);
}

void TDUVUzozivr::SetBrowserFocus()
{
    setFocus();
}

void TDUVUzozivr::SetCookie(const QString& address, const QString& name, const QString& value)
{
    QNetworkCookie cookie(name.toUtf8(), value.toUtf8());
    cookie.setPath("/");
    fEngine.Profile().cookieStore()->setCookie(cookie, QUrl(address));
}

void TDUVUzozivr::ClearCacheForDomain(const QString& domain, bool onlyCache, bool onlyCookies, bool onlyStorage)
{
    const bool all = !onlyCache && !onlyCookies && !onlyStorage;
    if ((all || onlyStorage) && IsInDomain(QUrl(Url()).host(), domain))
        ExecJS(ClearStorageScript);
    if (all || onlyCookies)
        fEngine.DeleteCookies(domain);
    if (all || onlyCache)
        fEngine.ExpireCache(domain);
}

bool TDUVUzozivr::eventFilter(QObject* watched, QEvent* event)
{
    // Keys go to a child of the view, which the engine replaces as it likes, and Escape does not come back from there.
    if (event->type() == QEvent::ChildAdded && watched == fView)
        static_cast<QChildEvent*>(event)->child()->installEventFilter(this);
    if (watched != fView->focusProxy())
        return false;
    const bool isEscape = event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    // The view's widget sees each press and key before the engine hands it to whichever frame it is for. Any of them
    // ends what a click before it counts for; as browsers count them, Escape is no action in the page.
    if (IsPress(*event)) {
        const bool isKey = event->type() == QEvent::KeyPress;
        fLastPress =
            TPress{std::chrono::steady_clock::now(), fEngine.Clock().Ticks(), isKey ? QString() : fHoveredLink};
        if (!isEscape && !IsBareModifier(*event))
            fPage->NoteDealersAction();
    } else if (IsRelease(*event) && fLastPress) {
        fLastPress->Ticks = fEngine.Clock().Ticks();
    }
    if (!isEscape)
        return false;

    if (fIsFullScreen)
        fPage->triggerAction(QWebEnginePage::ExitFullScreen);
    else if (isSignalConnected(QMetaMethod::fromSignal(&TDUVUzozivr::OnEscape)))
        emit OnEscape();
    else
        event->ignore(); // So that it goes on to the window.
    return true;
}

void TDUVUzozivr::CreateView()
{
    fEngine.Profile(); // The engine must be configured before a view can start it.
    fView = new QWebEngineView(this);
    fView->installEventFilter(this);
    fPage = new TBrowserPage(fEngine, fOptions, fView);
    fView->setPage(fPage);
    fView->setContextMenuPolicy(Qt::CustomContextMenu);
    // A page has no say in how the window shares out its room.
    fView->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    layout()->addWidget(fView);
    const bool hadFocus = window()->focusWidget() == this;
    setFocusProxy(fView);
    if (hadFocus)
        fView->setFocus();
    SetZoomLevel(fZoomLevel);

    connect(fView, &QWidget::customContextMenuRequested, this, &TDUVUzozivr::ShowContextMenu);
    connect(fPage, &QWebEnginePage::loadingChanged, this, &TDUVUzozivr::HandleLoading);
    connect(fPage, &QWebEnginePage::linkHovered, this, [this](const QString& address) { fHoveredLink = address; });
    // Queued, so that a receiver may load another page: the engine must not be re-entered from these.
    connect(fPage, &TBrowserPage::ProgramLinkOpened, this, [this](const QString& address) {
        QMetaObject::invokeMethod(
            this,
            [this, address = QUrl(address), press = PressForNavigation()] {
                HandOver(address, TLinkRoute::AfterDealersAction, &TDUVUzozivr::OnBeforeLoad, press);
            },
            Qt::QueuedConnection);
    });
    connect(
        fPage, &TBrowserPage::SyntaxErrorFound, this,
        [this](const QString& message, const QString& script) { emit OnLoadError(ErrorScriptSyntax, message, script); },
        Qt::QueuedConnection);
    connect(fPage, &QWebEnginePage::newWindowRequested, this, [this](const QWebEngineNewWindowRequest& request) {
        const TLinkRoute otherwise = request.isUserInitiated() ? TLinkRoute::AfterDealersAction : TLinkRoute::ByPage;
        QMetaObject::invokeMethod(
            this,
            [this, address = request.requestedUrl(), otherwise, press = PressForNavigation()] {
                if (IsProgramLink(address))
                    HandOver(address, otherwise, &TDUVUzozivr::OnPopUp, press);
                else
                    emit OnPopUp(address.toString(), otherwise);
            },
            Qt::QueuedConnection);
    });
    connect(fPage, &QWebEnginePage::fullScreenRequested, this, [this](QWebEngineFullScreenRequest request) {
        request.accept();
        fIsFullScreen = request.toggleOn();
    });
    connect(fPage, &QWebEnginePage::renderProcessTerminated, this,
            [this] { FailLoad(ErrorFailed, "ERR_FAILED", Url()); });
}

void TDUVUzozivr::BeginLoad(const QString& userAgent, const QColor& background)
{
    if (!fView)
        CreateView();
    ++fLoadNumber;
    fIsLoading = true;
    fLongHTML.clear();
    fPage->SetUserAgent(userAgent);
    // The page that the pane leaves lives on until the next one arrives; no click in it counts from now on.
    fLastPress.reset();
    fHoveredLink.clear();
    fPage->LeaveDocument();
    fPage->setBackgroundColor(background);
}

void TDUVUzozivr::HandleLoading(const QWebEngineLoadingInfo& info)
{
    if (IsProgramLink(info.url()))
        return;
    const QString address = ReportedAddress(info.url());
    if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) {
        ++fLoadNumber;
        fIsLoading = true;
        emit OnLoadStart(address);
    } else if (info.errorDomain() == QWebEngineLoadingInfo::HttpStatusCodeDomain) {
        FinishLoad(address, info.errorCode());
    } else if (info.status() == QWebEngineLoadingInfo::LoadSucceededStatus) {
        FinishLoad(address, StatusOk);
    } else {
        const bool wasStopped = info.status() == QWebEngineLoadingInfo::LoadStoppedStatus;
        FailLoad(wasStopped ? ErrorAborted : info.errorCode(), info.errorString(), address);
    }
}

void TDUVUzozivr::FinishLoad(const QString& address, int statusCode)
{
    // A zoom made with the mouse wheel lasts only for its page.
    SetZoomLevel(fZoomLevel);
    if (!fLongHTML.isEmpty() && address == BlankAddress)
        ExecJS(WriteDocumentScript(fLongHTML));
    fPage->toHtml([this, address, statusCode, loadNumber = fLoadNumber](const QString& html) {
        if (loadNumber != fLoadNumber)
            return;
        fHTML = html;
        fIsLoading = false;
        emit OnLoadEnd(address, statusCode);
    });
}

void TDUVUzozivr::FailLoad(int errorCode, const QString& errorText, const QString& address)
{
    fIsLoading = false;
    emit OnLoadError(errorCode, errorText, address);
}

std::optional<TDUVUzozivr::TPress> TDUVUzozivr::PressForNavigation()
{
    if (!fLastPress)
        return std::nullopt;
    return TPress{fLastPress->At, fEngine.Clock().Ticks() - fLastPress->Ticks, fLastPress->Link};
}

void TDUVUzozivr::HandOver(const QUrl& address, TLinkRoute otherwise, TLinkSignal signal, std::optional<TPress> press)
{
    // The engine lets a page go to such an address for seconds after any click or key in it; only the program's own
    // world knows what the click was on, and only the pane knows of every press since, in whatever frame.
    fPage->runJavaScript(
        TBrowserPage::LastClickScript, TBrowserPage::ProgramWorld,
        [this, address, otherwise, signal, press, loadNumber = fLoadNumber](const QVariant& answer) {
            // A page that the pane has left reaches no one, whatever the document that answers.
            const QVariantList answers = answer.toList();
            if (loadNumber != fLoadNumber || answers.value(2).toInt() != fPage->Load())
                return;
            const auto isAddress = [encoded = address.toString(QUrl::FullyEncoded)](const QString& other) {
                return QUrl(other).toString(QUrl::FullyEncoded) == encoded;
            };
            const QVariantList click = answers.value(0).toList();
            // A link that the program cannot see into is the one that the engine said lay under his pointer.
            const QString clicked =
                click.value(0).toString().isEmpty() && press ? press->Link : click.value(0).toString();
            const std::chrono::duration<double, std::milli> pressedAgo(click.value(2).toDouble());
            // The moment runs from when the page had his click: a busy page has it late, and goes there at once.
            const std::chrono::duration<double, std::milli> heldBack(click.value(3).toDouble());
            const bool isClicked = click.size() == 4 && !clicked.isEmpty() && isAddress(clicked) && press &&
                                   press->Ticks - std::max(heldBack - ClickDelivery, 0ms * 1.0) < ClickMoment &&
                                   pressedAgo.count() >= 0 &&
                                   std::chrono::steady_clock::now() - pressedAgo >= press->At - StampTolerance;
            // Each click leads to one address; the engine may go there twice for a double click.
            if (isClicked && std::exchange(fTakenClick, click[1].toString()) == click[1].toString())
                return;
            const bool isOwn = std::ranges::any_of(answers.value(1).toStringList(), isAddress);
            const TLinkRoute route = isClicked ? TLinkRoute::DealersClick : isOwn ? TLinkRoute::ByProgram : otherwise;
            QMetaObject::invokeMethod(
                this, [this, signal, address = address.toString(), route] { emit(this->*signal)(address, route); },
                Qt::QueuedConnection);
        });
}

void TDUVUzozivr::ShowContextMenu(const QPoint& position)
{
    // The engine's own menu also offers new windows and downloads, which a pane refuses.
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const auto action :
         {QWebEnginePage::Back, QWebEnginePage::Forward, QWebEnginePage::Reload, QWebEnginePage::NoWebAction,
          QWebEnginePage::Cut, QWebEnginePage::Copy, QWebEnginePage::Paste, QWebEnginePage::SelectAll}) {
        if (action == QWebEnginePage::NoWebAction)
            menu->addSeparator();
        else
            menu->addAction(fPage->action(action));
    }
    menu->popup(fView->mapToGlobal(position));
}
