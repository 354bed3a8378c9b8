/*
 * Looks up marketplace names, reads listing ids out of addresses and builds print view addresses.
 * The ids come from an ordered rule table that is compiled once, on first use. `Marketplaces` in
 * the header is the source for names and for the full set, and auctions are handled apart from it.
 */
#include "marketplace.h"

#include "base/text.h"

namespace {

struct TListingIdRule
{
    TMarketplace Marketplace;
    QRegularExpression Pattern;
    QString (*Tidy)(const QString&) = nullptr;
};

/// The first rule of a marketplace that finds an id gives it.
const std::vector<TListingIdRule>& ListingIdRules()
{
    // Order matters within a marketplace. For Mobile, "/123.html?id=9" gives 123, as the path is
    // tried before the parameter. For AutoScout24, a GUID in "id=" is caught by the first rule and
    // so gets lower case, which makes differently spelled addresses yield one id.
    static const std::vector<TListingIdRule> rules = {
        {mpMobile, CaselessRegEx(R"(\/(\d+)\.html(?:$|\?))")},
        {mpMobile, CaselessRegEx(R"([?&]id=(\d+))")},
        {mpAutoScout24, CaselessRegEx("([A-Fa-f0-9]{8}(?:-[A-Fa-f0-9]{4}){3}-[A-Fa-f0-9]{12})"),
         [](const QString& id) { return id.toLower(); }},
        {mpAutoScout24, CaselessRegEx(R"(classified\/(\d+))")},
        {mpAutoScout24, CaselessRegEx("[?&]id=([^&#]+)")},
        {mpQuoka, CaselessRegEx(R"(\/([a-z]?\d+[a-z]?\d+))"), [](const QString& id) { return KeepDigits(id); }},
        {mpKleinanzeigen, CaselessRegEx(R"(\/(\d+)-)")},
    };
    return rules;
}

} // namespace

TSEMarketplaces AllMarketplaces()
{
    TSEMarketplaces all;
    for (const TMarketplaceInfo& marketplace : Marketplaces)
        all.set(marketplace.Number);
    return all;
}

QString MarketplaceName(TMarketplace marketplace)
{
    // Auctions are missing from `Marketplaces` because dealers cannot choose them, so their name
    // is given here.
    if (marketplace == mpEasyAutosale)
        return "EasyAutosale";
    const auto* info = std::ranges::find(Marketplaces, marketplace, &TMarketplaceInfo::Number);
    return info == Marketplaces.end() ? QString() : info->Name;
}

QString ExtractVID(TMarketplace marketplace, const QString& address)
{
    // Drops whatever precedes the first "http"; when there is none, `indexOf` gives -1 and the
    // whole text is kept.
    const QString bare = address.mid(std::max<qsizetype>(0, address.indexOf(u"http", 0, Qt::CaseInsensitive)));
    for (const TListingIdRule& rule : ListingIdRules()) {
        if (rule.Marketplace != marketplace)
            continue;
        if (const QString id = ExtractRegEx(rule.Pattern, bare); !id.isEmpty())
            return rule.Tidy ? rule.Tidy(id) : id;
    }
    return {};
}

QString PrintViewAddress(TMarketplace marketplace, const QString& site, const QString& listingId)
{
    // The site must come without a trailing slash, as the paths below begin with one.
    if (site.isEmpty() || listingId.isEmpty())
        return {};
    if (marketplace == mpMobile)
        return site + "/fahrzeuge/printView.html?lang=de&id=" + URLEncode(listingId);
    if (marketplace == mpAutoScout24) {
        return site +
               "/automarkt-kfz-gebrauchtwagen/auto-suchen-kfz-suche/pkw-suche-auto-suchen/Druckansicht.aspx?id=" +
               URLEncode(listingId);
    }
    return {};
}
