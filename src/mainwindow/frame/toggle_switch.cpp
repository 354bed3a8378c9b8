#include "toggle_switch.h"

#include "ui/colors.h"

namespace {

constexpr QSize Track(40, 20);
constexpr int Gap = 8;
constexpr int ThumbInset = 3;

} // namespace

TToggleSwitch::TToggleSwitch(const QIcon& picture)
{
    setIcon(picture);
    setCheckable(true);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize TToggleSwitch::sizeHint() const
{
    return {Track.height() + Gap + Track.width(), Track.height()};
}

void TToggleSwitch::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    icon().paint(&painter, {0, 0, height(), height()}, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);

    const QRectF track = QRectF(width() - Track.width(), 0, Track.width(), height()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QColor highlight = palette().highlight().color();
    const QColor off = isEnabled() ? Accents(palette()).MutedText : palette().mid().color();
    painter.setPen(hasFocus() ? palette().text().color() : isChecked() ? highlight : off);
    painter.setBrush(isChecked() ? QBrush(highlight) : QBrush());
    painter.drawRoundedRect(track, track.height() / 2, track.height() / 2);

    const qreal radius = track.height() / 2;
    const QPointF centre(isChecked() ? track.right() - radius : track.left() + radius, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(isChecked() ? palette().highlightedText().color() : off);
    painter.drawEllipse(centre, radius - ThumbInset, radius - ThumbInset);
}
