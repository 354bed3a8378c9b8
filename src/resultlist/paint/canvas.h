#pragma once

#include "resultlist/paint/captions.h"
#include "resultlist/paint/list_colors.h"

#include <QCache>
#include <QPainter>
#include <QStaticText>

/// The fonts of the lists. Their sizes are pixels, like the heights of the rows.
enum class TFont { Small, SmallBold, Plain, Bold, Price };

QFont ListFont(TFont font);

/// Fonts and laid-out texts, kept from one paint to the next. Lives on the UI thread.
class TPaintCache
{
public:
    struct TText
    {
        QStaticText Layout;
        int Width = 0;
    };

    TPaintCache();

    const QFont& Font(TFont font) const { return fFonts[static_cast<size_t>(font)]; }
    /// The text on one line, cut with an ellipsis where it is wider than `room`.
    TText Text(const QString& text, TFont font, int room = INT_MAX);

private:
    std::vector<QFont> fFonts;
    QCache<std::pair<QString, std::pair<int, int>>, TText> fTexts;
};

/// A text that was drawn cut short, where it was drawn on the device.
struct TCutText
{
    QRect Rect;
    QString Whole;
};

/// What one card or cell is drawn with. Points are top left corners.
struct TCanvas
{
    QPainter& Painter;
    TPaintCache& Cache;
    TVURDataListLanguage& Captions;
    TRowColors Colors;
    /// Where texts that are cut short are written down, if anywhere.
    std::vector<TCutText>* CutTexts = nullptr;

    int TextWidth(const QString& text, TFont font) const { return Cache.Text(text, font).Width; }

    /// Draws a text that ends before `right`, by default in the row's text colour, and answers where it does end.
    int DrawText(QPoint at, const QString& text, TFont font, int right = INT_MAX, const QColor& color = {}) const;
    /// Draws a text in the middle of the line at `top` of `box`.
    void DrawCentred(const QRect& box, int top, const QString& text, TFont font, const QColor& color) const;
    /// Draws an icon in the middle of `box`.
    void DrawGlyph(const QRect& box, const char* name, int size, const QColor& color) const;
    void FillRounded(const QRect& box, qreal radius, const QColor& color) const;
    /// Draws white words on a coloured label and answers where it ends.
    int DrawTag(QPoint at, const QString& text, const QColor& color) const;
    /// Draws the one-pixel outline just inside `box`.
    void DrawFrame(const QRect& box, const QColor& color) const;
};
