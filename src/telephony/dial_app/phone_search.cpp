/*
 * Finds phones by sending a UDP question and gathering the answers until a timer ends the round.
 * Start binds the socket and begins the first round; the scan timer begins later ones. Each round
 * empties fFound, ReadAnswers fills it, and Ended hands it over.
 */
#include "phone_search.h"

#include "base/json.h"
#include "base/text.h"

#include <QNetworkDatagram>
#include <QNetworkProxy>

namespace {

constexpr auto WholeNetwork = "255.255.255.255:40390";

// An app is recognised by its Name within the text of an answer; Port is where it takes calls.
struct TDialApp
{
    QString Name;
    const char* Port;
};

const TDialApp DialApps[] = {{"VUR Dial", "40400"}, {"Brevanto Dial", "40500"}};

} // namespace

QString TFoundPhone::PhoneName() const
{
    // A text made of an app's name, " - " and "Desk" gives "Desk"; without such a part it stays
    // whole.
    QString name = Text;
    for (const TDialApp& app : DialApps)
        name = ReplaceFirst(name, app.Name + " - ", {});
    return name;
}

QString TFoundPhone::DialPort() const
{
    for (const TDialApp& app : DialApps) {
        if (Text.contains(app.Name))
            return app.Port;
    }
    // Empty means that no known app is named, and ReadAnswers drops such an answer.
    return {};
}

TPhoneSearch::TPhoneSearch(const QString& target, IClock& clock)
    : fTarget(target.isEmpty() ? WholeNetwork : target),
      fScanTimer(clock, [this] { Search(); }),
      fEndTimer(clock, [this] {
          // Takes in what has arrived but is not yet read, before the list goes out.
          ReadAnswers();
          emit Ended(fFound);
      })
{
    fSocket.setProxy(QNetworkProxy::NoProxy);
    connect(&fSocket, &QUdpSocket::readyRead, this, &TPhoneSearch::ReadAnswers);
}

void TPhoneSearch::Start()
{
    // Without a port given, the system picks a free one, and the phones answer to it.
    fSocket.bind(QHostAddress::AnyIPv4);
    fScanTimer.Start(Interval);
    Search();
}

void TPhoneSearch::Search()
{
    fFound.clear();
    // The target must be a numeric IPv4 address and a port, parted by a colon: QHostAddress looks
    // up no names, and a missing port would become 0.
    fSocket.writeDatagram(TJsonWriter().Add("type", "discover").ToBytes(), QHostAddress(fTarget.section(u':', 0, 0)),
                          fTarget.section(u':', 1).toUShort());
    fEndTimer.StartOnce(Duration);
    emit Started();
}

void TPhoneSearch::ReadAnswers()
{
    while (fSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = fSocket.receiveDatagram();
        // Anything but a JSON object becomes an empty one, which fails the type check below.
        const QJsonObject answer = ParseJsonObject(datagram.data()).value_or(QJsonObject());
        const TFoundPhone phone{answer["text"].toString(), datagram.senderAddress(),
                                JsonText(answer["port"]).toUShort()};
        // A phone that answers twice in a round is listed once.
        if (answer["type"] == "phone" && !phone.DialPort().isEmpty() && !fFound.contains(phone))
            fFound << phone;
    }
}
