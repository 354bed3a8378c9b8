#pragma once

#include "ui/browser/pane_options.h"

#include <QPointer>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <chrono>
#include <optional>

class QWebEngineUrlRequestInfo;
class TBrowserEngine;

/// The page inside a browser pane: decides what web content may load, ask and learn.
class TBrowserPage : public QWebEnginePage
{
    Q_OBJECT

public:
    /// `options` are the pane's own, and outlive the page.
    TBrowserPage(TBrowserEngine& engine, const TPaneOptions& options, QWidget* view);

    /// The world of the program's own scripts, which the page's scripts cannot reach.
    static constexpr quint32 ProgramWorld = 1;
    /// A script for the program's world that answers `[[address, click, ago, heldBack], own, load]`: the dealer's last
    /// click in the main frame, if it was on a link or a gallery that the program watches, or an empty list, where
    /// `click` tells one click from the next, `ago` is how long ago in ms his press began and `heldBack` how long after
    /// his click the page had it, both by the engine's stamps; the addresses that the program's own scripts opened as
    /// windows in the document; and the `Load` that the document belongs to.
    static const QString LastClickScript;

    /// The user agent for the requests from now on; when empty, that of the options.
    void SetUserAgent(const QString& userAgent) { fUserAgent = userAgent; }

    /// The dealer pressed a key or a mouse button in the page, which may answer with one box soon after.
    void NoteDealersAction();
    /// A page that the program loads anew is none that the dealer acted in.
    void ForgetDealersAction() { fDealersAction.reset(); }
    /// The program begins another load: the documents from now on belong to the next `Load`, and any before it to none
    /// that the program shows.
    void LeaveDocument();
    int Load() const { return fLoad; }

signals:
    /// A click or key of the dealer's led the main frame to a "tel:", "mailto:" or "doapp" address.
    void ProgramLinkOpened(const QString& address);
    void SyntaxErrorFound(const QString& message, const QString& scriptAddress);

protected:
    bool acceptNavigationRequest(const QUrl& address, NavigationType type, bool isMainFrame) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                  const QString& source) override;

    // Qt would answer these with dialogs that block the program, and with it the alerts for new offers.
    void javaScriptAlert(const QUrl& origin, const QString& message) override;
    bool javaScriptConfirm(const QUrl&, const QString& message) override;
    bool javaScriptPrompt(const QUrl&, const QString&, const QString&, QString*) override { return false; }
    QStringList chooseFiles(FileSelectionMode, const QStringList&, const QStringList&) override { return {}; }

private:
    void Intercept(QWebEngineUrlRequestInfo& request) const;
    void Authenticate(const QUrl& address, QAuthenticator* authenticator);
    /// Whose a box of the page is, said as its first line and its title, so that it never reads as the program's.
    QString Speaker(const QUrl& origin) const;

    TBrowserEngine& fEngine;
    const TPaneOptions& fOptions;
    QWidget* fView;
    QString fUserAgent;
    bool fHasSentLogin = false;
    /// When the dealer last acted in the page, until a box answers that action.
    std::optional<std::chrono::milliseconds> fDealersAction;
    QPointer<QWidget> fAlert;
    QWebEngineScript fWatchClicks;
    int fLoad = 0;
};
