/*
 * Builds a price file for each category of the stock, zips them and serves the archive along with
 * its MD5 checksum. Whichever of the two is requested first makes the archive; after that both
 * answers come from the same kept bytes, so the checksum fits the download. A control order builds
 * the archive anew, which is how later changes of the stock get into it.
 */
#include "stock/stock.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <zip.h>

namespace {

using TMembers = std::map<QString, QByteArray>;

/// An SQLite file with the earliest known price of each listing of a category.
QByteArray PriceFile(const TStock& stock, int category)
{
    QString sql = "CREATE TABLE stats (id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, last DATE NULL, "
                  "pid INTEGER NOT NULL, vid INTEGER NOT NULL, price FLOAT DEFAULT(0) NULL);"
                  "CREATE INDEX IDX_ID ON stats (pid ASC, vid ASC);";
    for (const TListing& listing : stock.Listings()) {
        if (listing.Category != category)
            continue;
        // The price before a cut goes first: with a PreviousPrice of 9000 and a price of 8500 the
        // row says 9000, while a PreviousPrice of 0 means no earlier price and the row says 8500.
        sql += QString("INSERT INTO stats (last, pid, vid, price) VALUES ('%1', %2, %3, %4);")
                   .arg(listing.Date().date().toString(Qt::ISODate))
                   .arg(listing.Marketplace())
                   .arg(listing.ListingID.toLongLong())
                   .arg(listing.PreviousPrice != 0 ? listing.PreviousPrice : listing.Price());
    }

    sqlite3* db = nullptr;
    sqlite3_open(":memory:", &db);
    sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_int64 size = 0;
    // Serializing the in-memory database gives the same bytes as a database file on disk would
    // hold. They are copied into the QByteArray before sqlite3_free releases them.
    unsigned char* image = sqlite3_serialize(db, "main", &size, 0);
    QByteArray file(reinterpret_cast<const char*>(image), size);
    sqlite3_free(image);
    sqlite3_close(db);
    return file;
}

QByteArray Zip(const TMembers& members)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath("stats.zip"));
    zip_t* archive = zip_open(QFile::encodeName(file.fileName()).constData(), ZIP_CREATE, nullptr);
    if (!archive)
        return {};
    for (const auto& [name, content] : members) {
        // The source only points to the content, and libzip reads it no earlier than in zip_close.
        // The members must therefore stay alive and unchanged until then; the 0 leaves their
        // memory to the map.
        zip_source_t* source = zip_source_buffer(archive, content.constData(), content.size(), 0);
        zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(archive);
    // The file has to be read here, because the folder is deleted with everything in it when the
    // function returns.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The definitions host: the price files of the stock as it was at the first request, and their checksum.
class TDefinitionsHost
{
public:
    explicit TDefinitionsHost(TSite& site) : fStock(site.Use<TStock>())
    {
        const QString base = site.PathOf("definitionshost");
        site.Get(base + R"(/stats\.zip)",
                 [this](const TRequest&) { return TAnswer{.Body = Archive(), .ContentType = "application/zip"}; });
        site.Get(base + R"(/chksmzip\.dat)", [this](const TRequest&) { return TAnswer{.Body = Checksum()}; });
        site.Control("definitions", [this](const QJsonObject& order) {
            Publish(order["extra"].toObject());
            return QJsonObject{{"checksum", QString(Checksum())}, {"archive", QString(fArchive.toBase64())}};
        });
    }

private:
    void Publish(const QJsonObject& extra = {})
    {
        TMembers members;
        for (int category = Cars; category <= Bikes; ++category)
            members[QString::number(category) + ".dat"] = PriceFile(fStock, category);
        // Extra members come last, so one that bears the name of a price file replaces it.
        for (const QString& name : extra.keys())
            members[name] = extra[name].toString().toUtf8();
        fArchive = Zip(members);
    }

    const QByteArray& Archive()
    {
        if (fArchive.isEmpty())
            Publish();
        return fArchive;
    }

    QByteArray Checksum() { return QCryptographicHash::hash(Archive(), QCryptographicHash::Md5).toHex(); }

    const TStock& fStock;
    QByteArray fArchive;
};

const bool Registered = TSite::Register<TDefinitionsHost>();

} // namespace
