#pragma once

#include "base/ini_file.h"
#include "base/result.h"
#include "platform/folders.h"
#include "settings/properties.h"
#include "settings/secret_box.h"

#include <QObject>

#include <functional>

/// The one store of the run's settings, behind config.ini. Lives on the UI thread.
class TPropertiesHandling : public QObject
{
    Q_OBJECT

public:
    /// Looks a postal code up; false when it has no position.
    using TPostalLookup = std::function<bool(const QString& postalCode, double& lat, double& lon)>;

    /// A missing, unreadable or damaged file gives the defaults.
    explicit TPropertiesHandling(const TFolders& folders, TPostalLookup postalLookup = {});

    const TProperties& GetProperties() const { return fProperties; }

    /// Changes the current settings, so that no stale copy can undo another change, and writes the file. When writing
    /// fails the change still holds for this run; the caller learns of it, and so does whoever watches `WriteFailed`.
    TStatus SetProperties(const std::function<void(TProperties&)>& change);

    /// `SetProperties` for one setting, where the caller leaves a failure to whoever watches `WriteFailed`.
    template <class TValue>
    void Set(TValue TProperties::*setting, const std::type_identity_t<TValue>& value)
    {
        std::ignore = SetProperties([&](TProperties& properties) { properties.*setting = value; });
    }

signals:
    /// Raised after every change that made a difference, with the settings as they were before it.
    void Changed(const TProperties& before);
    void WriteFailed(const TError& failure);

private:
    void Complete();
    TStatus Write();
    TStatus WriteDialProfiles();

    QString fPath;
    TSecretBox fSecrets;
    TPostalLookup fPostalLookup;
    TIniFile fFile;
    TProperties fProperties;
    QString fDialProfilesPath;
    /// What that file holds.
    TVURRemoteDialProfiles fStoredDialProfiles;
};

/// A fresh random code for linking the phone app.
QString GenerateUniqueCode();
