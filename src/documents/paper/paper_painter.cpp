/*
 * Paints pages given in millimetres onto any paint device. `PaintPage` scales the painter so that
 * one unit is a millimetre, and `TItemPainter` then draws each item by its kind. Texts go through
 * `TSetText`, which lays them out at a fixed resolution of its own and only scales the result, so
 * line breaks don't depend on the device.
 */
#include "paper_painter.h"

#include <QAbstractTextDocumentLayout>
#include <QImageReader>
#include <QPagedPaintDevice>
#include <QTextCursor>

namespace {

/// Text is laid out at this resolution whatever it is painted on. Font sizes are whole dots, so it has ten to a point.
constexpr double LayoutDotsPerMm = 720 / 25.4;
constexpr double LineWidth = 0.25;
// Tried from the largest down, so a 10 point text may shrink to 9, 8 and 7 points before it is
// cut.
constexpr std::array TextScales = {1.0, 0.9, 0.8, 0.7};

/// A text with its lines broken, fitted to its frame.
class TSetText
{
public:
    explicit TSetText(const TPaperText& text) : fText(text)
    {
        // The one-pixel image is never painted on. It only gives the layout its resolution, at
        // which a 10 point font is 100 dots high.
        fDevice.setDotsPerMeterX(qRound(LayoutDotsPerMm * 1000));
        fDevice.setDotsPerMeterY(fDevice.dotsPerMeterX());
        fDocument.documentLayout()->setPaintDevice(&fDevice);
        fDocument.setUndoRedoEnabled(false);

        QFont font(PaperFont, text.Style.Points, text.Style.IsBold ? QFont::Bold : QFont::Normal);
        // Hinting would fit glyph widths to one resolution. Without it, and with design metrics
        // below, the widths scale evenly.
        font.setHintingPreference(QFont::PreferNoHinting);
        fDocument.setDefaultFont(font);
        QTextOption option(text.Style.Alignment & Qt::AlignHorizontal_Mask);
        // A single word wider than the frame is broken too, instead of running out of it.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        option.setUseDesignMetrics(true);
        fDocument.setDefaultTextOption(option);
        // Plain text is the default, so markup in an offer's text is printed as typed and not
        // interpreted.
        if (text.IsHtml)
            fDocument.setHtml(text.Text);
        else
            fDocument.setPlainText(text.Text.trimmed());
        // The default margin would move the text inwards and take room from its frame.
        fDocument.setDocumentMargin(0);
    }

    // Holds only before `Paint`, which sets a text width. Until then a line ends only where the
    // text itself has a break.
    double NaturalWidth() const { return fDocument.size().width() / LayoutDotsPerMm; }

    void Paint(QPainter& painter)
    {
        if (!ShrinkToFit())
            CutToFit();
        const double top = fText.Style.Alignment & Qt::AlignVCenter ? (fText.Frame.height() - Height()) / 2 : 0;
        painter.save();
        // The painter's unit is still the millimetre here. From the scaling on it is one layout
        // dot.
        painter.translate(fText.Frame.topLeft() + QPointF(0, top));
        painter.scale(fMmPerDot, fMmPerDot);
        QAbstractTextDocumentLayout::PaintContext context;
        // The context would otherwise take the text colour of the application's palette, which may
        // be light.
        context.palette.setColor(QPalette::Text, Qt::black);
        fDocument.documentLayout()->draw(&painter, context);
        painter.restore();
    }

private:
    double Height() const { return fDocument.size().height() * fMmPerDot; }
    bool Fits() const { return Height() <= fText.Frame.height(); }

    bool ShrinkToFit()
    {
        // Stops at the first scale that fits and leaves the layout at it. If none does, the layout
        // stays at 0.7, from where `CutToFit` goes on.
        return std::ranges::any_of(TextScales, [this](double scale) {
            fMmPerDot = scale / LayoutDotsPerMm;
            // Smaller text gets a wider layout: a frame of 70 mm at 0.7 is laid out as 100 mm and
            // then scaled back to 70.
            fDocument.setTextWidth(fText.Frame.width() / fMmPerDot);
            return Fits();
        });
    }

