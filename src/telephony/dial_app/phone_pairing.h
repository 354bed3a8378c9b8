#pragma once

#include "settings/dial_profiles.h"
#include "telephony/dial_app/line_socket.h"
#include "telephony/dial_app/phone_search.h"
#include "ui/messages.h"

class TJsonWriter;

/// Asks a found phone for all that a profile needs; docs/services.md has the exchange. Lives on the UI thread.
class TPhonePairing final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto Timeout = 5s;

    /// `password` is the one that the app expects; the phone shows `userName` with its question.
    TPhonePairing(QString password, QString userName, IClock& clock);

    /// Ends the pairing that there was. Answered by `Failed`, or by `Paired` and later `GotConCode`.
    void Pair(const TFoundPhone& phone);
    void Unpair();

signals:
    void Failed(Msg reason);
    /// The profile lacks only its pairing code, which the phone's owner is now asked to give away.
    void Paired(const TVURRemoteDialProfile& profile);
    /// "no" when they declined, or the phone hung up.
    void GotConCode(const QString& code);

private:
    void Receive(const QByteArray& line);
    /// `profile` is what the phone has vouched for: "profile", the name of its search answer, Host, Port (empty for its
    /// brand's) and AppCode.
    void TakeProfile(const QStringList& profile);
    void Send(const TJsonWriter& message);
    /// What `side` proves with for this pairing's two nonces and what it vouches for; docs/services.md has it.
    QString Proof(const char* side, const QStringList& vouched) const;
    /// Whether the phone has proved that it knows the password, and vouched for what the program takes from it.
    bool IsProof(const QByteArray& claimed, const QStringList& vouched) const;
    void Fail(Msg reason = Msg::PairingFailed);

    const QString fPassword;
    const QString fUserName;
    TLineSocket fSocket;
    /// Runs until the phone has told its profile.
    TTimer fTimer;
    TFoundPhone fPhone;
    /// The nonce that the phone has challenged us with.
    QString fPhoneNonce;
    /// What the phone has to prove that it knows the password with; empty until the phone has asked us.
    QString fNonce;
    bool fIsPaired = false;
};
