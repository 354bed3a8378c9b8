#pragma once

#include "settings/properties.h"

#include <QHash>
#include <QList>
#include <QNetworkCookie>
#include <QSet>

#include <memory>

class IClock;
class QWebEngineProfile;
class TTranslationHandling;

struct TBrowserSettings
{
    /// Where cache, cookies and page storage are kept: a folder below the program's temporary folder.
    QString Folder;
    /// Whether sites are asked for their desktop pages and not those for phones.
    bool DesktopView = false;
    TVURProxySetting Proxy;
    /// The sandbox refuses to start with the administrator's rights, and is then switched off.
    bool IsElevated = false;
};

/// What all browser panes share. The engine starts with the first page that is shown, and keeps the proxy and the
/// colour scheme of that moment for the whole run. One a process, on the UI thread; it outlives the panes.
class TBrowserEngine
{
public:
    /// To be called before the application object is made.
    static void PrepareApplication();

    /// The panes measure their time on `clock`, and say in the language of `translation` whose a page's box is.
    TBrowserEngine(TBrowserSettings settings, IClock& clock, const TTranslationHandling& translation);
    ~TBrowserEngine();

    void SetDesktopView(bool desktopView);
    const TVURProxySetting& Proxy() const { return fSettings.Proxy; }
    IClock& Clock() const { return fClock; }
    const TTranslationHandling& Translation() const { return fTranslation; }

    bool IsStarted() const { return fProfile != nullptr; }

    /// Starts the engine if need be.
    QWebEngineProfile& Profile();

    /// Deletes the cookies of a domain and of the hosts below it.
    void DeleteCookies(const QString& domain);

    /// Has everything of a domain fetched anew. The engine itself could only empty its whole cache, and would lose
    /// every site's session cookies with it.
    void ExpireCache(const QString& domain);

    /// Whether a request must pass the cache by: true once for each address of an expired domain.
    bool TakeExpired(const QUrl& address);

private:
    void ApplyUserAgent();
    void TrackCookies();

    TBrowserSettings fSettings;
    IClock& fClock;
    const TTranslationHandling& fTranslation;
    QString fDesktopUserAgent;
    /// The engine deletes cookies only one by one, and lists them only by announcing them.
    QList<QNetworkCookie> fCookies;
    /// For each expired domain, the hashes of the addresses fetched since.
    QHash<QString, QSet<size_t>> fRefetched;
    std::unique_ptr<QWebEngineProfile> fProfile;
};
