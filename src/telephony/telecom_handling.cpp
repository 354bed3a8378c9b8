#include "telecom_handling.h"

#include "model/offer_json.h"
#include "telephony/number_forms.h"
#include "ui/gui_utils.h"

#include <QMenu>
#include <QUrl>

namespace {

constexpr std::pair<bool TProperties::*, TCallChannel> ChannelPrecedence[] = {
    {&TProperties::UseVURRemoteDial, TCallChannel::DialApp}, {&TProperties::UsePhoner, TCallChannel::Phoner},
    {&TProperties::UseSkype, TCallChannel::Skype},           {&TProperties::UseDefaultCallApp, TCallChannel::Tapi},
    {&TProperties::UseCallTo, TCallChannel::CallTo},         {&TProperties::XLite, TCallChannel::XLite},
};

constexpr int ShortestNumber = 5;

/// Numbers come from outside, and must not add anything of their own to a link.
QString Escaped(const QString& number)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(number, "+"));
}

void Notify(const std::function<void()>& event)
{
    if (event)
        event();
}

} // namespace

TCallChannel ChooseChannel(const TProperties& settings)
{
    for (const auto& [isOn, channel] : ChannelPrecedence) {
        if (settings.*isOn)
            return channel;
    }
    return TCallChannel::Individual;
}

void SetChannel(TProperties& settings, TCallChannel chosen)
{
    for (const auto& [isOn, channel] : ChannelPrecedence)
        settings.*isOn = channel == chosen;
    settings.UseIndividual = chosen == TCallChannel::Individual;
}

TTelecomHandling::TTelecomHandling(const TTelephonyParts& parts, std::function<QWidget*()> window)
    : fParts(parts), fWindow(std::move(window))
{
}

void TTelecomHandling::MakeCall(const QString& number, const TDataEntry& offer, TCallEvents events,
                                qsizetype profileSelected)
{
    const TCallChannel channel = ChooseChannel(Settings());
    if (channel != TCallChannel::DialApp) {
        if (Launch(channel, number))
            Notify(events.OnHandedOver);
        Notify(events.OnStarted);
        return;
    }

    const TVURRemoteDialProfiles profiles = Settings().VURRemoteDialProfiles;
    const auto send = [=, this, events = std::move(events)](qsizetype index) {
        if (index >= 0 && index < profiles.Items.size())
            SendToPhone(number, offer, profiles.Items[index], events.OnHandedOver);
        Notify(events.OnStarted);
    };
    if (profileSelected != -1)
        send(profileSelected);
    else if (Settings().ShowProfileSelection && !profiles.Items.isEmpty())
        ChooseProfile(profiles, send);
    else
        send(profiles.GetDefaultIndex());
}

/// Hands the number to a program on this computer.
bool TTelecomHandling::Launch(TCallChannel channel, const QString& number)
{
    IDesktop& desktop = fParts.Platform.Desktop();
    const TProperties& settings = Settings();
    // It begins with "00", so no program takes it for an option.
    const QString international = GetDialNumberIntl(number);

    switch (channel) {
    case TCallChannel::Phoner:
        return Expect(IsPhonerRunning(), Msg::PhonerNotRunning) && international.size() >= ShortestNumber &&
               OpenLink("phoner:", international);
    case TCallChannel::Skype:
        return Expect(IsSkypeRunning(), Msg::SkypeNotRunning) && OpenLink("skype:", GetSkypeNumber(number), "?call");
    case TCallChannel::Tapi:
        return Report(Expect(desktop.RequestCall(GetTapiNumber(number, settings.UseDUN ? settings.DUN : QString()))),
                      "connected.");
    case TCallChannel::CallTo:
        return Report(OpenLink("callto:", GetCallToNumber(number, settings.UseLandcode)), "connected");
    case TCallChannel::XLite:
        return Expect(bool(desktop.StartProgram("x-lite", {"-action=call?to=" + Escaped(international)})),
                      Msg::XLiteNotFound);
    default:
        return StartCallProgram(settings.IndividualCallAppPath, international);
    }
}

/// Starts the dealer's own telephone program, and says which did not start and why.
bool TTelecomHandling::StartCallProgram(const QString& program, const QString& number)
{
    if (program.isEmpty())
        return Expect(false);
    const TStatus started = fParts.Platform.Desktop().StartProgram(program, {number});
    if (!started) {
        TGUIUtils::ShowWarning(fWindow(),
                               fParts.Translation.GetMSG(Msg::CallProgramNotStarted,
                                                         {program, fParts.Translation.GetFailure(started.Error())}));
    }
    return bool(started);
}

