#pragma once

#include <QStatusBar>

class QLabel;
class TDMMain;

/// The totals of the feed and the state of its connection at the foot of the main window, shown if the settings say
/// so. Lives on the UI thread.
class TStatusBar final : public QStatusBar
{
    Q_OBJECT

public:
    TStatusBar(const TDMMain& dm, QWidget* parent);

private:
    void UpdateVehicleCounter();
    /// In `connectedText` while the service is reached, or else in the window's own words.
    void ShowConnectionState(const QString& connectedText = {});

    const TDMMain& fDM;
    QLabel* const fChecked;
    QLabel* const fMatched;
    QLabel* const fState;
    /// Whether the state panel shows the texts of the price definitions' update.
    bool fIsUpdateSaying = false;
};
