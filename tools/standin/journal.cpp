#include "journal.h"

namespace {

// The program polls all day.
constexpr size_t MaxEntries = 10'000;

QJsonObject ToJson(const QMap<QString, QString>& texts)
{
    QJsonObject object;
    for (const auto& [name, value] : texts.asKeyValueRange())
        object[name] = value;
    return object;
}

} // namespace

qint64 TJournal::Add(const TRequest& request)
{
    if (fEntries.size() == MaxEntries) {
        fEntries.pop_front();
        ++fFirstNumber;
    }
    fEntries.push_back({request});
    return fFirstNumber + std::ssize(fEntries) - 1;
}

void TJournal::SetStatus(qint64 number, int status)
{
    if (number >= fFirstNumber)
        fEntries[number - fFirstNumber].Status = status;
}

QJsonArray TJournal::Matching(const QString& text) const
{
    QJsonArray requests;
    for (const auto& [request, status] : fEntries) {
        if (!request.Target.contains(text))
            continue;
        requests.append(QJsonObject{{"method", request.Method},
                                    {"target", request.Target},
                                    {"path", request.Path},
                                    {"query", ToJson(request.Query)},
                                    {"headers", ToJson(request.Headers)},
                                    {"body", QString(request.Body.toBase64())},
                                    {"secure", request.IsSecure},
                                    {"connection", request.Connection},
                                    {"status", status}});
    }
    return requests;
}

void TJournal::Clear()
{
    fFirstNumber += std::ssize(fEntries);
    fEntries.clear();
}
