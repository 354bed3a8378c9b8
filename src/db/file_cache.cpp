#include "file_cache.h"

#include "base/dates.h"
#include "base/files.h"
#include "base/text.h"
#include "db/statements.h"

#include <QDir>

namespace {

constexpr int FolderLevels = 5;
constexpr std::chrono::seconds Lifetime = 24h;
constexpr auto SweepInterval = 1h;

} // namespace

TVURFileCache::TVURFileCache(QString folder, const IClock& clock)
    : fFolder(std::move(folder)),
      fClock(clock),
      fIndex(OpenReplaceableFile(fFolder + "/cache.vdb")),
      fNextSweep(clock.Ticks())
{
    fIndex->Exec("CREATE TABLE IF NOT EXISTS cache (name TEXT PRIMARY KEY NOT NULL, expires INTEGER NOT NULL)");
}

bool TVURFileCache::AddToCache(const QString& name, const QByteArray& content, TCacheType type)
{
    if (name.isEmpty() || content.isEmpty())
        return false;

    const std::scoped_lock lock(fMutex);
    if (type == TCacheType::Permanent)
        fIndex->Exec("DELETE FROM cache WHERE name = ?", {name});
    else if (fClock.Ticks() >= fNextSweep)
        RemoveExpired();
    if (Exists(name))
        return true;

    // The row comes first, as a file without one would stay for ever.
    const qint64 expires = DateTimeToUnix(fClock.Now()) + Lifetime.count();
    if (type == TCacheType::OneDay &&
        !fIndex->Query("REPLACE INTO cache (name, expires) VALUES (?, ?)", {name, expires}))
        return false;
    return Store(PathOf(name), content);
}

bool TVURFileCache::Exists(const QString& name) const
{
    return QFileInfo(PathOf(name)).isFile();
}

std::optional<QByteArray> TVURFileCache::GetFromCache(const QString& name) const
{
    const TResult<QByteArray> content = ReadFile(PathOf(name));
    return content ? std::optional(*content) : std::nullopt;
}

bool TVURFileCache::RemoveFromCache(const QString& name)
{
    const std::scoped_lock lock(fMutex);
    return QFile::remove(PathOf(name));
}

void TVURFileCache::RemoveExpired()
{
    const std::scoped_lock lock(fMutex);
    fNextSweep = fClock.Ticks() + SweepInterval;

    const qint64 now = DateTimeToUnix(fClock.Now());
    // One that expires more than a lifetime from now was added while the clock stood ahead: kept until then, it would
    // outlive its day by as much.
    const QString expired = "expires <= ? OR expires > ?";
    const TSqlValues bounds{now, qint64(now + Lifetime.count())};
    QStringList names;
    if (!fIndex->GetResultsAsStrings("SELECT name FROM cache WHERE " + expired, names, bounds))
        return;
    for (const QString& name : names)
        QFile::remove(PathOf(name));
    fIndex->Exec("DELETE FROM cache WHERE " + expired, bounds);
}

QString TVURFileCache::PathOf(const QString& name) const
{
    // Escaping leaves no separator, and without a leading dot the name cannot be "..".
    QString fileName = URLEncode(name);
    if (fileName.startsWith(u'.'))
        fileName.replace(0, 1, "%2E");

    QString path = fFolder + u'/';
    const QString levels = fileName.leftJustified(FolderLevels, u'_', true).replace(u'.', u'_');
    for (const QChar level : levels)
        path.append(level).append(u'/');
    return path + fileName;
}

bool TVURFileCache::Store(const QString& path, const QByteArray& content) const
{
    // Waiting for the disk is too slow for a thousand pictures that can be downloaded again.
    return static_cast<bool>(WriteFile(path, content, TFileAccess::Default, TFlush::LeftToSystem));
}
