#pragma once

#include "base/clock.h"
#include "lookup/db_searches_handling.h"
#include "lookup/geo_handling.h"
#include "net/server_handling.h"
#include "platform/platform.h"
#include "platform/single_instance.h"
#include "settings/properties_handling.h"
#include "ui/translation.h"

#include <QWidget>

class TDBHandling;
class TSession;

/// The start sequence, and the owner of all that exists before the login. Each stage begins when the dialog of the one
/// before has been answered.
class TApplication : public QObject
{
    Q_OBJECT

public:
    TApplication(const TFolders& folders, IPlatform& platform, IClock& clock);
    ~TApplication() override;

    void Start(const QStringList& arguments);

signals:
    void Finished(int exitCode);

private:
    void FollowSettings(const TProperties& before);
    void ReportWriteFailure(const TError& failure);
    /// Says once what others may read in the data folder.
    void ReportOpenFiles(const TOpenToOthers& open);

    void Welcome();
    void Login();
    void OpenDatabase();
    void OpenSession();
    void LogOut();
    void Fail(const QString& message);

    const TFolders fFolders;
    IPlatform& fPlatform;
    IClock& fClock;
    TSingleInstance fInstance;
    const TResult<TGeoHandling> fGeo;
    const TResult<TDBSearchesHandling> fValueLists;
    TPropertiesHandling fSettings;
    TServerDataHandling fServerData;
    TTranslationHandling fTranslation;
    TServerHandling fAccount;
    /// The parent of the start sequence's dialogs, which must not outlive what they use. Never shown.
    QWidget fDialogOwner;
    std::unique_ptr<TDBHandling> fDB;
    std::unique_ptr<TSession> fSession;
    bool fWriteFailureReported = false;
};
