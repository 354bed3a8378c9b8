#include "browser_engine.h"

#include "platform/environment.h"
#include "ui/browser/addresses.h"
#include "ui/colors.h"

#include <QDir>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QWebEngineCookieStore>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace {

constexpr auto AcceptLanguage = "de-DE,de;q=0.9,en-US;q=0.8,en;q=0.7";
constexpr auto PhoneUserAgent = "Mozilla/5.0 (iPhone; CPU iPhone OS 11_4 like Mac OS X) AppleWebKit/605.1.15 "
                                "(KHTML, like Gecko) Version/11.0 Mobile/15E148 Safari/604.1";
constexpr auto FlagsVariable = "QTWEBENGINE_CHROMIUM_FLAGS";
constexpr int CacheBytes = 256 * 1024 * 1024;

/// The engine reads its switches from the environment, once.
void ConfigureEngine(const TBrowserSettings& settings)
{
    // Drawing in software works on every desktop, and spares a visible window being rebuilt for the graphics card
    // when its first page appears.
    SetOwnEnvironmentVariable("QT_QUICK_BACKEND", "software");
    QStringList flags = {"--disable-gpu", "--lang=de"};
    flags << QString("--blink-settings=preferredColorScheme=%1").arg(IsDark() ? 0 : 1);
    if (const TVURProxySetting& proxy = settings.Proxy; proxy.UseProxy) {
        // QUrl drops a host with blanks, which would else smuggle in further switches.
        QUrl server;
        server.setHost(proxy.Host.trimmed());
        server.setPort(proxy.Port);
        flags << "--proxy-server=" + server.authority(QUrl::FullyEncoded);
    }
    if (settings.IsElevated)
        flags << "--no-sandbox";
    SetOwnEnvironmentVariable(FlagsVariable,
                              (flags.join(u' ') + u' ' + qEnvironmentVariable(FlagsVariable)).trimmed().toLocal8Bit());
}

} // namespace

void TBrowserEngine::PrepareApplication()
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Else the engine prints a page about its graphics set-up at every start.
    QLoggingCategory::setFilterRules("qt.webenginecontext.info=false");
}

TBrowserEngine::TBrowserEngine(TBrowserSettings settings, IClock& clock, const TTranslationHandling& translation)
    : fSettings(std::move(settings)), fClock(clock), fTranslation(translation)
{
}

TBrowserEngine::~TBrowserEngine() = default;

void TBrowserEngine::SetDesktopView(bool desktopView)
{
    fSettings.DesktopView = desktopView;
    if (fProfile)
        ApplyUserAgent();
}

QWebEngineProfile& TBrowserEngine::Profile()
{
    if (fProfile)
        return *fProfile;

    ConfigureEngine(fSettings);
    fProfile = std::make_unique<QWebEngineProfile>("browser");
    const QDir folder(fSettings.Folder);
    fProfile->setPersistentStoragePath(folder.filePath("storage"));
    fProfile->setCachePath(folder.filePath("cache"));
    fProfile->setHttpCacheMaximumSize(CacheBytes);
    fProfile->setHttpAcceptLanguage(AcceptLanguage);
    fDesktopUserAgent = fProfile->httpUserAgent().remove(QRegularExpression("QtWebEngine/\\S+ "));
    ApplyUserAgent();

    QWebEngineSettings* settings = fProfile->settings();
    settings->setAttribute(QWebEngineSettings::FullScreenSupportEnabled, true);
    // A page that loads by itself must not take the keyboard from the result list.
    settings->setAttribute(QWebEngineSettings::FocusOnNavigationEnabled, false);
    // A page is asked about "tel:" and the like only for some seconds after a click or key of the dealer's in it, so
    // that a script alone dials nothing; the pane learns whether the click was on that very link. The page refuses
    // them all, so none reaches the desktop.
    settings->setUnknownUrlSchemePolicy(QWebEngineSettings::AllowUnknownUrlSchemesFromUserInteraction);
    TrackCookies();
    return *fProfile;
}

void TBrowserEngine::DeleteCookies(const QString& domain)
{
    QWebEngineCookieStore* store = Profile().cookieStore();
    for (const QNetworkCookie& cookie : QList(fCookies)) {
        if (!IsInDomain(cookie.domain(), domain))
            continue;
        const QString host = cookie.domain().sliced(cookie.domain().startsWith(u'.') ? 1 : 0);
        store->deleteCookie(cookie, QUrl("https://" + host + cookie.path()));
    }
}

void TBrowserEngine::ExpireCache(const QString& domain)
{
    fRefetched[domain].clear();
}

bool TBrowserEngine::TakeExpired(const QUrl& address)
{
    for (auto [domain, refetched] : fRefetched.asKeyValueRange()) {
        if (IsInDomain(address.host(), domain) && !refetched.contains(qHash(address))) {
            refetched << qHash(address);
            return true;
        }
    }
    return false;
}

void TBrowserEngine::ApplyUserAgent()
{
    fProfile->setHttpUserAgent(fSettings.DesktopView ? fDesktopUserAgent : PhoneUserAgent);
}

void TBrowserEngine::TrackCookies()
{
    QWebEngineCookieStore* store = fProfile->cookieStore();
    const auto forget = [this](const QNetworkCookie& cookie) {
        fCookies.removeIf([&](const QNetworkCookie& known) { return known.hasSameIdentifier(cookie); });
    };
    QObject::connect(store, &QWebEngineCookieStore::cookieRemoved, store, forget);
    QObject::connect(store, &QWebEngineCookieStore::cookieAdded, store, [this, forget](const QNetworkCookie& cookie) {
        forget(cookie);
        fCookies << cookie;
    });
    store->loadAllCookies();
}
