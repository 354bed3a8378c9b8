#pragma once

#include "mainwindow/main_window.h"
#include "net/update_handler.h"

#include <QPointer>

class IPlatform;
class TFormUpdate;
class TServerHandling;

/// All that runs between the login and the end of the program, wired together.
class TSession : public QObject
{
    Q_OBJECT

public:
    struct TParts
    {
        IPlatform& Platform;
        IClock& Clock;
        TPropertiesHandling& Settings;
        TServerDataHandling& ServerData;
        TTranslationHandling& Translation;
        TServerHandling& Account;
    };

    explicit TSession(const TParts& parts);

    void BringToFront() { fMain.BringToFront(); }

signals:
    void Ended();

private:
    void ShowUpdate(const TUpdateInfo& update);
    void End();

    const TParts fParts;
    TVURUpdateHandler fUpdateHandler;
    TMain fMain;
    QPointer<TFormUpdate> fUpdateWindow;
};
