#include "engine_header.h"

#include <QByteArrayView>
#include <QtEndian>

#include <sqlite3.h>

#include <array>

namespace {

/// The first bytes of every file of the engine.
constexpr QByteArrayView EngineMark("SQLite format 3\0", 16);
constexpr int HeaderSize = 100;
constexpr int ChangesAt = 24;
constexpr int WriteVersionAt = 18;
constexpr char WriteAheadLogVersion = 2;

} // namespace

std::optional<TEngineHeader> TEngineHeader::Of(sqlite3_file* file)
{
    std::array<char, HeaderSize> header{};
    if (!file || !file->pMethods)
        return std::nullopt;
    // A short read fills the rest with zeros, as the engine's file layers promise.
    if (const int read = file->pMethods->xRead(file, header.data(), HeaderSize, 0);
        read != SQLITE_OK && read != SQLITE_IOERR_SHORT_READ)
        return std::nullopt;
    return TEngineHeader{.IsEngines = QByteArrayView(header.data(), EngineMark.size()) == EngineMark,
                         .Changes = qFromBigEndian<quint32>(header.data() + ChangesAt),
                         .HasWriteAheadLog = header[WriteVersionAt] == WriteAheadLogVersion};
}
