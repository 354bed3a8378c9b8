#pragma once

#include "base/clock.h"
#include "ui/form_texts.h"

#include <QWidget>

class QLabel;
class QListWidget;
class QProgressBar;
class TDMMain;

/// The code that links a phone to the account, and the phones that are linked. A new code holds at once, whatever
/// becomes of the dialog around it.
class TPhoneAppPanel final : public QWidget
{
    Q_OBJECT

public:
    static constexpr auto DevicesInterval = 5s;
    static constexpr int DevicesRounds = 3;

    explicit TPhoneAppPanel(TDMMain& dm);

    /// Shows the code, registers it with the service, and looks for phones for a while.
    void GenerateNotifyQRCode();

private:
    QString UserName() const;
    void LookForDevices();
    void AskForDevices();
    void ResetUniqueID();

    TDMMain& fDM;
    const TFormTexts fTexts;
    QLabel* const fCode;
    QListWidget* const fDevices;
    QProgressBar* const fActivity;
    QLabel* const fFault;
    TTimer fDevicesTimer;
    int fRoundsLeft = 0;
};
