#include "feed_protocol.h"

#include "base/clock.h"
#include "base/json.h"
#include "feed/log.h"

#include <QJsonDocument>

#include <span>
#include <tuple>

namespace {

constexpr auto NoLastID = "The answer has no \"lid\".";

constexpr int Forbidden = 403;
constexpr int RefusalsBeforeNewKeys = 5;
constexpr size_t NamedMarketplaces = 10;

struct TPacing
{
    std::chrono::milliseconds Pause;
    // These come on top of the pause.
    std::chrono::milliseconds AfterEmptyAnswer;
    std::chrono::milliseconds AfterNoAnswer;
    std::chrono::milliseconds AfterError = 500ms;
};

constexpr TPacing PacingOf(TSearchEntryType type)
{
    return type == sePKW ? TPacing{300ms, 250ms, 510ms} : TPacing{1000ms, 0ms, 525ms};
}

/// A last id that the next poll can ask from: a whole number from 0 up, as a number or as text.
std::optional<qint64> UsableLastID(const QJsonValue& value)
{
    bool isWhole = value.isDouble();
    const qint64 id = value.isString() ? value.toString().toLongLong(&isWhole) : value.toInteger(-1);
    return isWhole && id >= 0 ? std::optional(id) : std::nullopt;
}

QString CarViewTypeName(TCarViewType viewType)
{
    static const QStringList names = {"all", "new", "updated", "all"};
    return names.value(viewType);
}

/// Why a text is no JSON object, in the parser's words.
QString NoObjectReason(const QByteArray& body)
{
    QJsonParseError error{};
    std::ignore = QJsonDocument::fromJson(body, &error);
    if (error.error == QJsonParseError::NoError)
        return "The answer is no JSON object.";
    return QString("%1 at offset %2.").arg(error.errorString()).arg(error.offset);
}

} // namespace

QString PlatformsParam(const TSEMarketplaces& marketplaces)
{
    QString platforms;
    for (const TMarketplaceInfo& marketplace : std::span(Marketplaces).first(NamedMarketplaces)) {
        if (marketplaces[marketplace.Number])
            platforms += QString::number(marketplace.Number) + u'|';
    }
    return platforms;
}

QString PollAddress(const TSearchQueryAll& query, TSearchEntryType type, qint64 lastID)
{
    return QString("%1%2/?cmd=GETDATA&lid=%3&dt=%4&p=%5&cvt=%6&of=json")
        .arg(query.Protocol(), query.Server, QString::number(lastID), QString::number(CategoryNumber(type)),
             query.Platforms, CarViewTypeName(query.CarViewType));
}

std::chrono::milliseconds PollPause(TSearchEntryType type)
{
    return PacingOf(type).Pause;
}

TPoll TFeedCursor::Take(const THTTPAnswer& answer)
{
    const TPacing pacing = PacingOf(fType);
    if (!answer.Arrived())
        return {.Wait = pacing.Pause + pacing.AfterNoAnswer};

    const std::optional<QJsonObject> json = ParseJsonObject(answer.Body);
    const bool hasData = json && (json->contains(u"lid") || json->contains(u"items"));
    if (answer.Status == Forbidden && !hasData)
        return TakeRefusal();
    if (!answer.Body.contains('{'))
        return {.Wait = pacing.Pause + (answer.IsOK() ? pacing.AfterEmptyAnswer : pacing.AfterError)};

    fRefusals = 0;
    if (!json) {
        LogTrouble(NoObjectReason(answer.Body), "Could not read JSON");
        return {.Wait = 2 * pacing.Pause};
    }
    const std::optional<qint64> lastID =
        json->contains(u"lid") ? UsableLastID(json->value(u"lid")) : std::optional<qint64>();
    if (!json->contains(u"lid"))
        LogTrouble(NoLastID, "Could not get LID");
    fLastID = lastID.value_or(fLastID);
    return {.Items = json->value(u"items").toArray(),
            .MovesOn = lastID.has_value(),
            .IsUsable = hasData,
            .Wait = pacing.Pause};
}

void TFeedCursor::LogTrouble(const QString& reason, const char* trouble) const
{
    if (const QLatin1StringView job = FeedLogNamesOf(fType).Job; !job.isEmpty()) {
        qCWarning(LogFeed).noquote() << reason;
        qCWarning(LogFeed).noquote() << QString(job) + ": " + trouble;
    }
}

TPoll TFeedCursor::TakeRefusal()
{
    const TPacing pacing = PacingOf(fType);
    if (++fRefusals < RefusalsBeforeNewKeys)
        return {.Wait = pacing.Pause + pacing.AfterError};
    fRefusals = 0;
    return {.WantsNewKeys = true, .Wait = pacing.Pause};
}
