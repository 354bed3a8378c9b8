#pragma once

#include "base/bg_worker.h"
#include "documents/document_parts.h"
#include "model/data_entry.h"

#include <QDialog>

class QProgressBar;
class TFileEdit;

/// Exports the given vehicles to an archive of the dealer's choice, as often as asked. Lives on the UI thread, and
/// deletes itself when it closes.
class TVehicleExport final : public QDialog
{
    Q_OBJECT

public:
    TVehicleExport(const TDocumentParts& parts, TDataEntries data, QWidget* parent);

    /// Not while an export runs, whose failure would go unseen.
    void reject() override;

private:
    void AskAndExport();
    void Export();
    void SetRunning(bool isRunning);
    void ShowFailure(const QString& reason);

    const TDocumentParts fParts;
    const TDataEntries fData;
    TFileEdit* fOutputFile;
    QProgressBar* fProgress;
    bool fIsRunning = false;
    TVURBGWorker fWorker{1};
};
