/*
 * Plays a phone that dials on request, along with the relay that can reach it. A program finds the
 * phone by a UDP search, whose answer names the pairing port. There both sides prove that they
 * know the password, and the program learns the dial port and the codes. It can then send calls
 * straight to the dial port or through the relay; both ways end in Dial, which records them.
 * Control orders set how the phone behaves and read what it recorded.
 */
#include "site.h"

#include <QMessageAuthenticationCode>
#include <QNetworkDatagram>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

namespace {

const QString PairingCode = "1234";
const QString ConnectionCode = "DEMO2345";
const QString OwnAddress = "127.0.0.1";
const QString Name = "VUR Dial - Stand-in";

// Compact JSON has no line breaks within it, so the one at the end marks where a message stops.
QByteArray Line(const QJsonObject& message)
{
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n';
}

/// A phone with the dial app, and the relay that knows it.
class TPhone
{
public:
    explicit TPhone(TSite& site) : fSite(site), fRandom(site.Random("phone"))
    {
        // The system picks both ports here, so this has to come before they are read, as the
        // control order below does with the dial port.
        Listen(fDialPort, [this](QTcpSocket* socket) { ServeCall(socket); });
        Listen(fPairingPort, [this](QTcpSocket* socket) { ServePairing(socket); });
        // The setting has the form "host:port"; only the part after the colon counts, since the
        // socket is bound to this machine.
        fDiscovery.bind(QHostAddress::LocalHost, site.Setting("dialdiscovery").section(':', 1).toUShort());
        QObject::connect(&fDiscovery, &QUdpSocket::readyRead, [this] { AnswerSearches(); });

        const QString relay = site.PathOf("dialrelay");
        site.Post(relay + "/send", [this](const TRequest& request) { return Push(request); });
        site.Get(relay + "/getip/(.*)", [](const TRequest& request) {
            return request.Captures.first() == ConnectionCode ? TAnswer{.Body = OwnAddress.toLatin1()}
                                                              : JsonAnswer(QJsonObject{{"error", "unknown code"}});
        });
        site.Get(site.PathOf("website") + "/vur-dial", [](const TRequest&) {
            return TAnswer{.Body = "A real web site describes the dial app on this page."};
        });
        site.Control("phone", [this, port = fDialPort.serverPort()](const QJsonObject& order) {
            // A member missing from the order leaves its setting as it was, so an empty order only
            // reads the state.
            fManner = order["manner"].toString(fManner);
            fIsPortless = order["portless"].toBool(fIsPortless);
            return QJsonObject{{"port", port}, {"calls", fCalls}, {"askedby", fAskedBy}};
        });
    }

private:
    static void Listen(QTcpServer& server, const std::function<void(QTcpSocket*)>& serve)
    {
        if (!server.listen(QHostAddress::LocalHost))
            throw std::runtime_error("The phone could open no port.");
        QObject::connect(&server, &QTcpServer::newConnection, [&server, serve] {
            // Takes every waiting connection, and each socket deletes itself once it is
            // disconnected.
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                serve(socket);
            }
        });
    }

    /// False for a wrong pairing code.
    bool Dial(QJsonObject request, const char* road)
    {
        if (request["pairingcode"] != PairingCode)
            return false;
        // The request is a copy, so the road is noted only in the record of calls.
        request["road"] = road;
        fCalls << request;
        return true;
    }

    void ServeCall(QTcpSocket* socket)
    {
        // Peeking leaves the bytes in the buffer. If only half of the object has come, parsing
        // fails and the next readyRead tries again with everything so far; readAll removes the
        // bytes once the object is whole.
        QObject::connect(socket, &QTcpSocket::readyRead, [this, socket] {
            // A request has no line end: it is complete when it is a JSON object.
            const QJsonDocument request = QJsonDocument::fromJson(socket->peek(socket->bytesAvailable()));
            if (!request.isObject())
                return;
            socket->readAll();
            // The manner and the calls are shared with the control order, hence the lock. It is
            // taken only when a request is complete.
            const std::unique_lock lock = fSite.Lock();
            if (fManner == "refusing") {
                socket->close();
                return;
            }
            const bool dials = Dial(request.object(), "direct");
            // A silent phone still records the call; it just does not answer.
            if (fManner != "silent")
                socket->write(dials ? "10:Dialling\r\n" : "11:Wrong pairing code\r\n");
        });
    }

    TAnswer Push(const TRequest& request)
    {
        const QJsonObject envelope = request.Json();
        if (!request.IsSecure || request.Headers["user-agent"] != "VUR Rido" || !envelope.value("data").isObject())
            return {400, "Bad request"};
        if (envelope["code"] != ConnectionCode)
            return {404, "unknown code"};
        // The relay's answer does not depend on the pairing code: a call with a wrong one is
        // merely absent from the record.
        Dial(envelope["data"].toObject(), "relay");
        return {};
    }

