#pragma once

#include "resultlist/data_list.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
struct TWindowParts;

/// The boxes for filtering and sorting. The state is the list's: the boxes mirror it, and only the dealer's own input
/// changes it. Lives on the UI thread.
class TListOptions final : public QWidget
{
    Q_OBJECT

public:
    /// For live lists it has two more filters, and leaves out the saved searches that are switched off.
    TListOptions(const TWindowParts& parts, bool isForLiveLists);

    void SetList(TVURDataList& list);

signals:
    void FilterChanged();

private:
    void Arrange();
    void ConnectInput();
    void ChangeFilter(const std::function<void(TListFilter&)>& change);
    void FilterBySearches(bool isOn);
    QList<int> CheckedSearches() const;

    void ShowSorting();
    void ShowSearches();

    const TWindowParts& fParts;
    const bool fIsForLiveLists;
    QComboBox* const fSortColumn;
    QComboBox* const fSortDirection;
    QLineEdit* const fText;
    QCheckBox* const fOnlyPriceChanges;
    QCheckBox* const fOnlyWithNumber;
    QCheckBox* const fOnlyFromSearches;
    QListWidget* const fSearches;
    TVURDataList* fList = nullptr;
};
