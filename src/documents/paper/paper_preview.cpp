/*
 * Renders the pages to images on a worker whenever pages or zoom change, and then replaces the
 * scroll area's content with them.
 */
#include "paper_preview.h"

#include "documents/paper/paper_painter.h"

namespace {

constexpr double PixelsPerMm = 96 / 25.4;
constexpr int Gap = 16;

} // namespace

TPaperPreview::TPaperPreview(const QString& waitingText, QWidget* parent) : QScrollArea(parent)
{
    setBackgroundRole(QPalette::Mid);
    setAlignment(Qt::AlignCenter);
    setWidget(new QLabel(waitingText));
}

void TPaperPreview::SetPages(std::vector<TPaperPage> pages)
{
    fPages = std::move(pages);
    Render();
}

void TPaperPreview::SetZoom(int percent)
{
    fZoom = percent;
    Render();
}

void TPaperPreview::Render()
{
    // A zoom set before the first pages is only remembered, and the waiting text stays.
    if (fPages.empty())
        return;
    auto render = [pages = fPages, zoom = fZoom, ratio = devicePixelRatioF()](const std::stop_token&) {
        QList<QImage> sheets;
        for (const TPaperPage& page : pages) {
            // At 100 percent and a pixel ratio of 2 a sheet is 1587 pixels wide, and the ratio set
            // below shows it at half that.
            sheets << RenderPage(page, qRound(PaperSize.width() * PixelsPerMm * ratio * zoom / 100));
            sheets.last().setDevicePixelRatio(ratio);
        }
        return sheets;
    };
    fWorker.Run(this, std::move(render), [this](const QList<QImage>& sheets) { ShowSheets(sheets); });
}

void TPaperPreview::ShowSheets(const QList<QImage>& sheets)
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(Gap, Gap, Gap, Gap);
    layout->setSpacing(Gap);
    for (const QImage& image : sheets) {
        auto* sheet = new QLabel;
        sheet->setObjectName("sheet");
        // Pixmaps belong to the UI thread, which is why the worker delivers images.
        sheet->setPixmap(QPixmap::fromImage(image));
        layout->addWidget(sheet);
    }
    // Also deletes the former content.
    setWidget(column);
}
