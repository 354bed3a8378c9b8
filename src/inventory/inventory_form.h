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

    // Both leave the country as it is.
    void Reset();
    void Load(const TSearchEntry& criteria);

    TSearchEntry Read() const;

    /// The position of "Preis" in the sort box. The search service reads it as "cheapest first", and any other as
    /// "newest first", so the box holds the same two entries whatever filled the form.
    static constexpr int CheapestFirst = 0;

    /// The position of the choice in the sort box, which is what the search service gets.
    int SortingOrder() const;
    void SetSortingOrder(int order);

private:
    QWidget* NewMiscGroup();
    void Fill(const TSearchEntry& criteria);

    const TMaskServices fServices;
    TMaskControls fControls;
    QComboBox* const fDaysOld;
    QComboBox* const fSorting;
    QComboBox* const fCountry;
};

/// What keeps the form's search from being sent, in the order in which the dealer is told.
std::vector<TSearchFault> CheckInventorySearch(const TSearchEntry& search);
