#include "pane_links.h"

#include "base/phone_numbers.h"
#include "mainwindow/browser/offer_browser.h"
#include "mainwindow/browser/page_rules.h"
#include "mainwindow/browser/page_scripts.h"
#include "mainwindow/browser/sites.h"
#include "mainwindow/window_parts.h"
#include "resultlist/data_list.h"
#include "ui/gui_utils.h"

#include <QUrlQuery>

namespace {

constexpr auto LoginNoticePause = 300min;

enum class TNumberForm { AsWritten, Normalised };

/// Gives the link's number to the pane's offer unless that has one. Answers its row, or none for a link to ignore.
TRowHandle TakeNumber(const TPaneLink& link, TNumberForm form)
{
    const TRowHandle row = link.Browser.Row();
    if (!row || !PagesWithNumberLinks.testFlag(link.Browser.Page()) || !IsTelephoneNumber(link.Payload))
        return {};
    if (row->CarsData.Telephone.isEmpty()) {
        const QString number = form == TNumberForm::Normalised ? ExtFormatPhone(link.Payload) : link.Payload;
        row->DataList->UpdateOffer(row, [&](TDataEntry& offer) { offer.Telephone << number; });
    }
    return row;
}

/// Such a link is as good as the row's telephone button, when the dealer clicked it in the page itself.
TPaneLinks::THandler CallHandler(TNumberForm form)
{
    return [form](const TPaneLink& link) {
        if (link.Route != TLinkRoute::DealersClick)
            return;
        if (const TRowHandle row = TakeNumber(link, form))
            emit row->DataList->OnTelephoneClick(row);
    };
}

const QStringList FileParameters = {"attach", "attachment"};

} // namespace

bool IsTelephoneNumber(const QString& text)
{
    static const QRegularExpression number(R"(\A[ +()/-]*[0-9][0-9 +()/-]*\z)");
    return number.match(text).hasMatch();
}

QString MailAddressWithoutFiles(const QString& address)
{
    QUrl mail(address);
    QUrlQuery kept;
    for (const auto& [name, value] : QUrlQuery(mail).queryItems(QUrl::FullyEncoded)) {
        if (!FileParameters.contains(QUrl::fromPercentEncoding(name.toUtf8()).trimmed(), Qt::CaseInsensitive))
            kept.addQueryItem(name, value);
    }
    mail.setQuery(kept.isEmpty() ? QString() : kept.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return mail.toString(QUrl::FullyEncoded);
}

TPaneLinks::TPaneLinks(const TWindowParts& parts) : fParts(parts)
{
    Add("tel", CallHandler(TNumberForm::AsWritten));
    Add("doapp-tel", CallHandler(TNumberForm::Normalised));
    Add("doapp-nloaded", [this](const TPaneLink& link) { TakeLoadedNumber(link); });
    Add("doapp-nologin", [this](const TPaneLink&) { ShowLoginNotice(); });
    Add("doapp-showpictures", [this](const TPaneLink& link) {
        if (UsesPictureViewer(fParts.Properties()))
            emit PicturesRequested(link.Payload);
    });
    Add("mailto", [this](const TPaneLink& link) {
        if (link.Route == TLinkRoute::PagesWindow)
            return;
        if (!fParts.Desktop().OpenLink(MailAddressWithoutFiles(link.Address)))
            TGUIUtils::ShowWarning(&fParts.Window, fParts.Translation().GetMSG(Msg::NoMailProgram));
    });
}

void TPaneLinks::Follow(TOfferBrowser& browser, const QString& address, TLinkRoute route) const
{
    if (const THandler handler = fHandlers.value(address.section(u':', 0, 0).toLower()))
        handler({browser, address, QUrl::fromPercentEncoding(address.section(u':', 1).toUtf8()), route});
}

void TPaneLinks::TakeLoadedNumber(const TPaneLink& link)
{
    if (!IsOnSite(link.Browser.Pane().Url(), fParts.Servers(), mpKleinanzeigen))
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
    TGUIUtils::ShowInformation(&fParts.Window, fParts.Translation().GetMSG(Msg::KleinanzeigenLogin));
}
