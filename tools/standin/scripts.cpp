#include "scripts.h"

#include <QCryptographicHash>

namespace {

TAnswer OrderedAnswer(const QJsonObject& order)
{
    TAnswer answer{.Status = order["status"].toInt(200),
                   .Body = QByteArray::fromBase64(order["body"].toString().toLatin1()),
                   // Not a type that is packed on the way out: the bytes must arrive as they were ordered.
                   .ContentType = "application/octet-stream"};
    const QJsonObject headers = order["headers"].toObject();
    for (const QString& name : headers.keys()) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            answer.ContentType = headers[name].toString().toLatin1();
        else
            answer.Headers[name] = headers[name].toString();
    }
    return answer;
}

/// Begins like JSON and like HTML, to get past a first glance.
QByteArray Garbage()
{
    return "{<" + QCryptographicHash::hash("garbage", QCryptographicHash::Sha512);
}

} // namespace

bool TScripts::Add(const QJsonObject& order)
{
    TScript script{.Match = order["match"].toString(), .Times = order["times"].toInt()};
    if (const double seconds = order["seconds"].toDouble(); seconds > 0)
        script.Until.setRemainingTime(std::chrono::milliseconds(qRound64(seconds * 1000)));
    const QString action = order["action"].toString();
    if (action == "answer")
        script.Answer = OrderedAnswer(order);
    else if (action == "garbage")
        script.Answer.Body = Garbage();
    else if (action == "stall")
        script.Action = TScript::TAction::Stall;
    else if (action == "cutoff")
        script.Action = TScript::TAction::CutOff;
    else
        return false;
    fScripts.push_back(script);
    return true;
}

std::optional<TScript> TScripts::Take(const TRequest& request)
{
    std::erase_if(fScripts, [](const TScript& script) { return script.Until.hasExpired(); });
    const auto found =
        std::ranges::find_if(fScripts, [&](const TScript& script) { return request.Target.contains(script.Match); });
    if (found == fScripts.end())
        return std::nullopt;
    const TScript script = *found;
    if (found->Times > 0 && --found->Times == 0)
        fScripts.erase(found);
    return script;
}
