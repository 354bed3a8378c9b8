#pragma once

#include "inventory/asset_search.h"
#include "mainwindow/pages/result_page.h"
#include "masks/mask_layout.h"

class QProgressBar;
class QPushButton;
class QToolButton;
class TInventoryForm;

/// The search service as the settings and the login describe it now.
TSearchService SearchService(const TWindowParts& parts);

/// The inventory search: from the form over the wait and the count to the cars that were found.
class TInventoryPage final : public TResultPage
{
    Q_OBJECT

public:
    explicit TInventoryPage(const TWindowParts& parts);

    /// Resets the form if that is what the page shows. A search under way, its count or its results stay.
    void Open(int button) override;

    /// Opens the page with a form that holds these criteria. The last search is given up, even if it still runs.
    void ShowCriteria(const TSearchEntry& criteria, TLoadedPower power);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class TStep { Form, Searching, Count, Results };

    QWidget* CreateWaitStep();
    QLayout* CreateBottomBar();
    void CreateSortButton();

    void StartSearch();
    void ParallelSearchFinished(TDataEntries offers);
    void ShowResults();
    void BackToForm();
    void AskForNewSearch();
    void GoTo(TStep step);
    void ShowStep();

    const TFormTexts fTexts;
    TVURDataList* const fList;
    TInventoryForm* const fForm;
    QLabel* const fHeading;
    QStackedWidget* const fSteps;
    QLabel* const fStatus;
    QProgressBar* const fActivity;
    QPushButton* const fShowResults;
    QToolButton* const fSort;
    QPushButton* const fNext;
    QPushButton* const fNew;
    QPushButton* const fChange;

    TStep fStep = TStep::Form;
    /// What was found and is not listed yet.
    TDataEntries fFound;
    std::optional<TVURAssetSearchHandling> fSearch;
};
