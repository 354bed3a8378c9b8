#pragma once

#include "alerts/remote/growl.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class TTranslationHandling;

/// Where Growl messages go: to this computer, or to the host and port.
struct TGrowlExtData
{
    bool IsNetworkNotification = false;
    QString Host;
    int Port = DefaultGrowlPort;

    bool operator==(const TGrowlExtData&) const = default;
};

/// The dialog that chooses the Growl listener.
class TGrowlExt final : public QDialog
{
    Q_OBJECT

public:
    /// Opens without blocking and deletes itself. `onOk` gets the new values, and is not called on cancel.
    static TGrowlExt* Show(const TTranslationHandling& translation, const TGrowlExtData& data, QWidget* parent,
                           std::function<void(const TGrowlExtData&)> onOk);

private:
    TGrowlExt(const TTranslationHandling& translation, const TGrowlExtData& data, QWidget* parent);

    TGrowlExtData Data() const;

    QCheckBox* const fIsNetwork;
    QLineEdit* const fHost;
    QLineEdit* const fPort;
};
