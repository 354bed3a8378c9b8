#include "pane_links.h"

#include "base/phone_numbers.h"
#include "base/text.h"
#include "mainwindow/browser/offer_browser.h"
#include "mainwindow/browser/page_rules.h"
#include "mainwindow/browser/page_scripts.h"
#include "mainwindow/browser/sites.h"
#include "mainwindow/window_parts.h"
#include "resultlist/data_list.h"
#include "telephony/number_forms.h"
#include "ui/gui_utils.h"

namespace {

constexpr auto LoginNoticePause = 300min;
/// How much of a mail's subject and body the question shows.
constexpr qsizetype LongestShownText = 300;
/// The most digits that a telephone number has, as the international numbering plan allows them.
constexpr qsizetype LongestNumber = 15;
/// The most characters that a number is written with: its digits, with a blank or sign between any two and a prefix.
constexpr qsizetype LongestWrittenNumber = 2 * LongestNumber + 10;

using TNumberForm = TPaneLinks::TNumberForm;

/// The row of the pane's offer, if the link's number may go to it.
TRowHandle RowForNumber(const TPaneLink& link)
{
    const TRowHandle row = link.Browser.Row();
    if (!row || !PagesWithNumberLinks.testFlag(link.Browser.Page()) || !IsTelephoneNumber(link.Payload))
        return {};
    return row;
}

QString NumberOf(const TPaneLink& link, TNumberForm form)
{
    return form == TNumberForm::Normalised ? ExtFormatPhone(link.Payload) : link.Payload;
}

/// Gives the link's number to the pane's offer unless that has one. Answers its row, or none for a link to ignore.
TRowHandle TakeNumber(const TPaneLink& link, TNumberForm form)
{
    const TRowHandle row = RowForNumber(link);
    if (row && row->CarsData.Telephone.isEmpty())
        row->DataList->UpdateOffer(row, [&](TDataEntry& offer) { offer.Telephone << NumberOf(link, form); });
    return row;
}

/// The number that the telephone action dials for the row once it has the link's number: the offer's own, by setting,
/// where it has one.
QString NumberToCall(const TRowHandle& row, const QString& linksNumber, int numberSel)
{
    const QStringList& numbers = row->CarsData.Telephone;
    return numbers.isEmpty() ? linksNumber : ChooseNumber(numbers, numberSel);
}

/// The fields of a mail link that reach the mail program; the first three hold addresses.
const QStringList MailFields = {"to", "cc", "bcc", "subject", "body"};
constexpr qsizetype AddressFields = 3;

QString Decoded(const QString& text)
{
    return QUrl::fromPercentEncoding(text.toUtf8());
}

/// Whether decoded addresses hide nothing that a mail program might take for the start of another field, and read
/// as they are.
bool IsPlainAddressList(const QString& addresses)
{
    return std::ranges::none_of(addresses, [](QChar c) { return c == u'?' || c == u'&' || c == u'#'; }) &&
           !HasHiddenCharacters(addresses);
}

QString MailEncoded(const QString& value, bool isAddress)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value, isAddress ? "@,+" : ""));
}

} // namespace

bool IsTelephoneNumber(const QString& text)
{
    static const QRegularExpression number(R"(\A[ +()/-]*[0-9][0-9 +()/-]*\z)");
    if (text.size() > LongestWrittenNumber || !number.match(text).hasMatch())
        return false;
    // No number has more digits than the international plan allows, behind the prefix that dials out of the country.
    QString digits = KeepDigits(text);
    if (digits.startsWith("00"))
        digits.remove(0, 2);
    return digits.size() <= LongestNumber;
}

QString MailAddressWithoutFiles(const QString& address)
{
    // What follows "#" is no part of a mail. Each field is read once, in whatever spelling, and written anew.
    const QString mail = address.section(u'#', 0, 0).section(u':', 1);
    std::array<QString, 5> values;
    for (const QString& field : mail.section(u'?', 1).split(u'&')) {
        const qsizetype index = MailFields.indexOf(Decoded(field.section(u'=', 0, 0)).toLower());
        if (index >= 0 && values[index].isEmpty())
            values[index] = Decoded(field.section(u'=', 1));
    }
    QStringList fields;
    for (qsizetype index = 0; index < MailFields.size(); ++index) {
        const bool isAddress = index < AddressFields;
        if (!values[index].isEmpty() && (!isAddress || IsPlainAddressList(values[index])))
            fields << MailFields[index] + u'=' + MailEncoded(values[index], isAddress);
    }
    const QString recipients = Decoded(mail.section(u'?', 0, 0));
    return "mailto:" + (IsPlainAddressList(recipients) ? MailEncoded(recipients, true) : QString()) +
           (fields.isEmpty() ? QString() : u'?' + fields.join(u'&'));
}

QString ShownMailAddress(const QString& mail)
{
    const QString query = mail.section(u'?', 1);
    QStringList shown = {Decoded(mail.section(u'?', 0, 0)).simplified()};
    for (const QString& field : query.isEmpty() ? QStringList() : query.split(u'&')) {
        const QString name = field.section(u'=', 0, 0);
        QString value = Decoded(field.section(u'=', 1));
        if (MailFields.indexOf(name) < AddressFields)
            value = value.simplified();
        else if (value.size() > LongestShownText)
            value = value.first(LongestShownText) + u'…';
        shown << name + u'=' + value;
    }
    return ShowHiddenCharacters(shown.first() + (shown.size() > 1 ? u'?' + shown.sliced(1).join(u'&') : QString()));
}

