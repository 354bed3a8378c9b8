/*
 * Paints a flat tool button by hand: a rounded, tinted background first, then the icon through the
 * style's label drawing. The setters just store a value and ask for a repaint; paintEvent() works
 * out the look from the stored state, the checked flag, the mouse and the focus.
 */
#include "vur_button.h"

#include "ui/colors.h"
#include "ui/icons.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

TVURButton::TVURButton(const QString& iconName, QWidget* parent) : QToolButton(parent)
{
    setIcon(Icon(iconName));
    setIconSize({20, 20});
    setMinimumSize(32, 32);
    setAutoRaise(true);
    // Has the button repainted when the mouse enters or leaves, which the hover tint depends on.
    setAttribute(Qt::WA_Hover);
}

void TVURButton::SetInactiveIcon(const QString& iconName)
{
    fInactiveIcon = Icon(iconName);
    update();
}

void TVURButton::SetButtonState(TButtonState state)
{
    fState = state;
    update();
}

void TVURButton::paintEvent(QPaintEvent*)
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    const TAccents accents = Accents(palette());
    const bool isOn = fState == TButtonState::Active || isChecked();
    // Both flags are needed, so a disabled button does not light up.
    const bool isHovered = option.state.testFlags(QStyle::State_MouseOver | QStyle::State_Enabled);
    const bool showsFocus = option.state.testFlags(QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange);

    QColor fill = isOn ? accents.Link : palette().color(QPalette::WindowText);
    // The two parts add up: an active button has 0.16, hovered 0.24 and pressed 0.32, while a
    // plain one at rest has 0 and shows no background.
    fill.setAlphaF((isOn ? 0.16F : 0) + (isDown() ? 0.16F : isHovered ? 0.08F : 0));
    QStylePainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(showsFocus ? QPen(accents.Link) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

    // The swap comes before the colouring, so that the replacement icon is muted as well.
    if (fState == TButtonState::Inactive && !fInactiveIcon.isNull())
        option.icon = fInactiveIcon;
    // Colouring means fetching the icon again by its name, so an icon with a name unknown to
    // IconExists() keeps its own colours. A checked button counts as on even in the Inactive
    // state.
    if ((isOn || fState == TButtonState::Inactive) && IconExists(option.icon.name()))
        option.icon = Icon(option.icon.name(), isOn ? accents.Link : accents.MutedText);
    option.rect.adjust(2, 2, -2, -2);
    painter.drawControl(QStyle::CE_ToolButtonLabel, option);
}
