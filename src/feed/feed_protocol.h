#pragma once

#include "model/category.h"
#include "model/search_query.h"
#include "net/http.h"

#include <QJsonArray>

#include <optional>

/// The chosen marketplaces as a poll names them: "1|2|". The service sends the last four of the list unasked.
QString PlatformsParam(const TSEMarketplaces& marketplaces);

/// The address that asks for a category's offers after `lastID`.
QString PollAddress(const TSearchQueryAll& query, TSearchEntryType type, qint64 lastID);

/// What came of one poll.
struct TPoll
{
    QJsonArray Items;
    bool WantsNewKeys = false;
    /// Whether the answer gave a last id to ask from. Otherwise the next poll asks from the one before, and a service
    /// sends the same items again.
    bool MovesOn = false;
    /// Whether the answer is one that the feed can use: a JSON object that holds items or a last id, so that it can
    /// hold offers or say that there are none. An error page, whatever its status, is none.
    bool IsUsable = false;
    /// How long to wait for the next one.
    std::chrono::milliseconds Wait{};
};

/// The wait between two polls while all is well.
std::chrono::milliseconds PollPause(TSearchEntryType type);

/// Follows the answers of the data service for one category. A last id that is no whole number from 0 up is passed
/// over, as asking from 0 would bring the latest offers again; a lower one is followed.
class TFeedCursor
{
public:
    /// Asks for the offers after `lastID`: 0 for the latest ones.
    explicit TFeedCursor(TSearchEntryType type, qint64 lastID = 0) : fType(type), fLastID(lastID) {}

    qint64 LastID() const { return fLastID; }

    TPoll Take(const THTTPAnswer& answer);

private:
    TPoll TakeRefusal();
    /// Tells the diagnostic log, under the job's name, what was wrong with an answer: the reason, in the parser's
    /// words where it has them, and then the trouble.
    void LogTrouble(const QString& reason, const char* trouble) const;

    TSearchEntryType fType;
    qint64 fLastID;
    /// The answers of status 403 since the last one with data.
    int fRefusals = 0;
};
