#pragma once

#include "base/clock.h"

#include <QUdpSocket>

/// A phone with the dial app that answered a search.
struct TFoundPhone
{
    /// The app's name and the phone's: "VUR Dial - Anna".
    QString Text;
    QHostAddress Address;
    quint16 PairingPort = 0;

    QString PhoneName() const;
    /// The port on which that brand's app takes calls.
    QString DialPort() const;

    bool operator==(const TFoundPhone&) const = default;
};

/// Looks for phones in the local network, again and again. Lives on the UI thread.
class TPhoneSearch final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto Duration = 3s;
    static constexpr auto Interval = 20s;

    /// `target` is the address:port to ask; empty asks the whole network.
    TPhoneSearch(const QString& target, IClock& clock);

    /// Searches now, and after every `Interval`.
    void Start();

signals:
    void Started();
    /// In the order of their answers.
    void Ended(const QList<TFoundPhone>& phones);

private:
    void Search();
    void ReadAnswers();

    const QString fTarget;
    QUdpSocket fSocket;
    TTimer fScanTimer;
    TTimer fEndTimer;
    QList<TFoundPhone> fFound;
};
