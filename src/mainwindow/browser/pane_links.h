#pragma once

#include "resultlist/list_row.h"
#include "ui/browser/browser_pane.h"

#include <QPointer>

class QMessageBox;

class TOfferBrowser;
struct TWindowParts;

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

/// A "mailto:" address made anew of the recipients and of the first "to", "cc", "bcc", "subject" and "body" of
/// `address`, so that a page can have the mail program attach no file nor take anything else. Address fields that hide
/// a delimiter are left out.
QString MailAddressWithoutFiles(const QString& address);

/// How a question shows a mail address made by `MailAddressWithoutFiles`: decoded, with what hides shown encoded,
/// every recipient whole however many blanks a page puts between them, and only a long subject or body cut short.
QString ShownMailAddress(const QString& mail);

/// Knows what to do for each scheme of such links. Lives on the UI thread.
class TPaneLinks final : public QObject
{
    Q_OBJECT

public:
    using THandler = std::function<void(const TPaneLink&)>;
    enum class TNumberForm { AsWritten, Normalised };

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
    void Call(const TPaneLink& link, TNumberForm form);
    void Mail(const TPaneLink& link);
    void TakeLoadedNumber(const TPaneLink& link);
    void ShowLoginNotice();
    /// Follows what only the dealer's click on its link may lead to: at once for that click, after his yes to the
    /// question when the page went there after another click or key, and never for the page alone. One question at a
    /// time; what comes while it is open is dropped.
    void FollowDealersLink(const TPaneLink& link, const QString& question, std::function<void()> follow);

    const TWindowParts& fParts;
    QHash<QString, THandler> fHandlers;
    std::optional<std::chrono::milliseconds> fLasteBayLoginNotice;
    QPointer<QMessageBox> fQuestion;
};
