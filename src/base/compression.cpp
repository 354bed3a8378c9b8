#include "compression.h"

#include "base/encoding.h"

#include <QScopeGuard>

#define ZLIB_CONST
#include <zlib.h>

namespace {

constexpr int DetectZlibOrGzip = 32;

bool IsGzipMember(QByteArrayView bytes)
{
    return bytes.startsWith("\x1f\x8b");
}

} // namespace

QByteArray Deflate(QByteArrayView bytes, int level)
{
    uLongf size = compressBound(bytes.size());
    QByteArray stream(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(stream.data()), &size, reinterpret_cast<const Bytef*>(bytes.data()),
                  bytes.size(), level) != Z_OK)
        throw std::bad_alloc();
    stream.truncate(static_cast<qsizetype>(size));
    return stream;
}

std::variant<QByteArray, TInflateFailure> InflateWithin(QByteArrayView stream, qsizetype limit)
{
    limit = std::min(limit, MaxInflatedSize);
    z_stream state{};
    state.next_in = reinterpret_cast<const Bytef*>(stream.data());
    state.avail_in = stream.size();
    if (inflateInit2(&state, MAX_WBITS + DetectZlibOrGzip) != Z_OK)
        return TInflateFailure::Damaged;
    const auto release = qScopeGuard([&state] { inflateEnd(&state); });

    QByteArray bytes;
    qsizetype produced = 0;
    int status = Z_OK;
    while (true) {
        while (status == Z_OK && produced < limit) {
            // Grown only once its room is used, and not for each member, and reserved first, as growing by itself
            // would take up to twice the limit.
            if (produced == bytes.size()) {
                const qsizetype grown = std::min(limit, std::max(bytes.size() * 2, stream.size() * 4 + 64));
                bytes.reserve(grown);
                bytes.resize(grown);
            }
            const qsizetype size = bytes.size();
            state.next_out = reinterpret_cast<Bytef*>(bytes.data()) + produced;
            state.avail_out = size - produced;
            status = inflate(&state, Z_NO_FLUSH);
            produced = size - state.avail_out;
        }
        if (status == Z_OK) {
            // All the room is taken: one byte more tells a stream that goes on from one with only its end still to
            // come.
            Bytef beyond = 0;
            state.next_out = &beyond;
            state.avail_out = 1;
            status = inflate(&state, Z_NO_FLUSH);
            if (state.avail_out == 0)
                return TInflateFailure::TooLarge;
        }
        if (status != Z_STREAM_END)
            return TInflateFailure::Damaged;
        if (state.avail_in == 0)
            break;
        // A gzip file may hold several members, one after the other, and nothing else.
        const QByteArrayView rest(reinterpret_cast<const char*>(state.next_in), state.avail_in);
        if (!IsGzipMember(stream) || !IsGzipMember(rest) || inflateReset(&state) != Z_OK)
            return TInflateFailure::Damaged;
        status = Z_OK;
    }
    bytes.truncate(produced);
    return bytes;
}

std::optional<QByteArray> Inflate(QByteArrayView stream, qsizetype limit)
{
    std::variant<QByteArray, TInflateFailure> bytes = InflateWithin(stream, limit);
    if (QByteArray* whole = std::get_if<QByteArray>(&bytes))
        return std::move(*whole);
    return std::nullopt;
}

QString CompressString(const QString& text)
{
    return FromAnsi(Deflate(ToAnsi(text), Z_BEST_SPEED));
}

std::optional<QString> DecompressString(QStringView compressed, qsizetype limit)
{
    const std::optional<QByteArray> bytes = Inflate(ToAnsi(compressed), limit);
    return bytes ? std::optional(FromAnsi(*bytes)) : std::nullopt;
}
