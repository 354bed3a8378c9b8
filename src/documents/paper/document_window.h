#pragma once

#include "base/bg_worker.h"
#include "base/files.h"
#include "documents/document_parts.h"
#include "documents/paper/paper.h"

#include <QDialog>

class QComboBox;
class QStackedWidget;
class QToolBar;
class TPaperPreview;

/// The frame around a document: one button switches between an edit page and the preview, from which it is printed and
/// saved. All output comes from the document last given to `SetDocument`, never from the edit page. Lives on the UI
/// thread, and deletes itself when it closes.
class TDocumentWindow : public QDialog
{
    Q_OBJECT

public:
    /// Not while a file is being written or pages are being printed, whose failure would go unseen.
    void reject() override;

protected:
    TDocumentWindow(const TDocumentParts& parts, const QString& zoom, QWidget* parent);

    /// The edit page is about to be shown by the button.
    virtual void FillEditValues() {}
    /// False keeps the edit page in front.
    virtual bool CheckEditValues() { return true; }
    /// The dealer has said yes to the changes.
    virtual void ApplyEditValues() = 0;
    virtual void EditingChanged(bool /*isEditing*/) {}

    const TDocumentParts& Parts() const { return fParts; }
    void SetEditPage(QWidget* page);
    void SetEditing(bool isEditing);

    /// A further button, enabled while a document is shown.
    QAction* AddOutput(const QIcon& icon);

    /// `build` runs on a worker, where it may load pictures. There is no output until it is done.
    void SetDocument(std::function<TPaperDocument()> build);
    const QString& FileName() const { return fDocument.FileName; }

    /// Tells the dealer of a failure; `onWritten` runs only after success.
    void SavePdf(const QString& path, TFileAccess access, std::function<void()> onWritten = {});

private:
    bool IsEditing() const;
    void SwitchView();
    void Print();
    void AskAndSavePdf();
    void RunOutput(std::function<TStatus()> work, Msg failure, std::function<void()> onSuccess = {});
    void UpdateTools();

    const TDocumentParts fParts;
    QToolBar* fTools;
    QStackedWidget* fViews;
    TPaperPreview* fPreview;
    QComboBox* fZoom;
    QAction* fSwitch = nullptr;
    QAction* fEndOfOutputs = nullptr;
    QList<QAction*> fOutputs;
    TPaperDocument fDocument;
    int fBuildsRunning = 0;
    bool fIsOutputRunning = false;
    TVURBGWorker fWorker{1};
};
