#pragma once

#include "mainwindow/browser/browser_panel.h"
#include "mainwindow/page_kind.h"
#include "resultlist/list_row.h"

/// The panel beside a list of offers. It answers the clicks on the rows, and whatever happens in it concerns the offer
/// that was clicked last. Lives on the UI thread.
class TOfferBrowser final : public TBrowserPanel
{
    Q_OBJECT

public:
    TOfferBrowser(const TWindowParts& parts, TPageKind page);

    TPageKind Page() const { return fPage; }
    /// The row whose offer it shows; empty when there is none, or that row is gone.
    const TRowHandle& Row() const { return fRow; }

    /// Shows a row's offer if the pane is in use, and has its missing details read.
    void RowClicked(const TRowHandle& row, bool isPaneInUse);
    /// Loads the offer's page on its marketplace, however young it is.
    void ShowMarketplacePage(const TRowHandle& row);
    void Clear();

private:
    void Begin(const TRowHandle& row);
    void ShowDetailPage();

    void BrowserOnLoadEnd(const QString& address, int statusCode);
    void BrowserOnLoadError(int errorCode, const QString& errorText, const QString& address);
    void BrowserOnPopUp(const QString& address, TLinkRoute route);
    bool IsRepeatedLoadEnd(const QString& address);
    /// Hands a link of the page to the program, as the offer's whose page it is.
    void FollowLink(const QString& address, TLinkRoute route);

    const TPageKind fPage;
    TRowHandle fRow;
    /// The row whose page the pane began to load last.
    TRowHandle fPageRow;
    /// The context of the work for the newest click; replacing it drops the results for the one before.
    std::unique_ptr<QObject> fClick;
    QString fLastLoadEndUrl;
    std::chrono::milliseconds fLastLoadEnd{};
    QString fLastFailedUrl;
};