TPaneLinks::TPaneLinks(const TWindowParts& parts) : fParts(parts)
{
    Add("tel", [this](const TPaneLink& link) { Call(link, TNumberForm::AsWritten); });
    Add("doapp-tel", [this](const TPaneLink& link) { Call(link, TNumberForm::Normalised); });
    Add("doapp-nloaded", [this](const TPaneLink& link) { TakeLoadedNumber(link); });
    Add("doapp-nologin", [this](const TPaneLink& link) {
        // Only the program's own script asks for the notice, never the page or a frame.
        if (link.Route == TLinkRoute::ByProgram)
            ShowLoginNotice();
    });
    Add("doapp-showpictures", [this](const TPaneLink& link) {
        // The window takes the keyboard, so it only ever answers the dealer's click on a gallery.
        if (link.Route == TLinkRoute::DealersClick && UsesPictureViewer(fParts.Properties()))
            emit PicturesRequested(link.Payload);
    });
    Add("mailto", [this](const TPaneLink& link) { Mail(link); });
}

void TPaneLinks::Follow(TOfferBrowser& browser, const QString& address, TLinkRoute route) const
{
    if (const THandler handler = fHandlers.value(address.section(u':', 0, 0).toLower()))
        handler({browser, address, QUrl::fromPercentEncoding(address.section(u':', 1).toUtf8()), route});
}

void TPaneLinks::Call(const TPaneLink& link, TNumberForm form)
{
    const TRowHandle row = RowForNumber(link);
    if (!row)
        return;
    // The question names the number that Yes calls, which is the offer's own where it has one.
    const int numberSel = fParts.Properties().NumberSel;
    const QString called = NumberToCall(row, NumberOf(link, form), numberSel);
    const QString question =
        row->CarsData.Telephone.isEmpty()
            ? fParts.Translation().GetMSG(Msg::PageCalls, {link.Payload})
            : fParts.Translation().GetMSG(Msg::PageCallsOffersNumber, {link.Payload, FormatPhoneCountryCode(called)});
    FollowDealersLink(link, question,
                      [this, browser = QPointer(&link.Browser), row, address = link.Address, payload = link.Payload,
                       route = link.Route, form, called, numberSel] {
                          // A row clicked meanwhile keeps the pane's number from the offer that it was for, and a
                          // number that the offer got meanwhile is not the one that was asked for.
                          if (!browser || browser->Row() != row)
                              return;
                          const TPaneLink link{*browser, address, payload, route};
                          if (!TakeNumber(link, form))
                              return;
                          if (const QString now = NumberToCall(row, NumberOf(link, form), numberSel); now == called)
                              emit row->DataList->OnTelephoneClick(row);
                          else
                              TGUIUtils::ShowWarning(
                                  &fParts.Window,
                                  fParts.Translation().GetMSG(Msg::OfferGotOtherNumber, {FormatPhoneCountryCode(now)}));
                      });
}

void TPaneLinks::Mail(const TPaneLink& link)
{
    const QString mail = MailAddressWithoutFiles(link.Address);
    FollowDealersLink(link, fParts.Translation().GetMSG(Msg::PageMails, {TGUIUtils::Wrappable(ShownMailAddress(mail))}),
                      [this, mail] {
                          if (const TStart start = fParts.Desktop().OpenLink(mail); start != TStart::Started)
                              TGUIUtils::ShowWarning(&fParts.Window,
                                                     fParts.Translation().GetMSG(start == TStart::TooLong
                                                                                     ? Msg::MailTooLong
                                                                                     : Msg::NoMailProgram));
                      });
}

void TPaneLinks::FollowDealersLink(const TPaneLink& link, const QString& question, std::function<void()> follow)
{
    if (link.Route == TLinkRoute::DealersClick) {
        follow();
    } else if (link.Route == TLinkRoute::AfterDealersAction && !fQuestion) {
        // It comes while the dealer may still be typing or clicking into the page.
        fQuestion = TGUIUtils::GuardFromPage(
            TGUIUtils::MessageDlg(&fParts.Window, question, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                                  QMessageBox::No,
                                  [follow = std::move(follow)](QMessageBox::StandardButton answer) {
                                      if (answer == QMessageBox::Yes)
                                          follow();
                                  }),
            fParts.Clock());
    }
}

void TPaneLinks::TakeLoadedNumber(const TPaneLink& link)
{
    // The number is what the program's own script read in the seller's page, never what the page or a frame says.
    if (link.Route != TLinkRoute::ByProgram || !IsOnSite(link.Browser.Pane().Url(), fParts.Servers(), mpKleinanzeigen))
        return;
    if (const TRowHandle row = TakeNumber(link, TNumberForm::Normalised))
        emit NumberLoaded(row);
}

void TPaneLinks::ShowLoginNotice()
{
    const std::chrono::milliseconds now = fParts.Clock().Ticks();
    if (!fParts.Properties().EnableAdvancedPhoneNumberRecognition ||
        (fLasteBayLoginNotice && now - *fLasteBayLoginNotice < LoginNoticePause))
        return;
    fLasteBayLoginNotice = now;
    // It comes when a page has loaded, while the dealer may be typing or clicking.
    TGUIUtils::GuardFromPage(
        TGUIUtils::ShowInformation(&fParts.Window, fParts.Translation().GetMSG(Msg::KleinanzeigenLogin)),
        fParts.Clock());
}
