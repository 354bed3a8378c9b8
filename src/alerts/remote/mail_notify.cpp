#include "mail_notify.h"

#include "base/dates.h"
#include "base/encoding.h"
#include "base/json.h"
#include "base/numbers.h"
#include "base/text.h"
#include "model/equipment.h"

namespace {

const QString AveragePlaceholder = QStringLiteral("{!AVG!}");
constexpr int TenSecondMode = 6;
constexpr int PasswordLength = 6;

QString PriceLine(const TDataEntry& offer)
{
    const QString price = FormatDottedNumber(offer.Costs) + " EUR ";
    return offer.OldCosts.isEmpty() ? price : price + "(Alter Preis: " + FormatDottedNumber(offer.OldCosts) + " EUR)";
}

QString MailContent(const QStringList& blocks)
{
    QStringList entries;
    for (const QString& block : blocks)
        entries << block << QString() << QString();
    return JoinLines(entries).remove(JoinLines({AveragePlaceholder}));
}

} // namespace

QString BuildNotifyText(const TDataEntry& offer, bool desktopView)
{
    QStringList lines = {DateTimeToText(offer.Date)};
    if (!IsVehicleCategory(offer.Type))
        return JoinLines(lines);

    lines << offer.CarLabel << PriceLine(offer);
    if (offer.Type == sePKW)
        lines << AveragePlaceholder;
    lines << QString() << KeyFacts(offer).join(", ") << EquipmentWords(offer, TEquipmentUse::Mail).join(", ");
    lines << QString() << "Standort:" << offer.Postalcode + u' ' + offer.City;
    lines << QString() << "Gefunden auf " + offer.GetPlatformAsString() << offer.GetURL(desktopView);
    return JoinLines(lines);
}

void TMailNotify::Add(const TDataEntry& offer)
{
    fQueue.append({offer.IntID, BuildNotifyText(offer, fParts.Properties().BrowserForceDesktopView)});
}

void TMailNotify::AddAVGPriceIfExists(const QString& intId, const QString& avgPrice)
{
    const auto block = std::ranges::find(fQueue, intId, &TQueued::IntID);
    if (block == fQueue.end())
        return;
    block->Text = ReplaceFirst(
        block->Text, AveragePlaceholder,
        "Dies ist ein gutes Angebot, der Durschnittspreis beträgt: " + FormatDottedNumber(avgPrice) + " EUR");
}

/// The shortest interval would flood the mailbox, and leave the rating no time to add its prices.
bool TMailNotify::IsDue() const
{
    const TProperties& settings = fParts.Properties();
    const auto pause = settings.MailNotificationUseRankedData ? 91s : 31s;
    return settings.MailNotifyInterval != TenSecondMode || fParts.Clock.Ticks() - fLastMailNotify >= pause;
}

THTTPRequest TMailNotify::BeginSend(const QStringList& texts)
{
    fLastMailNotify = fParts.Clock.Ticks();
    const TServerData& servers = fParts.ServerData.GetServerData();
    const QString& userName = fParts.Account.UserData().Name;
    return {.URL = servers.MailService + "/send",
            .UserAgent = "VUR Rido",
            .Body = TJsonWriter()
                        .Add("username", userName)
                        .Add("password", GetMD5(servers.MailPasswordText).left(PasswordLength))
                        .Add("secret", GetMD5(servers.MailSecretText + userName))
                        .Add("reciever", fParts.Properties().MailNotifyReciever)
                        .Add("mailcontent", MailContent(texts))
                        .ToBytes()};
}
