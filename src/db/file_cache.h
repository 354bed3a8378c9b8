#pragma once

#include "base/clock.h"
#include "base/lite_db.h"

#include <mutex>
#include <optional>

enum class TCacheType { Permanent, OneDay };

/// The name under which the picture of the offer with this feed id is cached.
inline QString PictureCacheName(const QString& intId)
{
    return intId + ".dat";
}

/// The offers' pictures as files in a tree of folders. All threads may use one instance at once.
/// Any text will do as a name; none leads out of the cache folder.
class TVURFileCache
{
public:
    TVURFileCache(QString folder, const IClock& clock);

    /// Stores a file, unless one of that name is there. False for empty content and when the file cannot be stored.
    /// A file that was ever added as `Permanent` stays until it is removed.
    bool AddToCache(const QString& name, const QByteArray& content, TCacheType type);

    bool Exists(const QString& name) const;
    std::optional<QByteArray> GetFromCache(const QString& name) const;

    /// False when the file is absent or cannot be deleted.
    bool RemoveFromCache(const QString& name);

    /// Deletes the files whose day is over. Adding such files does this by itself, once an hour.
    void RemoveExpired();

private:
    QString PathOf(const QString& name) const;
    bool Store(const QString& path, const QByteArray& content) const;

    const QString fFolder;
    const IClock& fClock;
    /// Guards the members below and all writing. Readers need none, as files appear whole.
    std::recursive_mutex fMutex;
    std::unique_ptr<TLiteDB> fIndex;
    std::chrono::milliseconds fNextSweep;
};
