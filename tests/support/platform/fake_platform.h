#pragma once

#include "platform/platform.h"
#include "support/temp_folder.h"

// A desktop that only records what it is asked to do.

class TFakeDesktop final : public IDesktop
{
public:
    /// Switch off to play a desktop that lacks every program.
    bool Works = true;
    /// What a link comes to meanwhile.
    TStart Failure = TStart::Refused;
    QStringList Links;
    QStringList Files;
    QStringList Calls;
    /// Each a program followed by its arguments.
    QList<QStringList> Programs;
    QList<TMail> Mails;
    bool Autostart = false;

    TStart OpenLink(const QString& link) override { return Record(Links, link) ? TStart::Started : Failure; }
    bool OpenFile(const QString& path) override { return Record(Files, path); }
    bool RequestCall(const QString& address) override { return Record(Calls, address); }
    TStatus StartProgram(const QString& program, const QStringList& arguments) override;
    bool SendEMail(const TMail& mail) override { return Record(Mails, mail); }
    TStatus SetAutostart(bool enabled) override;
    QString GetUsername() const override { return "dealer"; }

private:
    template <class TItem>
    bool Record(QList<TItem>& items, const TItem& item) const
    {
        if (Works)
            items << item;
        return Works;
    }
};

class TFakeSoundPlayer final : public ISoundPlayer
{
public:
    QStringList Played;
    bool IsPlaying = false;

    void Play(const QString& path) override;
    void Stop() override { IsPlaying = false; }
};

class TFakeNotifier final : public ISystemNotifier
{
public:
    struct TNotification
    {
        QString Name;
        QString Title;
        QString Body;
    };
    QList<TNotification> Shown;

    void Show(const QString& name, const QString& title, const QString& body) override
    {
        Shown.append({name, title, body});
    }
    void CancelAll() override { Shown.clear(); }
};

class TFakeProcessTable final : public IProcessTable
{
public:
    QList<TProcessInfo> Running;
    QList<qint64> Lowered;

    QList<TProcessInfo> OtherProcesses() const override { return Running; }
    bool LowerPriority(qint64 id) override;
    bool RaiseOwnPriority() override { return true; }
};

class TFakePlatform final : public IPlatform
{
public:
    TFakeDesktop& Desktop() override { return fDesktop; }
    TFakeSoundPlayer& Sounds() override { return fSounds; }
    TFakeNotifier& Notifier() override { return fNotifier; }
    ISystemEvents& Events() override { return fEvents; }
    TFakeProcessTable& Processes() override { return fProcesses; }
    /// The truth, because the browser engine cannot be told otherwise.
    bool IsElevated() const override;

private:
    TFakeDesktop fDesktop;
    TFakeSoundPlayer fSounds;
    TFakeNotifier fNotifier;
    ISystemEvents fEvents;
    TFakeProcessTable fProcesses;
};

/// The real program folder, with the given folder as the user's.
TFolders FoldersIn(const TTempFolder& userFolder);
