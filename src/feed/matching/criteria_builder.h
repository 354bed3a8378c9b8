#pragma once

#include "feed/matching/criteria.h"

/// Collects the checks of one saved search. Each operation adds nothing when the search leaves its criterion open.
class TCriteriaBuilder
{
public:
    TCriteriaBuilder(TSearchEntryType type, const TSearchEntry& search, const TISearchesHandling& lookups,
                     TItemKeys& keys);

    std::vector<TCheck> Checks() && { return std::move(fChecks); }

    // Comparisons of numbers and ids.
    void Price();
    void Kilometers();
    void Power();
    void Capacity();
    void TotalWeight();
    void EmissionClass();
    void Offeror();
    void CrashCars();
    void BodyType();
    void Color();
    void Fuel();
    void Gear();
    void Axes();
    void Climate();
    void CarVat();
    void Country();
    /// Demands the flag `key` when the search's switch is set.
    void Equipment(bool TSearchEntry::*wanted, const char* key);

    // These cost more.
    void FirstRegistration();
    void Distance();
    void Model();
    void FreeText();

private:
    using TToID = std::function<QString(const QString&)>;

    /// Adds a check of one key that the item must have.
    template <class TTest>
    void Require(const char* key, TTest test)
    {
        fChecks.push_back([place = fKeys.PlaceOf(key), test = std::move(test)](const TItemValues& item) {
            return item[place].IsPresent && test(item[place]);
        });
    }

    bool IsOpen(const QString& text) const;
    void RequireFlag(const char* key, bool isSet);
    void RequireOneOf(const char* key, const QStringList& texts);
    void Range(const char* key, const QString& from, const QString& to, const TToID& toID);
    void Choice(const char* key, const QString& names, const TToID& toID);
    void RegistrationBound(const QString& bound, bool isLower);
    void CarModel();

    const TSearchEntryType fType;
    const TSearchEntry& fSearch;
    const TISearchesHandling& fLookups;
    TItemKeys& fKeys;
    std::vector<TCheck> fChecks;
};
