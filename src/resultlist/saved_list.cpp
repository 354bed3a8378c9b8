#include "saved_list.h"

#include "base/compression.h"
#include "base/files.h"
#include "model/offer_json.h"

#include <QtEndian>

#include <thread>

// A header, then one node chunk a row. A chunk is its type, the size of its body, and the body; a node's body is a
// base chunk with the row's state and a user chunk with the offer. Numbers are little-endian, texts UTF-16.

namespace {

constexpr char16_t Magic[] = {u'\u2045', u'V', u'T', 2, u' ', u'\u2046'};
constexpr qsizetype MagicSize = sizeof Magic;
constexpr int VersionUnit = 3;
constexpr int VersionWithRowCount = 2;
constexpr qsizetype NumberSize = 4;
constexpr qsizetype ChunkHeaderSize = 2 * NumberSize;

enum TChunkType : quint32 { ctNode = 1, ctBase = 2, ctUser = 4 };

constexpr quint32 StateInitialised = 1U << 0;
constexpr quint32 StateVisible = 1U << 7;
constexpr char AlignCentre = 50;

QByteArray NumberBytes(qint64 value)
{
    QByteArray bytes(NumberSize, Qt::Uninitialized);
    qToLittleEndian(static_cast<quint32>(value), bytes.data());
    return bytes;
}

QByteArray UnitBytes(QStringView text)
{
    QByteArray bytes(2 * text.size(), Qt::Uninitialized);
    qToLittleEndian<quint16>(text.utf16(), text.size(), bytes.data());
    return bytes;
}

QByteArray Chunk(TChunkType type, const QByteArray& body)
{
    return NumberBytes(type) + NumberBytes(body.size()) + body;
}

QByteArray NodeChunk(const TListSnapshot::TRow& row, int height)
{
    const QByteArray childCount = NumberBytes(0);
    const QByteArray states = NumberBytes(StateInitialised | (row.IsVisible ? StateVisible : 0));
    const QByteArray checkFieldsAndReserve(6, '\0');
    const QString text = CompressString(AsJSON(row.Offer));
    return Chunk(ctNode,
                 Chunk(ctBase, childCount + NumberBytes(height) + states + AlignCentre + checkFieldsAndReserve) +
                     Chunk(ctUser, NumberBytes(text.size()) + UnitBytes(text)));
}

qint64 NumberAt(QByteArrayView bytes, qsizetype offset)
{
    return qFromLittleEndian<quint32>(bytes.data() + offset);
}

QString Units(QByteArrayView bytes)
{
    QString text(bytes.size() / 2, Qt::Uninitialized);
    qFromLittleEndian<quint16>(bytes.data(), text.size(), text.data());
    return text;
}

struct TChunk
{
    qint64 Type;
    QByteArrayView Body;

    qsizetype Size() const { return ChunkHeaderSize + Body.size(); }
};

/// The chunk at the start of `bytes`, if it lies wholly within them.
std::optional<TChunk> FirstChunk(QByteArrayView bytes)
{
    if (bytes.size() < ChunkHeaderSize || NumberAt(bytes, NumberSize) > bytes.size() - ChunkHeaderSize)
        return std::nullopt;
    return TChunk{NumberAt(bytes, 0), bytes.sliced(ChunkHeaderSize, NumberAt(bytes, NumberSize))};
}

std::optional<TDataEntry> ReadUserChunk(QByteArrayView body, TSearchEntryType type, qsizetype inflateLimit)
{
    if (body.size() < NumberSize || 2 * NumberAt(body, 0) > body.size() - NumberSize)
        return std::nullopt;
    const std::optional<QString> text =
        DecompressString(Units(body.sliced(NumberSize, 2 * NumberAt(body, 0))), inflateLimit);
    const std::optional<QJsonObject> json = text ? ParseJsonObject(text->toUtf8()) : std::nullopt;
    return json ? std::optional(CreateFromJson(type, *json)) : std::nullopt;
}

std::optional<TDataEntry> ReadNode(QByteArrayView body, TSearchEntryType type, qsizetype inflateLimit)
{
    QByteArrayView user;
    while (!body.isEmpty()) {
        const std::optional<TChunk> chunk = FirstChunk(body);
        // A node inside a node means that a damaged size has swallowed the next row.
        if (!chunk || chunk->Type == ctNode)
            return std::nullopt;
        if (chunk->Type == ctUser)
            user = chunk->Body;
        body = body.sliced(chunk->Size());
    }
    return ReadUserChunk(user, type, inflateLimit);
}

const QByteArray NodeMark = NumberBytes(ctNode);

std::optional<TDataEntry> ReadNodeAt(QByteArrayView bytes, qsizetype at, TSearchEntryType type,
                                     qsizetype inflateLimit = MaxInflatedSize)
{
    const std::optional<TChunk> node = FirstChunk(bytes.sliced(at));
    return node ? ReadNode(node->Body, type, inflateLimit) : std::nullopt;
}

/// The rows of a long file as they stand where none is damaged, read on every core: reading them is most of the wait
/// for a long list at the start. The threads share the memory that one reader may unpack a row into, each taking a
/// small part, so that a file made to unpack into a lot of it costs no more than it would one reader. A row that does
/// not fit its thread's part is left to the one reader that follows them, which may take it all.
class TRowsAhead
{
public:
    TRowsAhead(QByteArrayView bytes, TSearchEntryType type)
    {
        for (qsizetype at = bytes.indexOf(NodeMark); at >= 0; at = bytes.indexOf(NodeMark, at)) {
            const std::optional<TChunk> node = FirstChunk(bytes.sliced(at));
            if (!node)
                break;
            fPlaces.push_back(at);
            at += node->Size();
        }
        const size_t cores = std::max(1U, std::thread::hardware_concurrency());
        const size_t threads = std::clamp<size_t>(fPlaces.size() / RowsAThread, 1, cores);
        // Alone, the reader that follows does as much.
        if (threads == 1)
            fPlaces.clear();
        fRows.resize(fPlaces.size());

        const qsizetype share = std::min(MaxInflatedSize / static_cast<qsizetype>(threads), UnpackedRowShare);
        const auto readShare = [&](size_t first) {
            for (size_t row = first; row < fPlaces.size(); row += threads)
                fRows[row] = ReadNodeAt(bytes, fPlaces[row], type, share);
        };
        std::vector<std::jthread> helpers;
        for (size_t first = 1; first < threads; ++first)
            helpers.emplace_back(readShare, first);
        readShare(0);
    }

