/*
 * Plays a WAVE file for an event when the sound switch is on and the sound mode is among those
 * listed for that event. A file's header is read first, which both proves it playable and tells
 * how long it lasts. That length sets `fSilentFrom`, and until then built-in sounds are dropped
 * rather than queued.
 */
#include "alert_sounds.h"

#include "alerts/alert_switches.h"

#include <QDataStream>
#include <QFile>

namespace {

struct TSoundInfo
{
    const char* Resource;
    std::array<TSoundMode, 4> Modes;
};

// Indexed by the value of TAlertSound, so the rows must keep the order of that enum.
constexpr std::array<TSoundInfo, 3> Sounds = {{
    {":/sounds/Alert.wav", {smGeneral, smOnlyCars, smCarsAndParking, smCarsAndRated}},
    {":/sounds/AlertRated.wav", {smGeneral, smRated, smCarsAndRated, smParkingAndRated}},
    {":/sounds/Info.wav", {smGeneral, smOnlyParking, smCarsAndParking, smParkingAndRated}},
}};

/// How long a WAVE file plays. Nothing for a file that the player would fail on without saying so.
std::optional<std::chrono::milliseconds> PlayingTime(const QString& path)
{
    constexpr quint16 Pcm = 1;
    constexpr qint64 ChunkHeaderSize = 8;

    QFile file(path);
    const QByteArray start = !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.read(12) : QByteArray();
    if (!start.startsWith("RIFF") || !start.endsWith("WAVE"))
        return std::nullopt;

    // The stream continues behind the 12 bytes just read, where the first chunk begins.
    QDataStream in(&file);
    in.setByteOrder(QDataStream::LittleEndian);
    quint16 format = 0;
    quint32 bytesPerSecond = 0;
    while (file.bytesAvailable() >= ChunkHeaderSize) {
        const QByteArray name = file.read(4);
        quint32 size = 0;
        in >> size;
        // Chunks are padded to an even length: one of 5 bytes whose content starts at 20 is
        // followed by the next at 26.
        const qint64 next = file.pos() + size + size % 2;
        if (name == "fmt ") {
            quint16 channels = 0;
            quint32 sampleRate = 0;
            in >> format >> channels >> sampleRate >> bytesPerSecond;
        }
        // Needs the "fmt " chunk to have come before. The size is capped at what the file really
        // holds, and 44100 bytes at 88200 per second give 500 ms.
        if (name == "data" && format == Pcm && bytesPerSecond > 0)
            return std::chrono::milliseconds(std::min<qint64>(size, file.bytesAvailable()) * 1000 / bytesPerSecond);
        if (!file.seek(next))
            break;
    }
    return std::nullopt;
}

} // namespace

void TAlertSounds::Play(TAlertSound sound)
{
    const TProperties& settings = fParts.Properties();
    const TSoundInfo& info = Sounds[static_cast<size_t>(sound)];
    if (!fSwitches.EnableSounds() || std::ranges::count(info.Modes, settings.SoundMode) == 0)
        return;

    // The user's own file does not wait for `fSilentFrom`. If it can't be played, PlayFile answers
    // false and the built-in sound gets its chance.
    if (sound == TAlertSound::NewOffer && !settings.UseDefaultSound && PlayFile(settings.UserSoundFile))
        return;
    if (fParts.Clock.Ticks() >= fSilentFrom)
        PlayFile(info.Resource);
}

bool TAlertSounds::PlayFile(const QString& path)
{
    const std::optional<std::chrono::milliseconds> playingTime = PlayingTime(path);
    if (!playingTime)
        return false;
    fParts.Platform.Sounds().Play(path);
    // Set for the user's file too, so a built-in sound doesn't cut that short either.
    fSilentFrom = fParts.Clock.Ticks() + *playingTime;
    return true;
}
