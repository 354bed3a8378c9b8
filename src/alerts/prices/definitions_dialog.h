#pragma once

#include "alerts/prices/definitions_fetcher.h"

#include <QDialog>

class QProgressBar;

/// Whether the start of the program has to fetch the price definitions.
bool ArePriceDefinitionsDue(const TProperties& settings, const QDateTime& now);

/// Fetches the price definitions before the feed runs, and shows how that goes. It closes by itself, accepted after a
/// success.
class TFormUpdatePriceDefinitions final : public QDialog
{
    Q_OBJECT

public:
    /// Opens without blocking and deletes itself.
    static TFormUpdatePriceDefinitions* Start(const TRunParts& parts, QWidget* parent);

    /// Gives up the download.
    void reject() override;

private:
    TFormUpdatePriceDefinitions(const TRunParts& parts, QWidget* parent);

    void Connect();
    void ShowProgress(qint64 bytes, qint64 total);
    void ShowDownloadFailure(const THTTPAnswer& answer);
    void CloseWith(const QString& status, DialogCode result, std::chrono::milliseconds readingTime);

    const TRunParts& fParts;
    QLabel* const fStatus;
    QProgressBar* const fProgress;
    QPushButton* const fAbort;
    TDefinitionsFetcher fFetcher;
};