bool TTelecomHandling::OpenLink(const char* scheme, const QString& number, const char* suffix)
{
    return Expect(fParts.Platform.Desktop().OpenLink(scheme + Escaped(number) + suffix) == TStart::Started);
}

bool TTelecomHandling::IsRunning(const QStringList& programs) const
{
    return std::ranges::any_of(fParts.Platform.Processes().OtherProcesses(), [&](const TProcessInfo& process) {
        return programs.contains(process.FileName, Qt::CaseInsensitive);
    });
}

/// Warns the dealer unless the condition holds, and passes it on.
bool TTelecomHandling::Expect(bool holds, Msg warning)
{
    if (!holds)
        TGUIUtils::ShowWarning(fWindow(), fParts.Translation.GetMSG(warning));
    return holds;
}

bool TTelecomHandling::Report(bool isHandedOver, const QString& status)
{
    if (isHandedOver)
        emit ComCallback(status);
    return isHandedOver;
}

/// Without a choice, whether the menu is still open or not, the default profile is taken when the time is up.
void TTelecomHandling::ChooseProfile(const TVURRemoteDialProfiles& profiles, std::function<void(qsizetype)> onChosen)
{
    auto* menu = new QMenu(fWindow());
    auto* choice = new QObject(this);
    connect(choice, &QObject::destroyed, menu, &QObject::deleteLater);

    const auto choose = [choice, menu = QPointer(menu), onChosen = std::move(onChosen)](qsizetype index) {
        // Copied, because this function goes with `choice`.
        const auto answer = onChosen;
        if (menu)
            menu->close();
        delete choice;
        answer(index);
    };
    for (qsizetype index = 0; const TVURRemoteDialProfile& profile : profiles.Items)
        menu->addAction(QString(profile.PhoneName).replace("&", "&&"), choice, std::bind_front(choose, index++));
    fParts.Clock.After(ProfileChoiceTime, choice, std::bind_front(choose, profiles.GetDefaultIndex()));
    menu->popup(QCursor::pos());
}

void TTelecomHandling::SendToPhone(const QString& number, const TDataEntry& offer, const TVURRemoteDialProfile& profile,
                                   const std::function<void()>& onHandedOver)
{
    const QString phone = GetDialNumber(number, Settings().UseLandcode);
    if (phone.size() < ShortestNumber || phone.contains(u"tel", Qt::CaseInsensitive))
        return;

    const TServerData& server = fParts.ServerData.GetServerData();
    const TDialRequest request{.Profile = profile,
                               .JSONData =
                                   AsVURRemoteObject(offer, phone).Add("pairingcode", profile.PairingCode).ToBytes(),
                               .ReSyncIP = Settings().EnableIPSync,
                               .Relay = server.DialRelay,
                               .Options = HTTPOptions(Settings(), server)};
    auto* link = new TVURRemoteDialHandling(request, fParts.Clock, fRelayWorker, this);
    connect(link, &TVURRemoteDialHandling::GotNewIP, this,
            [this, profile](const QString& host) { StoreNewHost(profile, host); });
    connect(link, &TVURRemoteDialHandling::Finished, this, [this, link, onHandedOver](TDialOutcome outcome) {
        link->deleteLater();
        if (Expect(outcome != TDialOutcome::InvalidPairingCode, Msg::InvalidPairingCode) &&
            Expect(outcome != TDialOutcome::CouldNotConnect, Msg::PhoneNotReached))
            Notify(onHandedOver);
    });
    link->MakeCall();
}

/// The list may have been edited since the call began, so the phone is known by its code and not by its place.
void TTelecomHandling::StoreNewHost(const TVURRemoteDialProfile& profile, const QString& host)
{
    TVURRemoteDialProfiles profiles = Settings().VURRemoteDialProfiles;
    for (TVURRemoteDialProfile& stored : profiles.Items) {
        if (stored.ConnectionCode == profile.ConnectionCode && stored.PhoneName == profile.PhoneName)
            stored.Host = host;
    }
    fParts.Settings.Set(&TProperties::VURRemoteDialProfiles, profiles);
}
