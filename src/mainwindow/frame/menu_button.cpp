/*
 * Draws the two kinds of button in the category menu: headers with an icon and plain buttons below
 * them. The kind follows from whether an icon name was given, and it decides height, indent, font
 * and colours. Painting, shortening of the text and the tooltip share the same helpers for text
 * and font, so they agree on what fits.
 */
#include "menu_button.h"

#include "ui/colors.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QStyleOption>

namespace {

constexpr int HeaderHeight = 35;
constexpr int ButtonHeight = 32;
constexpr int Padding = 10;
constexpr int IconSize = 18;
constexpr int MarkSize = 8;
constexpr int Radius = 4;

QFont Bold(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

TMenuButton::TMenuButton(const QString& iconName) : fIconName(iconName)
{
    // Makes Qt repaint when the mouse enters or leaves, which Background needs for its hover
    // colour.
    setAttribute(Qt::WA_Hover);
    // Focus by Tab only, so a click in the menu does not take the keyboard away from where the
    // user works.
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TMenuButton::SetCurrent(bool isCurrent)
{
    // The menu sets the state of all its buttons at each change, so only a real change leads to a
    // repaint.
    if (std::exchange(fIsCurrent, isCurrent) != isCurrent)
        update();
}

void TMenuButton::SetMarked(bool isMarked)
{
    if (std::exchange(fIsMarked, isMarked) != isMarked)
        update();
}

QSize TMenuButton::sizeHint() const
{
    // Buttons come and go with their panel, and must not change the menu's width.
    const int textWidth = IsHeader() ? QFontMetrics(Bold(font())).horizontalAdvance(text()) : 0;
    // A header needs its text width plus 66 pixels: 38 on the left, 8 for the mark and 20 of
    // padding. A plain button asks for 42 whatever its text. Large fonts raise the height: a font
    // 30 pixels high makes a header 40 high instead of 35.
    return {TextLeft() + textWidth + MarkSize + 2 * Padding,
            std::max(IsHeader() ? HeaderHeight : ButtonHeight, fontMetrics().height() + Padding)};
}

void TMenuButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOption state;
    state.initFrom(this);
    const bool showsFocus = hasFocus() && state.state.testFlag(QStyle::State_KeyboardFocusChange);
    painter.setPen(showsFocus ? QPen(palette().link().color()) : QPen(Qt::NoPen));
    painter.setBrush(Background());
    // The inset of half a pixel keeps the one-pixel focus frame inside the widget and on whole
    // pixels.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), Radius, Radius);

    const bool isSelected = fIsCurrent && !IsHeader();
    const QColor ink = palette().color(isSelected ? QPalette::HighlightedText : QPalette::WindowText);
    if (IsHeader()) {
        const QColor tint = fIsCurrent && isEnabled() ? Accents(palette()).Link : ink;
        painter.drawPixmap(Padding, (height() - IconSize) / 2,
                           IconPixmap(fIconName, tint, IconSize, devicePixelRatio()));
    }
    if (fIsMarked) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(Accents(palette()).Good);
        // In a button 171 pixels wide the dot covers 155 to 163, and TextRect ends the text of a
        // marked button at 153, so they do not overlap.
        painter.drawEllipse(width() - MarkSize - Padding + 2, (height() - MarkSize) / 2, MarkSize, MarkSize);
    }

    painter.setFont(TextFont());
    painter.setPen(ink);
    painter.drawText(TextRect(), Qt::AlignVCenter, ShownText());
}

bool TMenuButton::event(QEvent* event)
{
    return TGUIUtils::ShowWholeText(event, this, ShownText(), text()) || QAbstractButton::event(event);
}

QRect TMenuButton::TextRect() const
{
    return rect().adjusted(TextLeft(), 0, fIsMarked ? -MarkSize - Padding : -Radius, 0);
}

QFont TMenuButton::TextFont() const
{
    return IsHeader() || fIsCurrent ? Bold(font()) : font();
}

QString TMenuButton::ShownText() const
{
    // Depends on the mark and the current state, since a mark takes room and the bold font is
    // wider. The result can therefore change without a change of the text.
    return QFontMetrics(TextFont()).elidedText(text(), Qt::ElideRight, TextRect().width());
}

int TMenuButton::TextLeft() const
{
    return IsHeader() ? 2 * Padding + IconSize : Padding + Radius;
}

QColor TMenuButton::Background() const
{
    const QColor highlight = palette().highlight().color();
    if (fIsCurrent && !IsHeader())
        return highlight;
    const QColor window = palette().window().color();
    const QColor plain = IsHeader() ? Blend(window, palette().mid().color(), 0.4F) : window;
    // The pressed colour also needs the mouse over the button, so dragging away while holding it
    // down returns to the plain colour. Disabled buttons do not react.
    return underMouse() && isEnabled() ? Blend(plain, highlight, isDown() ? 0.3F : 0.18F) : plain;
}
