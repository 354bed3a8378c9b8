#pragma once

#include "exchange.h"

#include <QJsonArray>

#include <deque>

/// The latest requests, for tests to read back.
class TJournal
{
public:
    /// Notes a request as it arrives, and answers the number by which `SetStatus` knows it.
    qint64 Add(const TRequest& request);
    void SetStatus(qint64 number, int status);

    /// The requests whose target contains the text, oldest first.
    QJsonArray Matching(const QString& text) const;
    void Clear();

private:
    struct TEntry
    {
        TRequest Request;
        int Status = 0;
    };

    std::deque<TEntry> fEntries;
    qint64 fFirstNumber = 0;
};
