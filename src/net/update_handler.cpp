/*
 * Downloads an ini file from the update host and compares the version in it with the running one.
 * `DoCheck` picks between no check, one that only notifies and a full one, then hands download and
 * comparison to the worker. A newer version comes back as one of two signals; a failed request is
 * as silent as no news.
 */
#include "update_handler.h"

#include "base/ini_file.h"
#include "base/text.h"
#include "base/version.h"
#include "net/http.h"
#include "settings/properties_handling.h"

#include <QVersionNumber>

namespace {

constexpr auto QuietTime = 7h;
constexpr std::chrono::days LongestPause(7);

bool OnlyNotifies(std::chrono::seconds sinceLastCheck, int ignoreDays)
{
    // Whole days count here: with 30 days to ignore, a check after 7 days and 23 hours still only
    // notifies, and one after 8 days is full.
    if (std::chrono::floor<std::chrono::days>(sinceLastCheck) > LongestPause)
        return false;
    return sinceLastCheck < QuietTime || sinceLastCheck < std::chrono::days(ignoreDays);
}

std::optional<TUpdateInfo> NewerVersionIn(const TIniFile& file, bool inGerman)
{
    const QString version = file.ReadString("versionsinfo", "version");
    // Normalizing drops trailing zeros, so 2.1.0 is not newer than 2.1. A missing version parses
    // as null, which is never newer.
    if (QVersionNumber::fromString(version).normalized() <= QVersionNumber::fromString(GetVersion()).normalized())
        return std::nullopt;

    const auto address = [&file](const QString& key) {
        const QString text = file.ReadString("changes", key);
        return IsWebAddress(text) ? text : QString();
    };
    // Stays empty when the German entry is missing or no web address, and the general one is taken
    // below.
    const QString germanChanges = inGerman ? address("url_de") : QString();
    return TUpdateInfo{.LocalVersion = GetVersion(),
                       .NewVersion = version,
                       .Required = file.ReadBool("versionsinfo", "isrequired"),
                       .DownloadURL = address("url_update"),
                       .ChangelogURL = germanChanges.isEmpty() ? address("url") : germanChanges};
}

} // namespace

TVURUpdateHandler::TVURUpdateHandler(const TPropertiesHandling& settings, const TServerDataHandling& serverData,
                                     const IClock& clock)
    : fSettings(settings), fServerData(serverData), fClock(clock)
{
}

void TVURUpdateHandler::DoCheck(qint64 lastCheck, int ignoreDays, bool forceCheck, bool startCheck)
{
    const std::chrono::seconds sinceLastCheck(fClock.Now().toSecsSinceEpoch() - lastCheck);
    const bool onlyNotify = !forceCheck && lastCheck != 0 && OnlyNotifies(sinceLastCheck, ignoreDays);
    if (onlyNotify && startCheck)
        return;

    const TServerData& server = fServerData.GetServerData();
    const THTTPOptions options = HTTPOptions(fSettings.GetProperties(), server);
    const THTTPRequest request{.URL = server.UpdateHost + "/data/vurplus_ver.ini"};
    const bool inGerman = SameText(fSettings.GetProperties().SelectedLanguage, u"Deutsch");
    // Captures copies, so the worker touches neither `fSettings` nor `fServerData`.
    const auto check = [request, inGerman, options](const std::stop_token& stop) {
        const THTTPAnswer answer = TVURHTTP(options).HTTPMethod(request, stop);
        return answer.IsOK() ? NewerVersionIn(TIniFile(answer.Body), inGerman) : std::nullopt;
    };
    fWorker.Run(this, check, [this, onlyNotify](const std::optional<TUpdateInfo>& update) {
        if (update && onlyNotify)
            emit OnUpdateNotify();
        else if (update)
            emit OnUpdateFound(*update);
    });
    // Does not wait for the result; a skipped start check has returned before this.
    emit OnAfterUpdateCheck(onlyNotify);
}