    void AnswerSearches()
    {
        // One signal may stand for several datagrams, so all that wait are read. Anything but a
        // "discover" message is passed over.
        while (fDiscovery.hasPendingDatagrams()) {
            const QNetworkDatagram search = fDiscovery.receiveDatagram();
            if (QJsonDocument::fromJson(search.data())["type"] == "discover") {
                fDiscovery.writeDatagram(
                    search.makeReply(Line({{"type", "phone"}, {"text", Name}, {"port", fPairingPort.serverPort()}})));
            }
        }
    }

    /// What a side proves that it knows the password with: the HMAC of its name, both nonces and what it vouches for,
    /// one a line.
    QString Proof(const QStringList& lines) const
    {
        // The line breaks keep the parts apart: "ab" and "c" give another proof than "a" and "bc".
        // Both sides must use the same parts in the same order.
        return QMessageAuthenticationCode::hash(lines.join(u'\n').toUtf8(),
                                                fSite.Setting("dialpairingpassword").toUtf8(),
                                                QCryptographicHash::Sha256)
            .toHex();
    }

    // The phone speaks first with its nonce. The program's first line must carry its own nonce and
    // a proof; the profile answers it, and each later line is taken as a question for GiveCode.
    void ServePairing(QTcpSocket* socket)
    {
        // Each number is padded to 16 hex digits, so the nonce always has 32 characters; the
        // length check below relies on that.
        const QString nonce = QString("%1%2")
                                  .arg(fRandom.generate64(), 16, 16, QChar(u'0'))
                                  .arg(fRandom.generate64(), 16, 16, QChar(u'0'));
        socket->write(Line({{"type", "challenge"}, {"nonce", nonce}}));
        // `theirs` belongs to this connection and lasts between signals. While it is empty, the
        // program has not proved itself yet.
        QObject::connect(socket, &QTcpSocket::readyRead, [=, this, theirs = QString()]() mutable {
            const std::unique_lock lock = fSite.Lock();
            // Several lines may arrive at once, and an unfinished one stays in the buffer until
            // its end comes.
            while (socket->canReadLine()) {
                const QJsonObject message = QJsonDocument::fromJson(socket->readLine()).object();
                if (!theirs.isEmpty()) {
                    GiveCode(*socket, message, {"phone", nonce, theirs});
                    continue;
                }
                theirs = message["nonce"].toString();
                // The program's nonce must have at least 32 characters and differ from the
                // phone's. The length check also rules out an empty one, which would leave the
                // connection looking unproved. The words "program" and "phone" keep the two sides'
                // proofs apart.
                if (message["proof"] != Proof({"program", nonce, theirs}) || theirs.size() < nonce.size() ||
                    theirs == nonce || fManner == "refusing") {
                    socket->close();
                    return;
                }
                // Without its port, the profile leaves the brand's to the program.
                const QString port = fIsPortless ? QString() : QString::number(fDialPort.serverPort());
                // The proof covers the port as text, and without a port an empty line takes its
                // place, so it has eight lines either way.
                QJsonObject profile = {
                    {"type", "profile"},
                    {"text", "Device Connection Info"},
                    {"proof", Proof({"phone", nonce, theirs, "profile", Name, OwnAddress, port, ConnectionCode})},
                    {"Host", OwnAddress},
                    {"AppCode", ConnectionCode}};
                if (!fIsPortless)
                    profile["Port"] = fDialPort.serverPort();
                socket->write(Line(profile));
            }
        });
    }

    void GiveCode(QTcpSocket& socket, const QJsonObject& question, const QStringList& pairing)
    {
        if (question["text"] != "GetConCode")
            return;
        // What remains of the description is taken as the asker: "getconcodeOffice" gives
        // "Office". It is noted even if the phone then stays silent.
        fAskedBy = question["description"].toString().remove("getconcode");
        // A declining phone sends "no" in place of the code, with a proof that is valid for that
        // word.
        const QString code = fManner == "declining" ? "no" : PairingCode;
        if (fManner != "silent")
            socket.write(Line({{"type", "resource"},
                               {"description", "ConCode"},
                               {"text", code},
                               {"proof", Proof(pairing + QStringList{"ConCode", code})}}));
    }

    TSite& fSite;
    QRandomGenerator fRandom;
    QTcpServer fDialPort;
    QTcpServer fPairingPort;
    QUdpSocket fDiscovery;
    // "refusing" closes direct calls and pairings, "silent" leaves calls and questions for the
    // code unanswered, and "declining" withholds the code. Any other word acts like "willing".
    // Calls through the relay do not depend on it.
    QString fManner = "willing";
    bool fIsPortless = false;
    QString fAskedBy;
    QJsonArray fCalls;
};

const bool Registered = TSite::Register<TPhone>();

} // namespace
