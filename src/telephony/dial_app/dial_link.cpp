/*
 * Drives one call as a chain of callbacks on the UI thread. MakeCall picks the first road; a
 * failed direct attempt passes through DirectFailed, which either asks the relay for another
 * address and tries again or falls back to the next road. Each road ends in Finish. The socket and
 * its two timers belong to the current direct attempt, and EndDirect silences all three before the
 * next step.
 */
#include "dial_link.h"

#include "base/json.h"
#include "base/text.h"
#include "telephony/log.h"

namespace {

constexpr qint64 MaxAnswerLength = 786'500;
constexpr auto RelayTimeout = 10s;
/// A relay that names ever new addresses must not keep the call from its other road.
constexpr int MaxHosts = 5;

quint16 PortOf(const TVURRemoteDialProfile& profile)
{
    // toUShort gives 0 for text that is empty, no number or too large, so "70000" leads to the
    // default port just as "" does.
    const quint16 port = profile.Port.toUShort();
    return port != 0 ? port : TVURRemoteDialProfile::DefaultPort;
}

/// The body of any answer is the phone's address, a host name as well as an IP address; "{" marks an error object.
QString AddressIn(const THTTPAnswer& answer)
{
    const QString text = QString::fromLatin1(answer.Body).trimmed();
    return answer.Arrived() && !text.contains(u'{') ? text : QString();
}

} // namespace

TVURRemoteDialHandling::TVURRemoteDialHandling(TDialRequest request, IClock& clock, TVURBGWorker& worker,
                                               QObject* parent)
    : QObject(parent),
      fRequest(std::move(request)),
      fWorker(worker),
      fPhone(MaxAnswerLength),
      fConnectTimer(clock, [this] { DirectFailed(); }),
      // Not every version of the app answers, so silence counts as delivered.
      fAnswerTimer(clock, [this] { Finish(TDialOutcome::Delivered); })
{
    // Once connected, the limit for connecting gives way to the one for an answer. Were the first
    // timer left running, it would report a failure in the middle of the exchange.
    connect(&fPhone, &TLineSocket::Connected, this, [this] {
        fConnectTimer.Stop();
        fAnswerTimer.StartOnce(AnswerTimeout);
        // The app expects no line end.
        fPhone.Write(fRequest.JSONData);
    });
    // The first line decides the outcome. Finish closes the socket, so the phone hanging up
    // afterwards is not taken for a failure.
    connect(&fPhone, &TLineSocket::LineRead, this, [this](const QByteArray& line) {
        Finish(line.contains("11:") ? TDialOutcome::InvalidPairingCode : TDialOutcome::Delivered);
    });
    connect(&fPhone, &TLineSocket::Failed, this, &TVURRemoteDialHandling::DirectFailed);
}

void TVURRemoteDialHandling::MakeCall()
{
    if (fRequest.Profile.DialMode == dmAutomatic || fRequest.Profile.DialMode == dmDirectOnly)
        SendDirect(fRequest.Profile.Host);
    else
        SendViaRelay();
}

void TVURRemoteDialHandling::SendDirect(const QString& host)
{
    qCDebug(LogTelephony).noquote() << "Connect and Send (" + host + ").";
    // Noted before the attempt, so that the relay naming this same address again ends the search.
    fTriedHosts << host;
    // Started before Open, so that a failure reported during Open finds the timer running and
    // stops it.
    fConnectTimer.StartOnce(ConnectTimeout);
    fPhone.Open(host, PortOf(fRequest.Profile));
}

void TVURRemoteDialHandling::DirectFailed()
{
    // Either the timer or the socket can lead here. Ending both first keeps one attempt from
    // failing twice.
    EndDirect();
    qCDebug(LogTelephony) << (fRequest.ReSyncIP ? "Failed. ReSync IP." : "Failed. ReSync disabled.");
    // The profile's own host counts as well: with a limit of 5, at most four addresses from the
    // relay are tried.
    if (fRequest.ReSyncIP && fTriedHosts.size() < MaxHosts)
        ResyncIP();
    else
        FallBack();
}

void TVURRemoteDialHandling::ResyncIP()
{
    AskRelay({.URL = "/getip/" + URLEncode(fRequest.Profile.ConnectionCode)}, [this](const THTTPAnswer& answer) {
        const QString host = AddressIn(answer);
        // Empty also covers a relay that did not answer or sent an error object.
        if (host.isEmpty() || fTriedHosts.contains(host)) {
            qCDebug(LogTelephony).noquote() << "No new IP (" + host + ").";
            FallBack();
            return;
        }
        qCDebug(LogTelephony).noquote() << "Got new IP (" + host + ").";
        // Raised before the address is tried, so a listener must not take it as proof that the
        // phone answers there.
        emit GotNewIP(host);
        SendDirect(host);
    });
}

void TVURRemoteDialHandling::FallBack()
{
    // Only the direct modes come here. dmDirectOnly has no road left, so its call ends.
    if (fRequest.Profile.DialMode == dmAutomatic)
        SendViaRelay();
    else
        Finish(TDialOutcome::CouldNotConnect);
}

void TVURRemoteDialHandling::SendViaRelay()
{
    const QByteArray envelope =
        TJsonWriter().Add("code", fRequest.Profile.ConnectionCode).AddJson("data", fRequest.JSONData).ToBytes();
    AskRelay({.URL = "/send", .Method = "POST", .MimeType = "application/json; charset=utf-8", .Body = envelope},
             [this](const THTTPAnswer& answer) {
                 // Any 2xx status counts: 204 / 100 is 2, while 404 / 100 is 4.
                 Finish(answer.Status / 100 == 2 ? TDialOutcome::Delivered : TDialOutcome::CouldNotConnect);
             });
}

/// The request's address is a path on the relay.
void TVURRemoteDialHandling::AskRelay(THTTPRequest request, std::function<void(const THTTPAnswer&)> onAnswer)
{
    request.URL.prepend(fRequest.Relay);
    request.UserAgent = "VUR Rido";
    request.Timeout = RelayTimeout;
    // Holds copies of the request and the options and no pointer to this object, so the worker
    // touches nothing that lives on the UI thread.
    const auto ask = [request, options = fRequest.Options](const std::stop_token& stop) {
        return TVURHTTP(options).HTTPMethod(request, stop);
    };
    fWorker.Run(this, ask, std::move(onAnswer));
}

void TVURRemoteDialHandling::EndDirect()
{
    fConnectTimer.Stop();
    fAnswerTimer.Stop();
    fPhone.Close();
}

void TVURRemoteDialHandling::Finish(TDialOutcome outcome)
{
    // Also stops the answer timer, which would otherwise report a second outcome. After a relay
    // call there is nothing to end, and this does no harm.
    EndDirect();
    qCDebug(LogTelephony) << "After process.";
    emit Finished(outcome);
}
