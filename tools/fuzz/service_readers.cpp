#include "alerts/prices/price_archive.h"
#include "alerts/prices/top_offers.h"
#include "alerts/storage/thumbnail.h"
#include "base/compression.h"
#include "base/files.h"
#include "base/json.h"
#include "db/db_price_history.h"
#include "feed/offer_reader.h"
#include "net/server_handling.h"
#include "readers.h"
#include "settings/dial_profiles.h"
#include "settings/properties_handling.h"
#include "support/fake_clock.h"
#include "support/samples/samples.h"
#include "support/waiting.h"
#include "telephony/dial_app/dial_link.h"
#include "telephony/dial_app/phone_pairing.h"
#include "telephony/dial_app/phone_search.h"
#include "watchlist/finding.h"
#include "watchlist/parking_update_api.h"

#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

constexpr TGeoPosition Dealer{50.94, 6.96};

/// A phone in the local network that says `answer` to every connection and then hangs up.
class TTalkingPhone
{
public:
    TTalkingPhone()
    {
        if (!fServer.listen(QHostAddress::LocalHost))
            qFatal("%s", qPrintable(fServer.errorString()));
        QObject::connect(&fServer, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = fServer.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                socket->write(fAnswer);
                socket->disconnectFromHost();
            }
        });
    }

    void Say(const QByteArray& answer) { fAnswer = answer; }
    quint16 Port() const { return fServer.serverPort(); }

private:
    QTcpServer fServer;
    QByteArray fAnswer;
};

void ReadPriceFiles(const QString& folder)
{
    for (const TSearchEntryType type : VehicleCategories) {
        TDBPriceHistory prices(folder, type);
        const TDataEntry offer = SampleOffer(type);
        prices.GetOldPrice(ExtractVID(offer.Marketplace, offer.URL), offer.Marketplace);
    }
}

/// The stand-in's archive of price definitions.
QByteArray PublishedDefinitions(TSurroundings& around)
{
    return QByteArray::fromBase64(around.StandIn.Control("definitions")["archive"].toString().toLatin1());
}

} // namespace

/// The fields of the answer after the token, as the stand-in's account tells them, or else a raw answer.
TReader AccountAnswer(TSurroundings& around)
{
    // Each names the whole account, so that what one input changed does not refuse all that follow.
    const QByteArrayList samples = {
        R"({"name":"demo","password":"demo","sharedkey":"K3y","server":"localhost:8080","date":"2026-12-24 18:30:00",)"
        R"("email":"a@b.de"})",
        R"({"name":"demo","password":"demo","sharedkey":"","server":"","date":"2028-02-29 00:00:00","email":""})",
        QByteArray("Zm9vO2Jhcg==\r\n"),
    };
    auto settings = std::make_shared<TPropertiesHandling>(around.Folders);
    auto servers = std::make_shared<TServerDataHandling>(around.Folders);
    return {samples, [&around, settings, servers](const QByteArray& input) {
                if (const std::optional<QJsonObject> fields = ParseJsonObject(input)) {
                    try {
                        around.StandIn.Control("account", *fields);
                    } catch (const std::exception&) {
                        // It may refuse an order, but it has to live on.
                        around.StandIn.Control("account");
                        return;
                    }
                } else {
                    around.StandIn.Answer("cmd=CHECKAUTH", 200, input, 1);
                }
                TServerHandling account(*settings, *servers, around.Clock);
                bool answered = false;
                QObject::connect(&account, &TServerHandling::OnLogin, [&](TAccountResult) { answered = true; });
                account.Login(TStandIn::UserName, TStandIn::Password);
                if (!WaitUntil([&] { return answered; }))
                    qFatal("The login was not answered");
                account.Token().UserAgent();
            }};
}

