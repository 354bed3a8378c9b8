#pragma once

#include "mainwindow/main_window.h"
#include "ui/browser/browser_engine.h"

#include <QPointer>

class TFormUpdate;

/// All that runs between the login and the end of the program, wired together. Lives on the UI thread.
class TSession : public QObject
{
    Q_OBJECT

public:
    TSession(const TRunParts& parts, const TDBSearchesHandling& valueLists);

    void BringToFront() { fMain.BringToFront(); }
    /// The main window, where the dealer is.
    QWidget& Window() { return fMain; }
    /// Takes what another process has sent. During the start-up it waits until the watch lists are filled.
    void HandOver(const QByteArray& payload);

signals:
    /// The dealer is logged out, and all is saved.
    void Ended();
    /// The dealer does not go on with a damaged database. Nothing has run, and nothing may be saved or backed up.
    void Abandoned();

private:
    void AddSettingsCommand();
    void ShowSettings(const char* field = nullptr);
    void CheckDatabase(const TStages::TDone& done);
    void TakeEarlyPayloads();
    void ShowUpdate(const TUpdateInfo& update);

    TDMMain fDM;
    TBrowserEngine fEngine;
    TMain fMain;
    QPointer<TFormUpdate> fUpdateWindow;
    /// There until the start-up has filled the watch lists.
    std::optional<QByteArrayList> fEarlyPayloads = QByteArrayList();
};
