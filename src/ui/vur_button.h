#pragma once

#include <QToolButton>

/// Whether a button is a plain command, or a switch that is on or off.
enum class TButtonState { Normal, Active, Inactive };

/// The flat picture button of the top bar. A click does not change its state; whoever owns the switch does.
class TVURButton : public QToolButton
{
    Q_OBJECT

public:
    explicit TVURButton(const QString& iconName, QWidget* parent = nullptr);

    /// Another icon for the switch while it is off.
    void SetInactiveIcon(const QString& iconName);

    void SetButtonState(TButtonState state);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    TButtonState fState = TButtonState::Normal;
    QIcon fInactiveIcon;
};
