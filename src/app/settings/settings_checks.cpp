/*
 * Judges entered settings before they are saved and returns the first fault, or nothing if there
 * is none. CheckSettings pairs the outcome of each rule with the field and reason to report, and
 * the helpers above it judge single values. Rules for an option that is switched off count as met.
 */
#include "settings_checks.h"

#include "base/text.h"
#include "telephony/telecom_handling.h"

#include <QFile>
#include <QImageReader>
#include <QStandardPaths>

namespace {

bool IsWaveFile(const QString& path)
{
    constexpr int HeaderSize = 12;
    QFile file(path);
    // A wave file starts with "RIFF", a size of four bytes and "WAVE", 12 bytes together. A
    // missing or unreadable file gives an empty header and is refused.
    const QByteArray header = QFileInfo(path).isFile() && file.open(QFile::ReadOnly) ? file.read(HeaderSize) : "";
    return header.startsWith("RIFF") && header.endsWith("WAVE");
}

bool IsPicture(const QString& path)
{
    return QFileInfo(path).isFile() && QImageReader(path).canRead();
}

bool IsEmptyOrMailAddress(const QString& text)
{
    static const QRegularExpression address(R"(\A[^@\s]+@[^@\s]+\.[^@\s]+\z)");
    return text.isEmpty() || address.match(text).hasMatch();
}

bool IsHost(const QString& text)
{
    QUrl address;
    // QUrl leaves the host empty if the name is invalid, so empty and malformed input fail alike.
    address.setHost(text);
    return !address.host().isEmpty();
}

bool IsEmptyOrServer(const QString& text)
{
    QUrl address;
    // An authority may include a port, as in "server:8080". User data before an @ would be valid
    // too, hence the extra test.
    address.setAuthority(text, QUrl::StrictMode);
    return text.isEmpty() || (address.isValid() && !address.host().isEmpty() && !text.contains(u'@'));
}

bool IsLocatable(const TProperties& settings, const TGeoHandling& geo)
{
    // An unknown ZIP is accepted if coordinates are given. 0 and 0 together count as not given, so
    // one value other than 0 is enough.
    return settings.UserZIP.isEmpty() || geo.GetLatLonFromPLZ(settings.UserZIP) || settings.UserLat != 0 ||
           settings.UserLon != 0;
}

} // namespace

std::optional<TSettingFault> CheckSettings(const TProperties& settings, const TGeoHandling& geo)
{
    const bool startsProgram = ChooseChannel(settings) == TCallChannel::Individual;
    const bool usesProxy = settings.UseProxyServer;
    // Every condition is evaluated while the array is built, including the file and program
    // lookups. The order of the entries decides which of several faults is reported.
    const std::pair<bool, TSettingFault> checks[] = {
        {settings.UseDefaultSound || IsWaveFile(settings.UserSoundFile), {"soundfile", "nowave"}},
        {IsEmptyOrMailAddress(settings.MailNotifyReciever), {"mailreceiver", "nomail"}},
        {settings.UsedMarketplaces.any(), {"marketplaces", "nomarketplace"}},
        {IsLocatable(settings, geo), {"userzip", "unknownzip"}},
        {!usesProxy || IsHost(settings.ProxyServer), {"proxyserver", "nohost"}},
        {!usesProxy || settings.ProxyPort > 0, {"proxyport", "noport"}},
        {!usesProxy || !settings.UseProxyAuth || !settings.ProxyUsername.isEmpty(), {"proxyuser", "nouser"}},
        {IsEmptyOrServer(settings.ForcedDataServer), {"dataserver", "noserver"}},
        {!startsProgram || !QStandardPaths::findExecutable(settings.IndividualCallAppPath).isEmpty(),
         {"callprogram", "noprogram"}},
        {!settings.UseDUN || (!settings.DUN.isEmpty() && KeepDigits(settings.DUN) == settings.DUN),
         {"dun", "nodigits"}},
        {IsEmptyOrMailAddress(settings.EMail), {"email", "nomail"}},
        {!settings.UseReportLogo || IsPicture(settings.ReportLogoFile), {"logofile", "nopicture"}},
        {!settings.UseSignLogo || IsPicture(settings.ReportSignFile), {"signfile", "nopicture"}},
    };
    for (const auto& [isSound, fault] : checks) {
        if (!isSound)
            return fault;
    }
    return {};
}
