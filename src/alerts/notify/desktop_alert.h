#pragma once

#include "base/clock.h"

#include <QWidget>

struct TAlertContent
{
    QString Header;
    /// Plain text. Lines are parted by LF CR, and their fields by tabs.
    QString Message;
    std::function<void()> OnClick;
    /// The tip of the button that closes the alert.
    QString CloseHint;
};

/// The pop-up that announces one offer. It never takes the keyboard, and goes after a few seconds unless the mouse
/// rests on it.
class TDesktopAlert final : public QWidget
{
    Q_OBJECT

public:
    TDesktopAlert(TAlertContent content, IClock& clock, QWidget* parent);

signals:
    void Closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Stay();
    void Leave();
    void Fade(qreal opacity);

    const TAlertContent fContent;
    TTimer fStayTimer;
    TTimer fFadeTimer;
};

/// The alerts on the screen, piled up from its bottom right corner. Of a burst only the newest few show. Lives on the
/// UI thread.
class TDesktopAlertStack final : public QObject
{
    Q_OBJECT

public:
    explicit TDesktopAlertStack(IClock& clock) : fClock(clock) {}

    /// The alert appears with the next turn of the event loop.
    void Show(TAlertContent content);
    void CloseAll();

private:
    void ShowWaiting();
    void Arrange();

    IClock& fClock;
    QList<TAlertContent> fWaiting;
    /// Oldest first.
    QList<TDesktopAlert*> fAlerts;
    /// Never shown. Alerts of the main window would be hidden and minimised with it, just when they are needed.
    QWidget fOwner;
};