    /// The rest is removed and not just clipped, or it could still be read from the PDF.
    void CutToFit()
    {
        const QPointF corner = QPointF(fText.Frame.width(), fText.Frame.height()) / fMmPerDot;
        QTextCursor cursor(&fDocument);
        // Starts at the character nearest to the frame's lower right corner, since what follows is
        // outside anyway. A miss gives -1, which becomes the start.
        cursor.setPosition(std::max(0, fDocument.documentLayout()->hitTest(corner, Qt::FuzzyHit)));
        // Each round goes back a word and replaces everything after it by the ellipsis. The cursor
        // is put before the ellipsis, so the next round takes the word ahead of it.
        do {
            cursor.movePosition(QTextCursor::PreviousWord);
            const int kept = cursor.position();
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
            cursor.insertText("…");
            cursor.setPosition(kept);
        } while (!Fits() && !cursor.atStart());
    }

    // Only a reference, so the text has to outlive this object.
    const TPaperText& fText;
    QImage fDevice{1, 1, QImage::Format_RGB32};
    QTextDocument fDocument;
    double fMmPerDot = 1 / LayoutDotsPerMm;
};

struct TItemPainter
{
    QPainter& Painter;

    void operator()(const QRectF& outline) const { Painter.drawRect(outline); }
    void operator()(const QLineF& line) const { Painter.drawLine(line); }
    void operator()(const TPaperText& text) const { TSetText(text).Paint(Painter); }

    void operator()(const TPaperPicture& item) const
    {
        if (item.Picture.isNull())
            return;
        // A picture of 400 x 200 pixels in a frame of 80 x 50 mm becomes 80 x 40 mm. It is centred
        // both ways first, and the alignment then moves it only sideways.
        QRectF target({}, QSizeF(item.Picture.size()).scaled(item.Frame.size(), Qt::KeepAspectRatio));
        target.moveCenter(item.Frame.center());
        if (item.Alignment & Qt::AlignLeft)
            target.moveLeft(item.Frame.left());
        else if (item.Alignment & Qt::AlignRight)
            target.moveRight(item.Frame.right());

        // A painter's own reducing skips pixels, and a PDF would hold more of them than it can show.
        const QSize dots = Painter.transform().mapRect(target).size().toSize();
        // At 300 dots per inch a picture 80 mm wide has about 945 dots, so one of 2400 pixels is
        // reduced to that. Smaller pictures are passed on with their own pixels.
        const bool isTooFine = dots.width() < item.Picture.width();
        Painter.drawImage(target, isTooFine ? item.Picture.scaled(dots, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                            : item.Picture);
    }
};

void PaintPage(QPainter& painter, const TPaperPage& page)
{
    const QPaintDevice& device = *painter.device();
    // The smaller ratio makes the whole sheet fit. Paper of other proportions has room left at the
    // right or the bottom.
    const double dotsPerMm = std::min(device.width() / PaperSize.width(), device.height() / PaperSize.height());
    painter.setTransform(QTransform::fromScale(dotsPerMm, dotsPerMm).translate(PaperMargin, PaperMargin));
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    painter.setPen(QPen(Qt::black, LineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    for (const TPaperItem& item : page)
        std::visit(TItemPainter{painter}, item);
}

} // namespace

QImage RenderPage(const TPaperPage& page, int width)
{
    QImage image((PaperSize * width / PaperSize.width()).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, page);
    painter.end();
    return image;
}

bool PrintPages(const std::vector<TPaperPage>& pages, QPagedPaintDevice& device)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    for (const TPaperPage& page : pages) {
        // `begin` has already opened the first page, so a new one is asked for only from the
        // second on.
        if (&page != &pages.front() && !device.newPage())
            return false;
        PaintPage(painter, page);
    }
    return painter.end();
}

double TextWidth(const QString& text, const TTextStyle& style)
{
    return TSetText({.Text = text, .Style = style}).NaturalWidth();
}

QImage LoadPicture(const QString& path, QSize limit)
{
    // An empty path or a folder ends here with a null picture.
    if (!QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    reader.setDecideFormatFromContent(true);
    // Scales while reading, so 4800 x 3000 arrives as 2400 x 1500. If the format doesn't tell its
    // size, that is invalid, the comparison finds no difference, and the picture is read unscaled.
    if (const QSize size = reader.size(); size.boundedTo(limit) != size)
        reader.setScaledSize(size.scaled(limit, Qt::KeepAspectRatio));
    return reader.read();
}
