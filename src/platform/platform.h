#pragma once

#include "platform/folders.h"

#include <QObject>
#include <QStringList>

#include <memory>

// All that touches the operating system, behind small interfaces for the UI thread. What the desktop lacks is reported
// as a failure, never as success.

struct TMail
{
    QString To;
    QString Subject;
    QString Body;
    QStringList Attachments;
};

/// How a request to start another program ended.
enum class TStart {
    Started,
    /// There is no such program, or the system cannot run it.
    Refused,
    /// What it was to be given is more than the system hands a program.
    TooLong,
};

/// Hands things over to other programs.
class IDesktop
{
public:
    virtual ~IDesktop() = default;

    /// Opens a link that we made ourselves, such as a percent-encoded "tel:" link.
    [[nodiscard]] virtual TStart OpenLink(const QString& link) = 0;
    [[nodiscard]] virtual bool OpenFile(const QString& path) = 0;

    /// Asks the desktop's telephone program to dial a canonical address: "+49 (0)301234567", perhaps behind the digits
    /// that get an outside line.
    [[nodiscard]] virtual bool RequestCall(const QString& address) = 0;

    /// Starts a program that goes on by itself, found by its path or its name, and answers why it did not start. The
    /// arguments reach it as they are, through no shell.
    virtual TStatus StartProgram(const QString& program, const QStringList& arguments) = 0;

    /// Opens the mail program's window for a new mail.
    [[nodiscard]] virtual bool SendEMail(const TMail& mail) = 0;

    virtual TStatus SetAutostart(bool enabled) = 0;
    virtual QString GetUsername() const = 0;

    /// Opens an address from outside in the user's browser; anything but http and https is refused.
    [[nodiscard]] bool OpenWebAddress(const QString& address);

    /// Starts the remote-support tool of the program folder, if there is one.
    [[nodiscard]] bool StartRemoteDesktop(const TFolders& folders);
};

class ISoundPlayer
{
public:
    virtual ~ISoundPlayer() = default;

    /// Starts a WAVE file or resource (":/...") in place of what is playing. No audio device is no error.
    virtual void Play(const QString& path) = 0;
    virtual void Stop() = 0;
};

/// The desktop's own notifications.
class ISystemNotifier : public QObject
{
    Q_OBJECT

public:
    /// Shows a silent notification with a plain-text body. `name` comes back in the signals.
    virtual void Show(const QString& name, const QString& title, const QString& body) = 0;
    virtual void CancelAll() = 0;

signals:
    void Clicked(const QString& name);
    void Failed(const QString& name);
};

class ISystemEvents : public QObject
{
    Q_OBJECT

signals:
    void Suspending();
    void Resumed();
    /// The user logs off or the system asks the program to end, so there is nobody to ask anything.
    void SessionEnding();
};

struct TProcessInfo
{
    qint64 Id = 0;
    QString FileName;
    bool IsBelowNormal = false;
};

class IProcessTable
{
public:
    virtual ~IProcessTable() = default;

    /// The user's own processes, but for this one and those it started.
    virtual QList<TProcessInfo> OtherProcesses() const = 0;
    virtual bool LowerPriority(qint64 id) = 0;
    virtual bool RaiseOwnPriority() = 0;
};

class IPlatform
{
public:
    virtual ~IPlatform() = default;

    virtual IDesktop& Desktop() = 0;
    virtual ISoundPlayer& Sounds() = 0;
    virtual ISystemNotifier& Notifier() = 0;
    virtual ISystemEvents& Events() = 0;
    virtual IProcessTable& Processes() = 0;

    /// Whether the program runs with the administrator's rights.
    virtual bool IsElevated() const = 0;
};

/// The platform of this operating system, from the library `platform_native`.
std::unique_ptr<IPlatform> CreateNativePlatform();
