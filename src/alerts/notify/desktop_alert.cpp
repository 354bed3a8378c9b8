/*
 * Builds the pop-up alerts and stacks them in the corner of the primary screen. Show only queues
 * the content; ShowWaiting then makes one window per turn of the event loop, closing the oldest
 * when the stack is full. Each alert runs its own course of fading in, staying and fading out,
 * which the mouse can hold up. Whatever closes it, `Closed` tells the stack to forget it and move
 * the others.
 */
#include "desktop_alert.h"

#include "ui/colors.h"
#include "ui/gui_utils.h"
#include "ui/icons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QToolButton>

namespace {

constexpr auto StayTime = 5500ms;
constexpr auto FadeTime = 200ms;
// Bounds both the contents that wait and the windows on the screen.
constexpr qsizetype MostAlerts = 5;
constexpr int WidthInCharacters = 52;
constexpr int Gap = 8;
constexpr int BandWidth = 4;
constexpr int IconSize = 24;

/// One line that is cut short where it does not fit, and then shows itself whole as its tip. Its text comes from the
/// feed, so it is never read as markup.
QLabel* NewLine(const QString& text, const QFont& font, int width)
{
    const QString whole = text.simplified();
    auto* label = new QLabel(QFontMetrics(font).elidedText(whole, Qt::ElideRight, width));
    label->setTextFormat(Qt::PlainText);
    label->setFont(font);
    if (label->text() != whole)
        label->setToolTip(TGUIUtils::PlainToolTip(whole));
    return label;
}

} // namespace

TDesktopAlert::TDesktopAlert(TAlertContent content, IClock& clock, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::BypassWindowManagerHint),
      fContent(std::move(content)),
      fStayTimer(clock, [this] { Leave(); }),
      fFadeTimer(clock, [this] { close(); })
{
    // The stack never deletes an alert, so closing has to do it.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Otherwise closing an alert could end the program when no other window is visible.
    setAttribute(Qt::WA_QuitOnClose, false);
    setWindowTitle(fContent.Header);
    setCursor(Qt::PointingHandCursor);

    auto* icon = new QLabel;
    icon->setPixmap(IconPixmap("bell-fill", Accents(palette()).Link, IconSize, devicePixelRatio()));
    auto* closeButton = new QToolButton;
    closeButton->setIcon(Icon("x-lg"));
    closeButton->setToolTip(fContent.CloseHint);
    closeButton->setAutoRaise(true);
    closeButton->setCursor(Qt::ArrowCursor);
    connect(closeButton, &QAbstractButton::clicked, this, &QWidget::close);

    const int textWidth = fontMetrics().averageCharWidth() * WidthInCharacters;
    QFont bold = font();
    bold.setBold(true);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    // Gives the column a minimum width equal to the one the lines are cut to, so short texts don't
    // make a narrower alert.
    lines->addStrut(textWidth);
    lines->addWidget(NewLine(fContent.Header, bold, textWidth));
    for (const QString& line : fContent.Message.split("\n\r")) {
        // Blank fields are dropped so that no separator stands alone: "EZ: 2015\t \t90 kW" becomes
        // "EZ: 2015 · 90 kW".
        const QStringList fields = line.split(u'\t').filter(QRegularExpression(R"(\S)"));
        lines->addWidget(NewLine(fields.join(u" · "), font(), textWidth));
    }

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(BandWidth + 12, 10, 6, 10);
    layout->setSpacing(12);
    layout->addWidget(icon);
    layout->addLayout(lines);
    layout->addWidget(closeButton, 0, Qt::AlignTop);
    setFixedSize(layout->sizeHint());

    // Starts invisible, so that the fade in Stay brings it in.
    setWindowOpacity(0);
    Stay();
}

void TDesktopAlert::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    painter.setPen(Blend(palette().base().color(), palette().text().color(), 0.35F));
    // A pen one pixel wide draws the right and bottom edges just outside the rectangle, hence one
    // less each way.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.fillRect(0, 0, BandWidth, height(), palette().brush(QPalette::Active, QPalette::Highlight));
}

void TDesktopAlert::enterEvent(QEnterEvent*)
{
    // Stay comes first because it starts the timer that is stopped next. It also calls off a fade
    // that has begun, so an alert on its way out comes back.
    Stay();
    fStayTimer.Stop();
}

void TDesktopAlert::leaveEvent(QEvent*)
{
    Stay();
}

void TDesktopAlert::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->pos()))
        return;
    // The handler is copied and the alert closed first, so the click is served after the alert has
    // left the stack and doesn't rely on its members.
    const std::function<void()> onClick = fContent.OnClick;
    close();
    onClick();
}

void TDesktopAlert::closeEvent(QCloseEvent*)
{
    emit Closed();
}

void TDesktopAlert::Stay()
{
    fFadeTimer.Stop();
    fStayTimer.StartOnce(StayTime);
    Fade(1);
}

// The closing timer runs as long as the fade, so the window goes when it has become transparent.
void TDesktopAlert::Leave()
{
    fFadeTimer.StartOnce(FadeTime);
    Fade(0);
}

void TDesktopAlert::Fade(qreal opacity)
{
    // With no start value the fade sets out from the current opacity, so one that is turned round
    // midway doesn't jump. Starting it stops a running animation of the same property.
    auto* fading = new QPropertyAnimation(this, "windowOpacity", this);
    fading->setDuration(FadeTime.count());
    fading->setEndValue(opacity);
    fading->start(QAbstractAnimation::DeleteWhenStopped);
}

void TDesktopAlertStack::Show(TAlertContent content)
{
    // A non-empty queue already has a call pending, since ShowWaiting posts the next one itself.
    if (fWaiting.isEmpty())
        QMetaObject::invokeMethod(this, &TDesktopAlertStack::ShowWaiting, Qt::QueuedConnection);
    fWaiting << std::move(content);
    if (fWaiting.size() > MostAlerts)
        fWaiting.removeFirst();
}

void TDesktopAlertStack::CloseAll()
{
    fWaiting.clear();
    // The list is emptied before the loop because each close comes back through `Closed`, which
    // removes from `fAlerts`.
    for (TDesktopAlert* alert : std::exchange(fAlerts, {}))
        alert->close();
}

// A window takes milliseconds to make, so the rest of the program gets a turn after each.
void TDesktopAlertStack::ShowWaiting()
{
    // CloseAll may have cleared the queue after this call was posted.
    if (fWaiting.isEmpty())
        return;
    if (fAlerts.size() == MostAlerts)
        fAlerts.takeFirst()->close();

    auto* alert = new TDesktopAlert(fWaiting.takeFirst(), fClock, &fOwner);
    connect(alert, &TDesktopAlert::Closed, this, [this, alert] {
        fAlerts.removeOne(alert);
        Arrange();
    });
    fAlerts << alert;
    Arrange();
    alert->show();

    if (!fWaiting.isEmpty())
        QMetaObject::invokeMethod(this, &TDesktopAlertStack::ShowWaiting, Qt::QueuedConnection);
}

// Works upwards from the lower edge, the oldest alert lowest. With that edge at 1040 and alerts 90
// high, the tops are 942 and 844.
void TDesktopAlertStack::Arrange()
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    int top = area.y() + area.height();
    for (TDesktopAlert* alert : fAlerts) {
        top -= alert->height() + Gap;
        alert->move(area.x() + area.width() - alert->width() - Gap, top);
    }
}
