#pragma once

#include "base/clock.h"
#include "inventory/asset_search.h"
#include "ui/form_texts.h"

#include <QDialog>

class IFeedSink;
class QCheckBox;
class QLabel;
class QProgressBar;
class QStackedWidget;
class TPropertiesHandling;

/// What the loading of missed cars works with. All that it refers to outlives the dialog.
struct TPastDataParts
{
    const TTranslationHandling& Translation;
    TPropertiesHandling& Settings;
    IClock& Clock;
    /// Takes the cars as if the feed had brought them.
    IFeedSink& Sink;
    /// Counts down from 0 through the whole run. The service sends no vehicle ids, yet the rating holds cars by them;
    /// no id of the feed is negative.
    int& LastKey;
    TSearchService Service;
    /// The active saved car searches.
    TSearchEntries Searches;
};

/// The whole minutes since the program last ended, as good as forever where the end was stamped with the clock ahead.
std::chrono::minutes TimeSinceShutdown(const TProperties& properties, const QDateTime& now);

/// Loads the cars that the saved searches would have found while the program was off, and hands them over. It begins
/// when it is made, and closes by itself. Lives on the UI thread.
class TFormLoadingPastData final : public QDialog
{
    Q_OBJECT

public:
    /// Opens the dialog without blocking. It deletes itself once it has `finished`.
    static TFormLoadingPastData* Show(QWidget* parent, TPastDataParts parts);

    /// Escape leaves the choice of the time span, and later asks whether to abort.
    void reject() override;

private:
    TFormLoadingPastData(QWidget* parent, TPastDataParts parts);

    QWidget* NewSettingsPage();
    QWidget* NewLoadingPage();

    void CountDown();
    void Proceed();
    void AskToAbort();

    void StartLoading(std::chrono::minutes wanted);
    void LoadSearch(int index);
    void EndLoading();
    void HandOver(int first);
    void ShowProgress(const char* key, int position, qsizetype count);

    const TPastDataParts fParts;
    const TFormTexts fTexts;

    QStackedWidget* const fPages;
    QComboBox* const fTimeSpan;
    QCheckBox* const fSaveAsDefault;
    QPushButton* const fProceed;
    QLabel* const fStatus;
    QProgressBar* const fProgress;
    QPushButton* const fAbort;

    TTimer fCountdown;
    int fCountdownTime;
    bool fCallAbort = false;
    TDataEntries fOffers;

    std::optional<TVURAssetSearchHandlingPast> fLoader;
    /// Declared last, so that its thread ends before the loader does.
    TVURBGWorker fWorker{1};
};
