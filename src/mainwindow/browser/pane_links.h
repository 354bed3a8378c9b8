#pragma once

#include "resultlist/list_row.h"

#include <QObject>

class TOfferBrowser;
struct TWindowParts;

/// How a link came from the page in a pane.
enum class TLinkRoute {
    /// The dealer's click or key led the page's main frame to it.
    DealersClick,
    /// A new window that the dealer's click or key asked for.
    DealersWindow,
    /// A new window that the page asked for by itself.
    PagesWindow,
};

/// A link by which a page in a pane talks to the program.
struct TPaneLink
{
    TOfferBrowser& Browser;
    QString Address;
    /// What follows the scheme's colon, percent-decoded. It comes from outside.
    QString Payload;
    TLinkRoute Route;
};

/// Whether a text from a page may be taken for a telephone number.
bool IsTelephoneNumber(const QString& text);

/// A "mailto:" address without the parameters by which a page could have the mail program attach a file.
QString MailAddressWithoutFiles(const QString& address);

/// Knows what to do for each scheme of such links. Lives on the UI thread.
class TPaneLinks final : public QObject
{
    Q_OBJECT

public:
    using THandler = std::function<void(const TPaneLink&)>;

    explicit TPaneLinks(const TWindowParts& parts);

    void Add(const QString& scheme, THandler handler) { fHandlers[scheme] = std::move(handler); }
    /// Does nothing for an address of any other scheme.
    void Follow(TOfferBrowser& browser, const QString& address, TLinkRoute route) const;

signals:
    /// Kleinanzeigen has told the seller's number of that row, which has one now. A call may be waiting for it.
    void NumberLoaded(const TRowHandle& row);
    /// The dealer clicked a page's gallery: Base64 of a JSON array of picture addresses, all unchecked.
    void PicturesRequested(const QString& pictures);

private:
    void TakeLoadedNumber(const TPaneLink& link);
    void ShowLoginNotice();

    const TWindowParts& fParts;
    QHash<QString, THandler> fHandlers;
    std::optional<std::chrono::milliseconds> fLasteBayLoginNotice;
};
