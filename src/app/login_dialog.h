#pragma once

#include "app/start_dialog.h"
#include "net/server_handling.h"

class QCheckBox;
class QLineEdit;
class QProgressBar;

/// Logs the dealer in at the account service. It is accepted only once the service has.
class TLoginDialog final : public TStartDialog
{
    Q_OBJECT

public:
    /// `serverFile` is the path of server.ini, to name it when it lacks the service.
    TLoginDialog(const TTranslationHandling& translation, TPropertiesHandling& settings, TServerHandling& account,
                 QString serverFile, QWidget* parent);

signals:
    void SettingsRequested();

private:
    void Submit() override;
    void OnLogin(TAccountResult result);
    void SetBusy(bool busy);
    QString Explain(TAccountResult result) const;

    const TFormTexts fTexts;
    TPropertiesHandling& fSettings;
    TServerHandling& fAccount;
    const QString fServerFile;
    QLineEdit* fUserName;
    QLineEdit* fPassword;
    QCheckBox* fSavePassword;
    QProgressBar* fProgress;
    QPushButton* fSettingsButton = nullptr;
};