/// The messages of a phone during its pairing, of its search and of a call, one a line.
TReader DialApp(TSurroundings&)
{
    const auto lines = [](const QByteArrayList& messages) { return messages.join('\n') + '\n'; };
    const QByteArrayList samples = {
        lines({R"({"type":"challenge","nonce":"f00dcafef00dcafef00dcafef00dcafe"})",
               R"({"type":"profile","text":"Device Connection Info","Host":"192.168.0.7","AppCode":"AB12CD34"})",
               R"({"type":"resource","description":"ConCode","text":"1234"})"}),
        lines({R"({"type":"profile","text":"Device Connection Info","Host":"::1","AppCode":"A","Port":40500})"
               "\r",
               "no"}),
        lines({R"({"type":"phone","text":"VUR Dial - Anna","port":"40401"})",
               R"({"type":"phone","text":"Brevanto Dial - Büro","port":40501})"}),
        lines({"11: invalid pairing code"}),
    };
    auto phone = std::make_shared<TTalkingPhone>();
    auto clock = std::make_shared<TFakeClock>();
    auto worker = std::make_shared<TVURBGWorker>(1);
    return {samples, [phone, clock, worker](const QByteArray& input) {
                phone->Say(input);
                bool ended = false;
                TPhonePairing pairing("secret", "dealer", *clock);
                QObject::connect(&pairing, &TPhonePairing::Failed, [&] { ended = true; });
                QObject::connect(&pairing, &TPhonePairing::GotConCode, [&](const QString&) { ended = true; });
                QObject::connect(&pairing, &TPhonePairing::Paired, [](const TVURRemoteDialProfile& profile) {
                    TVURRemoteDialProfiles().AddProfile(profile);
                });
                pairing.Pair({"VUR Dial - Anna", QHostAddress(QHostAddress::LocalHost), phone->Port()});
                if (!WaitUntil([&] { return ended; }))
                    qFatal("The pairing did not end");

                ended = false;
                const TVURRemoteDialProfile profile{
                    .Host = "127.0.0.1", .Port = QString::number(phone->Port()), .DialMode = dmDirectOnly};
                TVURRemoteDialHandling call({.Profile = profile, .JSONData = "{}"}, *clock, *worker);
                QObject::connect(&call, &TVURRemoteDialHandling::Finished, [&] { ended = true; });
                call.MakeCall();
                if (!WaitUntil([&] { return ended; }))
                    qFatal("The call did not end");

                QUdpSocket answerer;
                answerer.bind(QHostAddress::LocalHost);
                TPhoneSearch search("127.0.0.1:" + QString::number(answerer.localPort()), *clock);
                QObject::connect(&search, &TPhoneSearch::Ended, [](const QList<TFoundPhone>& phones) {
                    for (const TFoundPhone& found : phones)
                        TVURRemoteDialProfiles().AddProfile({.PhoneName = found.PhoneName(), .Port = found.DialPort()});
                });
                search.Start();
                if (!WaitUntil([&] { return answerer.hasPendingDatagrams(); }))
                    qFatal("The search asked nobody");
                const QNetworkDatagram question = answerer.receiveDatagram();
                for (const QByteArray& datagram : input.split('\n'))
                    answerer.writeDatagram(datagram, question.senderAddress(), question.senderPort());
                // Loopback delivers at once, so the end of the search reads them all.
                clock->Advance(TPhoneSearch::Duration);
            }};
}

/// The ZIP archive of the price definitions, and the price files that it brings.
TReader PriceArchive(TSurroundings& around)
{
    const QString folder = around.Folders.GetVURStatDir();
    return {{PublishedDefinitions(around)}, [folder](const QByteArray& input) {
                std::ignore = ExtractDefinitions(input, folder, {});
                ReadPriceFiles(folder);
            }};
}

/// One price file as it stands in the stat folder.
TReader PriceFile(TSurroundings& around)
{
    const QString folder = around.Folders.GetVURStatDir();
    std::ignore = ExtractDefinitions(PublishedDefinitions(around), folder, {});
    const QString path = folder + "/1.dat";
    return {{*ReadFile(path)}, [folder, path](const QByteArray& input) {
                QFile::remove(path);
                std::ignore = WriteFile(path, input);
                ReadPriceFiles(folder);
            }};
}

/// What the parking service says of parked cars, written into them.
TReader ParkingAnswer(TSurroundings& around)
{
    const QByteArray sample =
        R"({"results":[{"srcid":"1_1234567","isdeleted":false,"price":"19990"},)"
        R"({"srcid":"2_a_b","isdeleted":true,"price":9900},{"srcid":"12_765432-216","price":"0000"}]})";
    return {{sample}, [&around](const QByteArray& input) {
                TDataEntries offers;
                for (const TCheckResult& result : ParseCheckAnswer(input)) {
                    TDataEntry offer = SampleOffer();
                    ApplyFinding(offer, result.Finding, around.Clock.Now());
                    offers << offer;
                }
                around.Show(offers);
            }};
}

