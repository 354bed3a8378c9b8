#pragma once

#include "ui/browser/pane_options.h"

#include <QWidget>

#include <chrono>
#include <optional>

class QWebEngineLoadingInfo;
class QWebEngineView;
class TBrowserEngine;
class TBrowserPage;

/// How the page in a pane came to an address that it hands over.
enum class TLinkRoute {
    /// The dealer clicked a link to that very address in the page's main frame, or the gallery that a script of the
    /// program's own watches, just now and as his last press in the pane; each click counts for one address.
    DealersClick,
    /// The page went there, or asked for a window, after a click or key of the dealer's elsewhere.
    AfterDealersAction,
    /// The page asked for a new window by itself.
    ByPage,
    /// A script of the program's own opened it as a window, with `OpenProgramLink`.
    ByProgram,
};

/// A browser pane. It costs nothing until it first has something to show. Lives on the UI thread.
class TDUVUzozivr : public QWidget
{
    Q_OBJECT

public:
    // The codes of `OnLoadError` that callers tell apart; the others are the engine's network errors.
    static constexpr int ErrorFailed = -2;
    static constexpr int ErrorAborted = -3;
    static constexpr int ErrorScriptSyntax = -100;
    static constexpr int ErrorRefusedAddress = -301;

    static constexpr int DefaultZoomLevel = 3;

    /// The items of a zoom box, "150%" down to "25%"; a zoom level is an index into them.
    static QStringList ZoomLevels();

    explicit TDUVUzozivr(TBrowserEngine& engine, TPaneOptions options = {}, QWidget* parent = nullptr);
    ~TDUVUzozivr() override;

    /// Changes hold from the next request on.
    TPaneOptions& Options() { return fOptions; }

    /// Loads an http or https address. An empty one or "about:blank" shows the empty page; so does any other, and is
    /// reported as `ErrorRefusedAddress`. An empty user agent keeps the pane's own.
    void LoadURL(const QString& address, const QString& userAgent = {});
    void LoadString(const QString& html);
    void ShowBlank();

    bool IsLoading() const { return fIsLoading; }
    void StopLoading();
    void Reload(bool ignoreCache);

    bool CanGoBack() const;
    bool CanGoForward() const;
    void GoBack();
    void GoForward();

    /// The current address; "about:blank" for the empty page and for `LoadString`.
    QString Url() const;

    /// The source of the last page that finished loading. It is there when `OnLoadEnd` is raised.
    QString HTML() const { return fHTML; }

    /// Runs a script in the main frame of the loaded page.
    void ExecJS(const QString& script);
    /// Runs a script of the program's own in the main frame, in a world of its own where the page can neither see nor
    /// change what it does. `NoteDealersClick(event, address)` there, in a listener of the dealer's click `event`,
    /// makes a window that it opens for that address count as his click on a link to it; `OpenProgramLink(address)`
    /// opens a window for an address that the program hands itself.
    void RunProgramScript(const QString& script);

    int ZoomLevel() const { return fZoomLevel; }
    void SetZoomLevel(int level);

    void SetBrowserFocus();
    void SetCookie(const QString& address, const QString& name, const QString& value);

    /// With no flag set, clears all three. Page storage is cleared only while the pane shows a page of the domain.
    void ClearCacheForDomain(const QString& domain, bool onlyCache = false, bool onlyCookies = false,
                             bool onlyStorage = false);

signals:
    void OnLoadStart(const QString& address);
    /// A server has answered, with whatever HTTP status, and its page is loaded.
    void OnLoadEnd(const QString& address, int statusCode);
    void OnLoadError(int errorCode, const QString& errorText, const QString& failedAddress);
    /// The page asked for a new window, which it does not get. Only for a "tel:", "mailto:" or "doapp" address does
    /// `route` tell the dealer's click on a link to it from his click elsewhere.
    void OnPopUp(const QString& address, TLinkRoute route);
    /// A click or key of the dealer's led the page's main frame to a "tel:", "mailto:" or "doapp" address, which is
    /// not loaded; `route` says whether it was his click on a link to it. Neither a script on its own nor a frame
    /// inside the page gets here.
    void OnBeforeLoad(const QString& address, TLinkRoute route);
    void OnEscape();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateView();
    void BeginLoad(const QString& userAgent, const QColor& background);
    void HandleLoading(const QWebEngineLoadingInfo& info);
    void FinishLoad(const QString& address, int statusCode);
    void FailLoad(int errorCode, const QString& errorText, const QString& address);
    void ShowContextMenu(const QPoint& position);
    /// The dealer's last press of a button or key anywhere in the pane: when it began, in the engine's time, which it
    /// stamps the page's events with, when it began or ended, whichever came last, in the program's, and the link that
    /// the engine said lay under the pointer then.
    struct TPress
    {
        std::chrono::steady_clock::time_point At;
        std::chrono::milliseconds Ticks;
        QString Link;
    };
    using TLinkSignal = void (TDUVUzozivr::*)(const QString&, TLinkRoute);

    /// The press that a navigation beginning now may have come from, with `Ticks` the time since it began or ended.
    std::optional<TPress> PressForNavigation();
    /// Learns from the program's own world whether the dealer's last click was on a link to the address, and began
    /// with `press`, then raises `signal` with the route.
    void HandOver(const QUrl& address, TLinkRoute otherwise, TLinkSignal signal, std::optional<TPress> press);

    TBrowserEngine& fEngine;
    TPaneOptions fOptions;
    QWebEngineView* fView = nullptr;
    TBrowserPage* fPage = nullptr;
    QString fHTML;
    /// HTML too long for an address, which is written into an empty page once that is there.
    QString fLongHTML;
    /// Counts loads, so that a page source that arrives late is not taken for the next page's.
    int fLoadNumber = 0;
    /// The dealer's click that has led to an address already; each leads to one.
    QString fTakenClick;
    std::optional<TPress> fLastPress;
    /// The link under the pointer, as the engine names it, which sees into every part of the page.
    QString fHoveredLink;
    int fZoomLevel = DefaultZoomLevel;
    bool fIsLoading = false;
    bool fIsFullScreen = false;
};
