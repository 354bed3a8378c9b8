/*
 * Derives addresses, listing ids and price verdicts from an offer's raw texts without changing the
 * offer. The print view builds on the listing id, which in turn is read from the tidied address.
 * Price texts all pass through `PriceOf`, where 0 stands for unknown.
 */
#include "data_entry.h"

#include "base/numbers.h"
#include "base/text.h"

namespace {

double PriceOf(const QString& text)
{
    return ParsePrice(text).value_or(0);
}

bool IsAtMost(const QString& price, const QString& limit)
{
    return !price.isEmpty() && !limit.isEmpty() && PriceOf(price) <= PriceOf(limit);
}

/// How many percent below its rating a price has to lie to be very good.
int VeryGoodPercent(double price)
{
    // Upper bounds are inclusive and must ascend, as the first match wins: 5,000 gives 11, 5,001
    // gives 6, and prices over 100,000 give 1.
    constexpr std::pair<double, int> Bands[] = {{5'000, 11}, {15'000, 6}, {30'000, 4}, {100'000, 2}};
    for (const auto& [upTo, percent] : Bands) {
        if (price <= upTo)
            return percent;
    }
    return 1;
}

/// The marketplaces whose addresses we know well enough to tidy them and to read their listing ids.
bool HasKnownAddresses(TMarketplace marketplace)
{
    return marketplace == mpMobile || marketplace == mpAutoScout24 || marketplace == mpKleinanzeigen;
}

} // namespace

QString TDataEntry::GetURL(bool desktopView) const
{
    if (!HasKnownAddresses(Marketplace))
        return URL;

    // The lookbehind keeps the parameter's name, so "utm_source=feed&a=1" becomes
    // "utm_source=vur&a=1".
    static const QRegularExpression trackingSource("(?<=[?&]utm_source=)[^&#]+");
    static const QRegularExpression mobileHost(R"(^(https?://)m\.)");
    QString address = URL.endsWith(u'=') ? URL.chopped(1) : URL;
    address.replace(trackingSource, QStringLiteral("vur"));
    return desktopView && Marketplace == mpKleinanzeigen ? address.replace(mobileHost, R"(\1www.)") : address;
}

QString TDataEntry::URLMobile() const
{
    static const QRegularExpression desktopHost(R"(^(https?://)(www|suchen)\.)");
    const bool hasMobileHost = Marketplace == mpMobile || Marketplace == mpKleinanzeigen;
    return hasMobileHost ? GetURL().replace(desktopHost, R"(\1m.)") : GetURL();
}

QString TDataEntry::GetPrintURL(const QString& printSite) const
{
    return PrintViewAddress(Marketplace, printSite, GetPlatformIntID());
}

QString TDataEntry::GetPlatformIntID() const
{
    return HasKnownAddresses(Marketplace) ? ExtractVID(Marketplace, GetURL()) : QString();
}

double TDataEntry::Price() const
{
    return PriceOf(Costs);
}

bool TDataEntry::IsCheaper() const
{
    return IsAtMost(Costs, OldCosts);
}

QString TDataEntry::Profit() const
{
    const double price = Price();
    const double rated = PriceOf(RankedCosts);
    // Without both prices a difference would mean nothing; "0" is therefore also the answer for an
    // equal price and rating.
    if (price == 0 || rated == 0)
        return "0";
    return NumberToText(static_cast<double>(RoundHalfEven((rated - price) * 100)) / 100);
}

TProfitResult TDataEntry::ProfitResult() const
{
    const double price = Price();
    const double rated = PriceOf(RankedCosts);
    if (price == 0 || rated == 0)
        return prNotRated;

    // The gap is measured in percent of the price, not of the rating, and the check above keeps
    // the divisor from being 0. At a price of 10,000, a rating of 9,000 gives 10 (above), 10,500
    // gives -5 (good, as 5 < 6) and 10,600 gives -6 (very good). Gaps that round to 0 count as
    // good.
    const qint64 percentAbove = RoundHalfEven(100 - rated * 100 / price);
    if (percentAbove > 0)
        return prAboveRating;
    return -percentAbove < VeryGoodPercent(price) ? prGood : prVeryGood;
}
