#pragma once

#include "model/data_entry.h"
#include "model/search_entry.h"
#include "resultlist/paint/captions.h"

// What the cards of each category say, apart from where they say it.

/// A bold caption and its value.
struct TFact
{
    QString Caption;
    QString Value;
    /// A wider value is cut.
    int MaxWidth = 0;

    bool operator==(const TFact&) const = default;
};

using TFacts = QList<TFact>;

/// The two feature lines of an offer card; the second may be empty.
std::array<TFacts, 2> FeatureLines(const TDataEntry& offer, TVURDataListLanguage& captions);

/// The three columns of a saved-search card, each of up to three rows. An empty fact leaves its row free.
std::array<TFacts, 3> CriteriaColumns(const TSearchEntry& search, TVURDataListLanguage& captions);

/// The equipment that a saved search asks for: "Klima, Navi".
QString EquipmentLine(const TSearchEntry& search, TVURDataListLanguage& captions);
