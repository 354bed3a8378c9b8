#pragma once

#include "base/bg_worker.h"
#include "base/clock.h"
#include "net/http.h"
#include "telephony/dial_app/line_socket.h"

/// What one call to the dial app needs, copied when the call begins.
struct TDialRequest
{
    TVURRemoteDialProfile Profile;
    /// The offer and the number, as the app reads them.
    QByteArray JSONData;
    /// Whether to ask the relay for the phone's address when it is not at the known one.
    bool ReSyncIP = false;
    /// The relay's base address.
    QString Relay;
    THTTPOptions Options;
};

enum class TDialOutcome { Delivered, InvalidPairingCode, CouldNotConnect };

/// Carries one request to the dial app: straight to the phone, to each new address that the relay knows, and at last
/// through the relay, as far as the profile's mode allows. It never waits. Lives on the UI thread.
class TVURRemoteDialHandling final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto ConnectTimeout = 1200ms;
    static constexpr auto AnswerTimeout = 2500ms;

    TVURRemoteDialHandling(TDialRequest request, IClock& clock, TVURBGWorker& worker, QObject* parent = nullptr);

    /// Answered by one `Finished`.
    void MakeCall();

signals:
    void GotNewIP(const QString& host);
    void Finished(TDialOutcome outcome);

private:
    void SendDirect(const QString& host);
    void DirectFailed();
    void ResyncIP();
    void FallBack();
    void SendViaRelay();
    void AskRelay(THTTPRequest request, std::function<void(const THTTPAnswer&)> onAnswer);
    void EndDirect();
    void Finish(TDialOutcome outcome);

    const TDialRequest fRequest;
    TVURBGWorker& fWorker;
    TLineSocket fPhone;
    TTimer fConnectTimer;
    TTimer fAnswerTimer;
    QStringList fTriedHosts;
};
