#pragma once

#include <QDateTime>
#include <QImage>
#include <QLineF>

#include <variant>
#include <vector>

// A document on A4 paper as plain values, for any thread. Lengths are millimetres, and positions count from the top
// left corner of the area inside the margins.

inline constexpr QSizeF PaperSize(210, 297);
inline constexpr double PaperMargin = 10;

/// Has the metrics of Arial.
inline constexpr auto PaperFont = "Liberation Sans";

/// How a text is set in `PaperFont`.
struct TTextStyle
{
    int Points = 10;
    bool IsBold = false;
    Qt::Alignment Alignment = Qt::AlignLeft;
};

/// Text that is too long for its frame is set smaller, and if that is not enough, cut off with an ellipsis.
struct TPaperText
{
    QRectF Frame;
    QString Text;
    TTextStyle Style;
    /// Whether `Text` is what a rich-text editor made. Never for text from outside.
    bool IsHtml = false;
};

/// As large as its frame allows, in its own proportions. A null picture prints nothing.
struct TPaperPicture
{
    QRectF Frame;
    QImage Picture;
    Qt::Alignment Alignment = Qt::AlignHCenter;
};

/// A `QRectF` is an outline.
using TPaperItem = std::variant<TPaperText, TPaperPicture, QRectF, QLineF>;
using TPaperPage = std::vector<TPaperItem>;

/// The properties of a PDF file.
struct TPaperInfo
{
    QString Title;
    QString Subject;
    QString Author;
    /// Both creator and producer.
    QString Program;
    QDateTime Created;
};

/// A whole document, as preview, print and PDF show it alike.
struct TPaperDocument
{
    TPaperInfo Info;
    /// The name to suggest for its PDF file.
    QString FileName;
    std::vector<TPaperPage> Pages;
};