    /// The offer of the row at `at`, when it was read ahead.
    std::optional<TDataEntry> Take(qsizetype at)
    {
        while (fNext < fPlaces.size() && fPlaces[fNext] < at)
            ++fNext;
        if (fNext == fPlaces.size() || fPlaces[fNext] != at)
            return std::nullopt;
        return std::move(fRows[fNext++]);
    }

private:
    /// Fewer are not worth a thread.
    static constexpr size_t RowsAThread = 250;
    /// An offer unpacks to a few kilobytes. The allocator may hold on to what the threads have freed, so together
    /// they take only a little of the memory that the reader after them may need.
    static constexpr qsizetype UnpackedRowShare = 1024 * 1024;

    std::vector<qsizetype> fPlaces;
    std::vector<std::optional<TDataEntry>> fRows;
    size_t fNext = 0;
};

/// After an unreadable row no size can be trusted, so the next row is looked for by its chunk type.
TDataEntries ReadNodes(QByteArrayView bytes, TSearchEntryType type)
{
    TRowsAhead ahead(bytes, type);
    TDataEntries offers;
    for (qsizetype at = bytes.indexOf(NodeMark); at >= 0; at = bytes.indexOf(NodeMark, at)) {
        std::optional<TDataEntry> offer = ahead.Take(at);
        if (!offer)
            offer = ReadNodeAt(bytes, at, type);
        at += offer ? FirstChunk(bytes.sliced(at))->Size() : 1;
        if (offer)
            offers << std::move(*offer);
    }
    return offers;
}

/// The version of a saved list that we can read.
std::optional<int> ReadVersion(QByteArrayView file)
{
    if (file.size() < MagicSize)
        return std::nullopt;
    const QString magic = Units(file.first(MagicSize));
    const int version = magic[VersionUnit].unicode();
    const bool matches =
        std::ranges::all_of(std::array{0, 1, 2, 5}, [&](int unit) { return magic[unit] == Magic[unit]; });
    return matches && version <= VersionWithRowCount ? std::optional(version) : std::nullopt;
}

} // namespace

TStatus SaveListToFile(const QString& path, const TListSnapshot& list, const TOnSaveItem& onSaveItem)
{
    QByteArray file = UnitBytes(QStringView(Magic, std::ssize(Magic))) + NumberBytes(list.Rows.size());
    for (const TListSnapshot::TRow& row : list.Rows) {
        if (!IsVehicleCategory(row.Offer.Type))
            return TError{path + ": auction offers cannot be saved"};
        if (onSaveItem)
            onSaveItem(row.Offer);
        file += NodeChunk(row, list.RowHeight);
    }
    return WriteFile(path, file);
}

TResult<TRestoredList> LoadListFromFile(const QString& path, TSearchEntryType type, const TOnLoadItem& onLoadItem)
{
    const TResult<QByteArray> file = ReadFile(path);
    if (!file)
        return file.Error();
    const std::optional<int> version = ReadVersion(*file);
    if (!version)
        return TError{path + ": not a saved list"};

    QByteArrayView nodes = QByteArrayView(*file).sliced(MagicSize);
    qint64 announced = 0;
    if (*version == VersionWithRowCount && nodes.size() >= NumberSize) {
        announced = NumberAt(nodes, 0);
        nodes = nodes.sliced(NumberSize);
    }

    TRestoredList list;
    if (IsVehicleCategory(type))
        list.Offers = ReadNodes(nodes, type);
    list.LostRows = std::max<qint64>(0, announced - list.Offers.size());
    if (onLoadItem)
        std::ranges::for_each(list.Offers, onLoadItem);
    return list;
}

TStatus SaveListFiles(const QList<TListFile>& files, const TOnSaveItem& onSaveItem, qsizetype mostRowsWithPictures)
{
    TStatus status;
    for (const TListFile& file : files) {
        const bool withPictures = file.List.Rows.size() <= mostRowsWithPictures;
        if (status)
            status = SaveListToFile(file.NewPath(), file.List, withPictures ? onSaveItem : TOnSaveItem());
    }
    for (const TListFile& file : files) {
        if (status)
            status = ReplaceFile(file.NewPath(), file.Path);
        QFile::remove(file.NewPath());
    }
    return status;
}

void FinishSave(const TListFile& file, TSearchEntryType type)
{
    if (!QFile::exists(file.NewPath()))
        return;
    const TResult<TRestoredList> list = LoadListFromFile(file.NewPath(), type);
    if (!list || list->LostRows > 0 || !ReplaceFile(file.NewPath(), file.Path))
        QFile::remove(file.NewPath());
}
