#include "page_parsers.h"

#include "base/numbers.h"
#include "base/text.h"
#include "marketplace/page_text.h"

namespace {

void ReadPrice(const TPagePattern& pattern, const QString& page, TDataEntry& offer)
{
    if (const auto price = pattern.Find(page, 1))
        offer.Costs = NumberToText(NumberOrZero(*price));
}

} // namespace

void AddPhoneNumber(TDataEntry& offer, const QString& number)
{
    const QString normalized = NormalizePhoneNumber(RemoveTabsAndBreaks(number.trimmed()));
    if (!normalized.isEmpty() && !offer.Telephone.contains(normalized))
        offer.Telephone << normalized;
}

void ParseAutoscoutData(const QString& page, TDataEntry& offer)
{
    static const TPagePattern price(R"(,"price":([\d]+),"priceCurrency":"EUR")");
    static const TPagePattern description(R"(<div\sdata-type="description">(.*?)</div>)");
    static const TPagePattern telephone(R"re("telephone":"(.*?)")re");

    ReadPrice(price, page, offer);
    if (const auto text = description.Find(page, 1))
        offer.Description = StripHtmlTags(*text);
    if (const auto number = telephone.Find(page, 1))
        AddPhoneNumber(offer, *number);
}

void ParseKleinanzeigenData(const QString& page, TDataEntry& offer)
{
    static const TPagePattern price(R"re((?i),"ExactPreis":"([\d]+)",)re");
    ReadPrice(price, page, offer);
}

void ParseQuokaData(const QString& page, TDataEntry& offer)
{
    static const TPagePattern link(R"((?i)tel://\+([\d]+))");
    if (const auto number = link.Find(page, 1))
        offer.Telephone << *number;
}

void ParseWebMobil24Data(const QString& page, TDataEntry& offer)
{
    static const TPagePattern telephone("Tel.:(.*?)[<]");
    if (const auto number = telephone.Find(page, 1))
        offer.Telephone = SplitLines(NormalizePhoneNumber(number->trimmed()));
}