/// The TOP-offers service's cars, which are feed items with their rated price.
TReader TOPOffers(TSurroundings& around)
{
    QJsonArray items = around.StandIn.Deliver(sePKW, {QJsonObject(), QJsonObject()});
    for (QJsonValueRef item : items) {
        QJsonObject bargain = item.toObject();
        bargain.insert("avgp", "14200");
        item = bargain;
    }
    const QByteArray sample = QJsonDocument(QJsonObject{{"ts", 1798104612}, {"items", items}}).toJson();
    const auto reader = std::make_shared<TOfferReader>(TOfferReader::ForTopOffers(Dealer));
    return {{sample}, [&around, reader](const QByteArray& input) {
                TDataEntries offers;
                for (const QJsonValue item : ParseJsonObject(input).value_or(QJsonObject())["items"].toArray()) {
                    if (const TResult<TDataEntry> offer = reader->Read(item.toObject())) {
                        IsWantedTOPOffer(*offer, {});
                        offers << *offer;
                    }
                }
                around.Show(offers);
            }};
}

/// vurremotedial.dat.
TReader DialProfiles(TSurroundings& around)
{
    TVURRemoteDialProfiles profiles;
    profiles.AddProfile({.PhoneName = "Anna",
                         .Host = "192.168.0.7",
                         .Port = "40400",
                         .PairingCode = "1234",
                         .ConnectionCode = "DEMO2345"});
    profiles.AddProfile({.IsDefault = true, .PhoneName = "Büro", .Host = "fe80::1", .DialMode = dmRelayOnly});
    const QString path = around.FileWith({});
    std::ignore = profiles.SaveToFile(path);
    return {{*ReadFile(path)}, [&around](const QByteArray& input) {
                const QString path = around.FileWith(input);
                const TVURRemoteDialProfiles loaded = TVURRemoteDialProfiles::LoadFromFile(path);
                loaded.GetDefaultIndex();
                // What was read has to survive being written again.
                if (loaded.SaveToFile(path) && TVURRemoteDialProfiles::LoadFromFile(path) != loaded)
                    qFatal("The dial profiles changed when they were written again");
            }};
}

/// The pictures of offers, as their sites send them. The list shows their thumbnails.
TReader Picture(TSurroundings& around)
{
    TReader reader;
    for (const QJsonValue item : around.StandIn.Deliver(sePKW, {QJsonObject(), QJsonObject()})) {
        if (const THTTPAnswer answer =
                TVURHTTP(around.StandIn.Options()).HTTPMethod({.URL = item["picurl"].toString()}, {});
            answer.IsOK())
            reader.Samples << answer.Body;
    }
    reader.Read = [&around](const QByteArray& input) {
        TDataEntry offer = SampleOffer();
        offer.Picture = MakeThumbnail(input);
        around.Show({offer});
    };
    return reader;
}

/// What any service answers: its status, its headers and its body, which may be packed. Redirects are followed.
TReader HTTPAnswer(TSurroundings& around)
{
    const auto sample = [](int status, const QJsonObject& headers, const QByteArray& body) {
        return QJsonDocument(QJsonObject{{"status", status}, {"headers", headers}, {"body", QString(body.toBase64())}})
            .toJson(QJsonDocument::Compact);
    };
    const QByteArrayList samples = {
        sample(200, {{"Content-Encoding", "deflate"}}, Deflate(R"({"items":[1,2,3]})", 9)),
        sample(302, {{"Location", "/fuzz?again=1"}, {"Set-Cookie", "a=b; Path=/; Max-Age=99999"}}, "moved"),
        sample(200, {{"Content-Type", "text/html; charset=iso-8859-1"}, {"Content-Length", "5"}}, "\xe4\xf6\xfc\r\n"),
    };
    return {samples, [&around](const QByteArray& input) {
                QJsonObject order = ParseJsonObject(input).value_or(QJsonObject());
                order["action"] = "answer";
                order["match"] = "/fuzz";
                order["times"] = 2;
                try {
                    around.StandIn.Control("script", order);
                } catch (const std::exception&) {
                    // It may refuse an order, but it has to live on.
                    around.StandIn.Control("resume");
                    return;
                }
                for (const QByteArray method : {"GET", "POST"}) {
                    TVURHTTP(around.StandIn.Options())
                        .HTTPMethod({.URL = around.StandIn.Http("/fuzz"),
                                     .Method = method,
                                     .MimeType = "application/json",
                                     .Body = "{}",
                                     .DoRedirect = true,
                                     .MaxRedirects = 2,
                                     .Timeout = 300ms,
                                     .MaxAnswerSize = 64 * 1024},
                                    {});
                }
                around.StandIn.Control("resume");
            }};
}
