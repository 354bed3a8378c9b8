#pragma once

#include "mainwindow/commands/commands.h"

#include <QWidget>

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class TToggleSwitch;
class TVURButton;
struct TWindowParts;

/// The band at the top of the main window: logo, hint line, update link, alert switches and the commands of
/// `TPlace::TopBar`. The switches only show the state of `TAlertSwitches`. Lives on the UI thread.
class TTopBar final : public QWidget
{
    Q_OBJECT

public:
    explicit TTopBar(const TWindowParts& parts);

    void PlaceCommands();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QLayout* NewBrand();
    QWidget* NewUpdateLink();
    void AddButton(QAbstractButton* button);
    void AddSwitches();
    void SwitchAppNotify(bool enable);
    void ShowSwitches();

    const TWindowParts& fParts;
    TCommandActions fActions;
    QHBoxLayout* const fButtons;
    QLabel* const fHint;
    TVURButton* const fDirectCall;
    TVURButton* const fSound;
    TToggleSwitch* const fMail;
    TToggleSwitch* const fAppNotify;
};
