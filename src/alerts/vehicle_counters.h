#pragma once

#include "feed/feed_sink.h"

#include <QObject>

class TTranslationHandling;

/// How many items the feed has looked at and accepted in this run, as the window shows it. Lives on the UI thread.
class TVehicleCounters final : public QObject
{
    Q_OBJECT

public:
    explicit TVehicleCounters(const TTranslationHandling& translation) : fTranslation(translation) {}

    void Add(const TParseCounts& counts);

    /// The two totals, for the status bar.
    QString VehicleCounterText() const;
    QString VehicleCounterFilteredText() const;
    /// Both figures of one category, for the label above its list.
    QString CategoryText(TSearchEntryType type) const;

signals:
    void Changed();

private:
    struct TCounts
    {
        qint64 Counter = 0;
        qint64 CounterFiltered = 0;
    };

    const TTranslationHandling& fTranslation;
    TPerCategory<TCounts> fCategories;
    TCounts fTotal;
};
