/*
 * Paints and measures widgets on top of Qt's Fusion style: each override treats a few cases and
 * hands the rest to QProxyStyle. The object keeps no state of its own, so a result depends on the
 * arguments and on the colours and icons fetched at that moment. Captioned tool buttons need two
 * overrides in step, as sizeFromContents() reserves the room that drawControl() then uses up.
 * Check marks and menus are drawn by Fusion first and get their frames afterwards.
 */
#include "style.h"

#include "ui/colors.h"
#include "ui/icons.h"

#include <QPainter>
#include <QStyleOption>

namespace {

/// Fusion sets a tool button's icon hard against its edge and its text.
constexpr int ToolButtonPadding = 4;

// Gives null for an option of another type and for a tool button whose caption is not beside its
// icon, so callers can use the result as the test.
const QStyleOptionToolButton* AsCaptionedButton(const QStyleOption* option)
{
    const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option);
    return button && button->toolButtonStyle == Qt::ToolButtonTextBesideIcon ? button : nullptr;
}

} // namespace

int TVURStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                         QStyleHintReturn* result) const
{
    // For these hints 0 means no: a combo box drops its list below itself instead of laying a menu
    // over the box, dialog buttons go without icons, and disabled text gets no etched copy.
    switch (hint) {
    case SH_ComboBox_Popup:
    case SH_DialogButtonBox_ButtonsHaveIcons:
    case SH_EtchDisabledText:
        return 0;
    default:
        return QProxyStyle::styleHint(hint, option, widget, result);
    }
}

QIcon TVURStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // TTaskDialog gets its picture here through style()->standardIcon(). Its default,
    // SP_MessageBoxQuestion, becomes "question-circle-fill" in the link colour. The cases treated
    // here read neither the option nor the widget.
    switch (icon) {
    case SP_MessageBoxInformation:
        return Icon("info-circle-fill", Accents().Link);
    case SP_MessageBoxQuestion:
        return Icon("question-circle-fill", Accents().Link);
    case SP_MessageBoxWarning:
        return Icon("exclamation-triangle-fill", Accents().Warning);
    case SP_MessageBoxCritical:
        return Icon("x-octagon-fill", Accents().Bad);
    case SP_CommandLink:
        return Icon("arrow-right", Accents().Link);
    case SP_LineEditClearButton:
        return Icon("x");
    case SP_ToolBarHorizontalExtensionButton:
        return Icon("chevron-double-right");
    default:
        return QProxyStyle::standardIcon(icon, option, widget);
    }
}

void TVURStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                              const QWidget* widget) const
{
    // Fusion goes first, as the frames below have to lie over what it paints.
    QProxyStyle::drawPrimitive(element, option, painter, widget);

    // A dark menu would else melt into the list below it.
    if (element == PE_PanelMenu && IsDark(option->palette)) {
        painter->save();
        painter->setPen(option->palette.color(QPalette::Mid));
        // A one pixel pen draws the right and bottom lines just outside the rectangle it is given.
        // For 100 by 50 pixels they would land on column 100 and row 50, so both sides are drawn
        // in by one.
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }

    // Fusion outlines these in a shade darker than the window, which a dark skin swallows.
    const bool isRound = element == PE_IndicatorRadioButton;
    // Past this point there are only check boxes and radio buttons in a dark palette.
    if ((!isRound && element != PE_IndicatorCheckBox) || !IsDark(option->palette))
        return;
    // testFlags() wants both flags, so focus alone does not colour the frame; the window must also
    // have seen the focus move by keyboard.
    const bool hasFocus = option->state.testFlags(State_HasFocus | State_KeyboardFocusChange);
    const QColor frame = option->palette.color(hasFocus ? QPalette::Link : QPalette::PlaceholderText);
    // An antialiased line is centred on its coordinate. In a box 14 pixels wide the lines run at
    // 0.5 and 13.5 and fill pixels 0 and 13 sharply; on whole numbers each would blur over two.
    const QRectF rect = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Disabled wins over focus.
    painter->setPen(option->state & State_Enabled ? frame : option->palette.color(QPalette::Mid));
    // A brush would cover the tick or dot that Fusion has just painted.
    painter->setBrush(Qt::NoBrush);
    if (isRound)
        painter->drawEllipse(rect);
    else
        painter->drawRect(rect);
    painter->restore();
}

void TVURStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    if (element == CE_ToolButtonLabel && AsCaptionedButton(option)) {
        // The option is const and belongs to the caller, so the shift is made on a copy. Moving
        // the left edge frees the icon from the border, and the leading space parts the text from
        // the icon.
        QStyleOptionToolButton padded = *AsCaptionedButton(option);
        padded.rect.adjust(ToolButtonPadding, 0, 0, 0);
        padded.text.prepend(u' ');
        QProxyStyle::drawControl(element, &padded, painter, widget);
        return;
    }
    const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
    // Everything but the panel of a command link is left to Fusion. QCommandLinkButton paints its
    // icon and its two texts itself, so the code below draws no label.
    if (element != CE_PushButton || !button || !(button->features & QStyleOptionButton::CommandLinkButton)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const QPalette& palette = option->palette;
    const bool isDefault = button->features & QStyleOptionButton::DefaultButton;
    // A button held down is usually under the mouse as well, so the pressed state is asked first
    // and gives 0.2 rather than 0.1.
    const float tint = option->state & State_Sunken ? 0.2F : option->state & State_MouseOver ? 0.1F : 0;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(palette.color(isDefault ? QPalette::Link : QPalette::Mid));
    painter->setBrush(Blend(palette.color(QPalette::Base), palette.color(QPalette::Link), tint));
    painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    painter->restore();
}

QSize TVURStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                                  const QWidget* widget) const
{
    const QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    // Makes room for the padding in drawControl(): a button of 60 by 24 pixels grows to 68 by 28.
    // Changing the padding there without this would squeeze the caption.
    return type == CT_ToolButton && AsCaptionedButton(option) ? size + QSize(2 * ToolButtonPadding, ToolButtonPadding)
                                                              : size;
}

int TVURStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const
{
    constexpr int MessageIconSize = 32;
    return metric == PM_MessageBoxIconSize ? MessageIconSize : QProxyStyle::pixelMetric(metric, option, widget);
}
