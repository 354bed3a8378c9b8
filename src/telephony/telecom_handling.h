#pragma once

#include "model/data_entry.h"
#include "telephony/dial_app/dial_link.h"
#include "telephony/telephony_parts.h"

enum class TCallChannel { DialApp, Phoner, Skype, Tapi, CallTo, XLite, Individual };

/// The first channel that the settings switch on.
TCallChannel ChooseChannel(const TProperties& settings);
/// Switches that channel on, and all others off.
void SetChannel(TProperties& settings, TCallChannel chosen);

/// What the caller hears of one call. Either may be empty.
struct TCallEvents
{
    /// The dialler, the phone or the relay has taken the number. Whether anybody answers, nobody tells us.
    std::function<void()> OnHandedOver;
    /// Comes once for every call, when it is under way or has failed and asks nothing more of the dealer.
    std::function<void()> OnStarted;
};

/// Dials sellers through the channel of the settings, and tells the dealer when that fails. It never waits, so
/// several calls may be under way; they end with it. Lives on the UI thread.
class TTelecomHandling final : public QObject
{
    Q_OBJECT

public:
    static constexpr auto ProfileChoiceTime = 10s;

    /// `window` names the parent of the warnings at the time they are due.
    TTelecomHandling(const TTelephonyParts& parts, std::function<QWidget*()> window);

    /// `profileSelected` is the index of a dial-app profile; -1 leaves the choice to the settings.
    void MakeCall(const QString& number, const TDataEntry& offer, TCallEvents events = {},
                  qsizetype profileSelected = -1);

    bool IsPhonerRunning() const { return IsRunning({"phoner.exe", "phoner"}); }
    bool IsSkypeRunning() const { return IsRunning({"skype.exe", "skype", "skypeforlinux"}); }

    /// Leaves every call as it is: no channel here can end a call once it has handed the number over, as the dialler,
    /// the telephone line and the phone keep it up until the dealer hangs up.
    void DisconnectCall() {}

signals:
    /// The status of a call through the telephone line or a "callto:" link.
    void ComCallback(const QString& status);

private:
    bool Launch(TCallChannel channel, const QString& number);
    bool OpenLink(const char* scheme, const QString& number, const char* suffix = "");
    bool StartCallProgram(const QString& program, const QString& number);
    bool IsRunning(const QStringList& programs) const;
    bool Expect(bool holds, Msg warning = Msg::CallNotHandedOver);
    bool Report(bool isHandedOver, const QString& status);

    void ChooseProfile(const TVURRemoteDialProfiles& profiles, std::function<void(qsizetype)> onChosen);
    void SendToPhone(const QString& number, const TDataEntry& offer, const TVURRemoteDialProfile& profile,
                     const std::function<void()>& onHandedOver);
    void StoreNewHost(const TVURRemoteDialProfile& profile, const QString& host);

    const TProperties& Settings() const { return fParts.Settings.GetProperties(); }

    const TTelephonyParts fParts;
    const std::function<QWidget*()> fWindow;
    TVURBGWorker fRelayWorker{2};
};
