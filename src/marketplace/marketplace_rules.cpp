#include "marketplace_rules.h"

#include "marketplace/seller_blocks.h"

#include <QUrl>

namespace {

const QStringList Explorer = {
    "Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 6.0; WOW64; SLCC1; .NET CLR 2.0.50727; .NET CLR 3.0.04506)"};
const QStringList Firefox = {"Mozilla/5.0 (Windows NT 6.1; WOW64; rv:31.0) Gecko/20130401 Firefox/31.0",
                             "Mozilla/5.0 (Windows NT 6.3; rv:36.0) Gecko/20100101 Firefox/36.0"};
const QStringList Chrome = {"Mozilla/5.0 (Macintosh; Intel Mac OS X 10_13_6) AppleWebKit/537.36 (KHTML, like Gecko) "
                            "Chrome/72.0.3626.119 Safari/537.36"};
const QStringList IPhone = {"Mozilla/5.0 (iPhone; CPU iPhone OS 16_0 like Mac OS X) AppleWebKit/605.1.15 "
                            "(KHTML, like Gecko) CriOS/99.0.4844.47 Mobile/15E148 Safari/604.1s"};

const THTTPHeaders::value_type Unpacked = {"Accept-Encoding", "identity"};
const THTTPHeaders::value_type NoKeepAlive = {"Connection", "close"};

const TPageRequest Once = {Explorer};
const TPageRequest WithRetry = {.UserAgents = Explorer, .Attempts = 2};
const TPageRequest Following = {Firefox};
const TPageRequest NotFollowing = {.UserAgents = Firefox, .DoRedirect = false};
const TPageRequest StatusOnly = {
    .UserAgents = Chrome, .DoRedirect = false, .Method = "HEAD", .Headers = {Unpacked, NoKeepAlive}};

const std::map<TMarketplace, TMarketplaceRules> Rules = {
    {mpMobile,
     {.Seller = {{.UserAgents = Explorer, .DoRedirect = false, .Headers = {Unpacked}}, MobileSeller},
      .Recheck = {StatusOnly, {404, 410}}}},
    {mpAutoScout24,
     {.Numbers = {WithRetry, ParseAutoscoutData},
      .Seller = {Once, AutoscoutSeller},
      .Recheck = {Following, {404, 302}, {}, "lst", ParseAutoscoutData}}},
    {mpWebMobil24, {.Numbers = {Once, ParseWebMobil24Data}, .Recheck = {Following, {}, "Die von Ihnen angesteuerte"}}},
    {mpQuoka, {.Numbers = {WithRetry, ParseQuokaData}, .Recheck = {NotFollowing, {301, 404}}}},
    {mpEbay, {.Recheck = {Following, {404}}}},
    {mpVehicleManagement, {.Recheck = {Following, {404}, "404 - File"}}},
    {mpKleinanzeigen,
     {.Seller = {{.UserAgents = IPhone, .MaxRedirects = 3}, KleinanzeigenSeller},
      .Recheck = {Following, {301}, "showDeletedVeil: true,", {}, ParseKleinanzeigenData}}},
    {mpMarkt, {.Recheck = {Following, {303}}}},
    {mpKalaydo, {.Recheck = {NotFollowing, {404}}}},
    {mpTruckScout24, {.Recheck = {NotFollowing, {404}}}},
    {mpWillhaben, {.Recheck = {NotFollowing, {301, 404}}}},
    {mpGebrauchtwagen, {.Recheck = {NotFollowing, {301, 404}}}},
};

const TMarketplaceRules OtherRules = {.Recheck = {Following}};

} // namespace

bool TRecheckRule::IsGone(const TOfferPage& page) const
{
    return GoneStatuses.contains(page.Status) || (!GoneText.isEmpty() && page.Text.contains(GoneText)) ||
           QUrl(page.LastURL).path().split(u'/', Qt::SkipEmptyParts).contains(GonePathStep);
}

QString TRecheckRule::PriceOn(const TOfferPage& page) const
{
    TDataEntry found;
    if (PriceParser)
        PriceParser(page.Text, found);
    return found.Costs;
}

const TMarketplaceRules& RulesOf(TMarketplace marketplace)
{
    const auto known = Rules.find(marketplace);
    return known == Rules.end() ? OtherRules : known->second;
}

TPageRequest PrintViewRequest()
{
    return {.UserAgents = Explorer, .MaxRedirects = 15, .Timeout = std::chrono::seconds(10)};
}
