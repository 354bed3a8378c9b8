#include "ipv6_probe.h"

#include "net/network_wait.h"

#include <QNetworkProxy>
#include <QTcpSocket>

namespace {

constexpr auto ProbeTimeout = 1500ms;
constexpr auto ResultLifetime = 10min;
constexpr int WebPort = 80;

bool ConnectsOverIPv6(const QString& host, const std::stop_token& stop)
{
    const QUrl address("//" + host);
    TNetworkWait wait(ProbeTimeout, stop);
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    QObject::connect(&socket, &QTcpSocket::connected, [&wait] { wait.Finish(); });
    QObject::connect(&socket, &QTcpSocket::errorOccurred, [&wait] { wait.Fail(THTTPFailure::Unreachable); });
    socket.connectToHost(address.host(), static_cast<quint16>(address.port(WebPort)), QIODevice::ReadWrite,
                         QAbstractSocket::IPv6Protocol);
    wait.Run();
    return socket.state() == QAbstractSocket::ConnectedState;
}

} // namespace

TIPv6Probe::TIPv6Probe(const IClock& clock, QString host) : fClock(clock), fHost(std::move(host)) {}

bool TIPv6Probe::HasIPv6(const std::stop_token& stop)
{
    std::unique_lock lock(fMutex);
    if (!fProbeEnded.wait(lock, stop, [this] { return !fIsProbing; }))
        return false;
    if (fLastCheck && fClock.Ticks() - *fLastCheck < ResultLifetime)
        return fHasIPv6;

    fIsProbing = true;
    lock.unlock();
    const bool connects = ConnectsOverIPv6(fHost, stop);
    lock.lock();
    fIsProbing = false;
    fProbeEnded.notify_all();

    // A probe that was stopped has found out nothing.
    if (!stop.stop_requested()) {
        fHasIPv6 = connects;
        fLastCheck = fClock.Ticks();
    }
    return connects;
}

THTTPOptions TIPv6Probe::Confirm(THTTPOptions options, const std::stop_token& stop)
{
    options.UseIPv6 = options.UseIPv6 && HasIPv6(stop);
    return options;
}
