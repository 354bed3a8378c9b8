#pragma once

#include "base/result.h"

#include <QList>

/// Which roads a call takes to the phone. Any other stored number acts as `dmRelayOnly`.
enum TDialMode : int { dmAutomatic, dmDirectOnly, dmRelayOnly };

/// One phone with the dial app, and how to reach it.
struct TVURRemoteDialProfile
{
    static constexpr int DefaultPort = 40400;

    bool IsDefault = false;
    QString PhoneName;
    QString Host;
    QString Port;
    /// What the app expects in every request.
    QString PairingCode;
    /// By which the relay knows the phone.
    QString ConnectionCode;
    TDialMode DialMode = dmAutomatic;

    bool operator==(const TVURRemoteDialProfile&) const = default;
};

/// The dealer's phones. A plain value.
struct TVURRemoteDialProfiles
{
    QList<TVURRemoteDialProfile> Items;

    // A default profile takes that rank from all others.
    void AddProfile(const TVURRemoteDialProfile& profile);
    void ReplaceProfile(qsizetype index, const TVURRemoteDialProfile& profile);

    /// The first default profile, or else the first of all; -1 when there is none.
    qsizetype GetDefaultIndex() const;

    /// A missing or damaged file gives no profiles.
    static TVURRemoteDialProfiles LoadFromFile(const QString& path);
    TStatus SaveToFile(const QString& path) const;

    bool operator==(const TVURRemoteDialProfiles&) const = default;
};
