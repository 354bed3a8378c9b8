/*
 * Builds the bytes of a saved list whose first rows unpack past the reader's limit. One oversized
 * stream is compressed, wrapped as a row and repeated, then the real offers follow as rows of the
 * same form. Every number in the file goes through `Number`, as four little-endian bytes.
 */
#include "oversized_list.h"

#include "base/compression.h"
#include "base/encoding.h"
#include "model/offer_json.h"

#include <QtEndian>

#define ZLIB_CONST
#include <zlib.h>

namespace {

/// Spaces, packed as tightly as zlib can: a quarter of a megabyte that unpacks to a mebibyte past the limit.
QByteArray OversizedStream()
{
    const QByteArray spaces(1024 * 1024, ' ');
    // The division rounds down, so one more piece passes the limit: a limit of 10 MiB would give
    // 11 pieces.
    const qsizetype pieces = MaxInflatedSize / spaces.size() + 1;
    z_stream state{};
    deflateInit(&state, Z_BEST_COMPRESSION);
    QByteArray stream;
    QByteArray out(64 * 1024, Qt::Uninitialized);
    for (qsizetype piece = 0; piece < pieces; ++piece) {
        state.next_in = reinterpret_cast<const Bytef*>(spaces.constData());
        state.avail_in = spaces.size();
        const int flush = piece + 1 == pieces ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer may mean that more is waiting. Only a partly filled one shows that
        // the piece is used up.
        do {
            state.next_out = reinterpret_cast<Bytef*>(out.data());
            state.avail_out = out.size();
            deflate(&state, flush);
            stream.append(out.data(), out.size() - state.avail_out);
        } while (state.avail_out == 0);
    }
    deflateEnd(&state);
    return stream;
}

QByteArray Number(qsizetype value)
{
    const quint32_le bytes(static_cast<quint32>(value));
    return {reinterpret_cast<const char*>(&bytes), sizeof bytes};
}

/// A visible row of 100 pixels whose user chunk carries the packed text, as the list writes it.
QByteArray Row(const QString& packed)
{
    // The 19 counts the bytes after it, and 64000000 is the height of 100 in little-endian order.
    const QByteArray base =
        Number(2) + Number(19) + QByteArray::fromHex("00000000 64000000 81000000 32 00 00 00000000");
    QByteArray units(2 * packed.size(), Qt::Uninitialized);
    qToLittleEndian<quint16>(packed.utf16(), packed.size(), units.data());
    // The chunk's size includes the four bytes of the character count: three characters give 4 + 6
    // = 10.
    const QByteArray user = Number(4) + Number(4 + units.size()) + Number(packed.size()) + units;
    return Number(1) + Number(base.size() + user.size()) + base + user;
}

} // namespace

QByteArray OversizedSavedList(int oversized, const TDataEntries& offers)
{
    // Static, so that the costly compression runs once, however many rows or lists are asked for.
    static const QByteArray oversizedRow = Row(FromAnsi(OversizedStream()));
    QByteArray file = QByteArray::fromHex("4520 5600 5400 0200 2000 4620") + Number(oversized + offers.size());
    for (int row = 0; row < oversized; ++row)
        file += oversizedRow;
    for (const TDataEntry& offer : offers)
        file += Row(CompressString(AsJSON(offer)));
    return file;
}
