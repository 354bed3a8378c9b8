#include "platform/linux/desktop.h"
#include "platform/linux/notifier.h"
#include "platform/linux/process_table.h"
#include "platform/linux/system_events.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>

#include <unistd.h>

namespace {

class TSoundPlayer final : public ISoundPlayer
{
public:
    void Play(const QString& path) override
    {
        if (QMediaDevices::defaultAudioOutput().isNull())
            return;
        Stop();
        if (!fEffect)
            fEffect = std::make_unique<QSoundEffect>();
        fEffect->setSource(path.startsWith(u':') ? QUrl("qrc" + path) : QUrl::fromLocalFile(path));
        fEffect->play();
    }

    void Stop() override
    {
        if (fEffect)
            fEffect->stop();
    }

private:
    /// Made on first use, because it connects to the sound server.
    std::unique_ptr<QSoundEffect> fEffect;
};

class TLinuxPlatform final : public IPlatform
{
public:
    IDesktop& Desktop() override { return fDesktop; }
    ISoundPlayer& Sounds() override { return fSounds; }
    ISystemNotifier& Notifier() override { return fNotifier; }
    ISystemEvents& Events() override { return fEvents; }
    IProcessTable& Processes() override { return fProcesses; }
    bool IsElevated() const override { return geteuid() == 0; }

private:
    TLinuxDesktop fDesktop;
    TSoundPlayer fSounds;
    TLinuxNotifier fNotifier;
    TLinuxSystemEvents fEvents;
    TLinuxProcessTable fProcesses;
};

} // namespace

std::unique_ptr<IPlatform> CreateNativePlatform()
{
    return std::make_unique<TLinuxPlatform>();
}
