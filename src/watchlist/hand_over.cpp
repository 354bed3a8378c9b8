/*
 * Turns bytes from another process into an offer in two steps. ParseHandOver works on the payload
 * alone: it cuts out the address, recognises the marketplace by its domain and builds the print
 * view's address from the listing ID. LoadHandedOverOffer then fetches that page and has the
 * marketplace's parser fill the offer.
 */
#include "hand_over.h"

#include "base/encoding.h"
#include "base/text.h"
#include "marketplace/marketplace_rules.h"

namespace {

constexpr qsizetype LengthOffset = 4;

/// What every address of a site contains, whichever scheme and host of its domain it has.
QString DomainOf(QString site)
{
    static const QRegularExpression prefix(R"(^https?://((www|m|suchen)\.)?)");
    return site.remove(prefix);
}

QString AddressIn(const QByteArray& payload)
{
    if (payload.size() <= LengthOffset)
        return {};
    // Read as unsigned, because a plain char may be signed and would turn a length of 200 into
    // -56.
    const qsizetype length = static_cast<quint8>(payload[LengthOffset]);
    // mid() returns fewer bytes when the payload ends early, which the size comparison below
    // catches. A length of 30 needs a payload of at least 35 bytes; extra bytes at the end are
    // ignored.
    const QByteArray text = payload.mid(LengthOffset + 1, length);
    return text.size() == length ? FromAnsi(text) : QString();
}

} // namespace

std::optional<THandOver> ParseHandOver(const QByteArray& payload, const TServerData& servers)
{
    static const std::pair<TMarketplace, QRegularExpression> idPatterns[] = {
        {mpMobile, QRegularExpression("id=([0-9]+)")},
        {mpAutoScout24, QRegularExpression("id=([a-zA-Z0-9]+)")},
    };

    const QString address = AddressIn(payload);
    for (const auto& [marketplace, idPattern] : idPatterns) {
        const QString domain = DomainOf(servers.MarketplaceSites.value(marketplace));
        // Every text contains the empty string, so a site without a configured domain must be
        // skipped or it would match any address.
        if (domain.isEmpty() || !address.contains(domain))
            continue;
        const QString id = ExtractRegEx(idPattern, address);
        // The site is already settled here, so the other site's pattern is not tried.
        if (id.isEmpty())
            break;
        return THandOver{marketplace, id, address, PrintViewAddress(marketplace, servers.PrintSite(marketplace), id)};
    }
    return std::nullopt;
}

std::optional<TDataEntry> LoadHandedOverOffer(const THandOver& handOver, const THTTPOptions& options,
                                              const QDateTime& now, const std::stop_token& stop)
{
    const TOfferPage page = FetchPage(handOver.PrintView, PrintViewRequest(), options, stop);
    if (page.Status != 200)
        return std::nullopt;

    TDataEntry offer;
    if (handOver.Marketplace == mpMobile) {
        ParseMobileDocumentOld(page.Text, offer, handOver.PrintView, now);
    } else {
        ParseAutoscoutDocument(page.Text, offer, now);
        // This parser isn't given the address, so the ID, the address and the date are set here. A
        // handed-over text that is no web address gives way to the print view.
        offer.IntID = handOver.ListingID;
        offer.URL = IsWebAddress(handOver.Address) ? handOver.Address : handOver.PrintView;
        offer.Date = now;
    }
    // For a listing that they don't know, the sites show their search page.
    if (offer.CarLabel.isEmpty() || offer.CarLabel.contains(u"Fahrzeugsuche"))
        return std::nullopt;
    return offer;
}
