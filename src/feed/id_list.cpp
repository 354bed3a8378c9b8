#include "id_list.h"

#include "base/encoding.h"
#include "base/text.h"

#include <QXmlStreamReader>

namespace {

struct TElement
{
    QString Name;
    QString Text;
};

/// The children of /vurdata/idlist; none when the text is not well-formed.
QList<TElement> ReadListElements(const QString& source)
{
    QXmlStreamReader xml(source);
    QList<TElement> elements;
    if (xml.readNextStartElement() && xml.name() == u"vurdata") {
        while (xml.readNextStartElement() && xml.name() != u"idlist")
            xml.skipCurrentElement();
        while (xml.readNextStartElement())
            elements.append({xml.name().toString(), xml.readElementText(QXmlStreamReader::SkipChildElements)});
    }
    while (!xml.atEnd())
        xml.readNext();
    return xml.hasError() ? QList<TElement>() : elements;
}

} // namespace

std::optional<TMarketplaceResults> IntParseResults(const QString& preLink, const TLinkAccount& account,
                                                   const QString& source, const TSearchQuery& query)
{
    const QList<TElement> elements = ReadListElements(source);
    const auto count = std::ranges::find(elements, QString("datacount"), &TElement::Name);
    if (count == elements.end())
        return std::nullopt;

    const QString link =
        FormatText(preLink, {account.Server, EncodeBase64(account.UserName), EncodeBase64(account.Password)});
    TMarketplaceResults results;
    for (const TElement& id : elements.mid(1, std::max(count->Text.toInt(), 0)))
        results.append({link + id.Text, id.Text, query.FreeText, query.AutoText, query.DoDirectCall});
    return results;
}
