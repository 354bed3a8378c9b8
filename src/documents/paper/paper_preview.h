#pragma once

#include "base/bg_worker.h"
#include "documents/paper/paper.h"

#include <QScrollArea>

/// Shows pages one below the other. Lives on the UI thread, and renders on a worker.
class TPaperPreview final : public QScrollArea
{
    Q_OBJECT

public:
    /// `waitingText` stands there until the first pages do.
    explicit TPaperPreview(const QString& waitingText, QWidget* parent = nullptr);

    void SetPages(std::vector<TPaperPage> pages);
    /// At 100 a page is as large as the paper, on a screen of 96 pixels to the inch.
    void SetZoom(int percent);

private:
    void Render();
    void ShowSheets(const QList<QImage>& sheets);

    std::vector<TPaperPage> fPages;
    int fZoom = 100;
    TVURBGWorker fWorker{1};
};
