#include "seller_blocks.h"

#include "base/text.h"
#include "marketplace/page_text.h"

QString MobileSeller(const QString& page)
{
    static const TPagePattern block(R"((?i)<div\sid="rbt-top-dealer-info">(.*?)<\/p><\/div>)");
    static const TPagePattern lineEnd("</p>|<br/>|</h4>");
    static const TPagePattern unwanted[] = {
        TPagePattern(R"(Tel\.:\s.*?\z)"),
        TPagePattern(R"(\([\d]{1,4}\))"),
        TPagePattern(R"([\w]{2,4}-[\d]+.*?\z)"),
    };

    QString text = StripHtmlTags(ExtractRegEx(block, page).replace(lineEnd, "\r\n"));
    for (const char* label : {"Privatanbieter", "Gewerbe", "Zur Händler-Homepage"})
        text = ReplaceFirst(text, label, {});
    for (const TPagePattern& pattern : unwanted)
        text.remove(pattern);
    return HtmlDecode(text).trimmed();
}

QString AutoscoutSeller(const QString& page)
{
    static const TPagePattern block(
        R"((?i)<div ng-controller="customerDataCtrl as customerData">(.*?)<div id="SellerLocation">)");
    static const TPagePattern indent("[ ]{3,}");
    static const TPagePattern unwanted[] = {
        TPagePattern(R"(\(\d+\sBewertung(en)?\))"),
        TPagePattern(R"((Tel\.|Fax):\n?.*?\+\d{2,4}\s\(0\)[\d\s/]+)"),
        // The town's first word may hold an umlaut.
        TPagePattern(R"((*UCP)[A-Z]{1,2}\r\n[\d]{4,8}.*?[\w]+)"),
    };

    QStringList lines = SplitLines(StripHtmlTags(ExtractRegEx(block, page)).remove(indent));
    lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
    QString text = JoinLines(lines);
    for (const TPagePattern& pattern : unwanted)
        text.remove(pattern);
    return HtmlDecode(ReplaceFirst(text, "Privater Anbieter", {})).trimmed();
}

QString KleinanzeigenSeller(const QString& page)
{
    static const TPagePattern name(R"(<h2\sclass="user-presentation--title">(.*?)</h2>)");
    return HtmlDecode(ReplaceFirst(ExtractRegEx(name, page), "Privater Nutzer", {})).trimmed();
}
