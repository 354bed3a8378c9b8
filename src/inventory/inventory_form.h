#pragma once

#include "masks/mask_controls.h"
#include "masks/search_checks.h"

#include <QWidget>

/// The criteria of an inventory search. Lives on the UI thread.
class TInventoryForm final : public QWidget
{
    Q_OBJECT

public:
    explicit TInventoryForm(const TMaskServices& services, QWidget* parent = nullptr);

    // Both leave the country as it is, and choose the first sorting order.
    /// Empties the criteria; the sort box offers "Datum" and "Preis".
    void Reset();
    /// Shows the criteria; the sort box offers "Preis" and "Alter (Nur Mobile)".
    void Load(const TSearchEntry& criteria, TLoadedPower power);

    TSearchEntry Read() const;

    /// The position that the sort box takes when the results are listed, by price: "Preis" after a reset.
    static constexpr int ListedOrder = 1;

    /// The position of the choice in the sort box, which is what the search service gets.
    int SortingOrder() const;
    void SetSortingOrder(int order);

private:
    QWidget* NewMiscGroup();
    void Fill(const TSearchEntry& criteria, TLoadedPower power, const QStringList& sortingOrders);

    const TMaskServices fServices;
    TMaskControls fControls;
    QComboBox* const fDaysOld;
    QComboBox* const fSorting;
    QComboBox* const fCountry;
};

/// What keeps the form's search from being sent, in the order in which the dealer is told.
std::vector<TSearchFault> CheckInventorySearch(const TSearchEntry& search);
