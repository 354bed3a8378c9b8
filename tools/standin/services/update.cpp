/*
 * Plays an update host: a version file in INI form and the pages it links to. Version and required
 * flag are members that the "update" control changes and the handlers read at each request, so a
 * change shows in the next answer.
 */
#include "site.h"

namespace {

const QString VersionFile = R"([versionsinfo]
version=%1
isrequired=%2

[changes]
url_de=%3/changes_de.html
url=%3/changes_en.html
url_update=%3/download.html
)";

const QString Page = R"(<!DOCTYPE html><meta charset="utf-8"><title>VUR Rido %1</title>
<body style="font-family: sans-serif"><h3>VUR Rido %1</h3><p>%2</p></body>)";

// These names become the routes "/changes_de.html" and so on. They must agree with the links in
// VersionFile, or those lead nowhere.
const std::pair<const char*, const char*> PageTexts[] = {
    {"changes_de", "Neue Angebote erscheinen noch schneller in der Liste."},
    {"changes_en", "New offers reach the list even sooner."},
    {"download", "A real update host offers the new version on this page."},
};

/// The update host: the version file and the pages that it names.
class TUpdateService
{
public:
    explicit TUpdateService(TSite& site)
    {
        const QString base = site.PathOf("updatehost");
        site.Get(base + R"(/data/vurplus_ver\.ini)", [this, address = site.Setting("updatehost")](const TRequest&) {
            return TAnswer{.Body = VersionFile.arg(fVersion, fIsRequired ? "1" : "0", address).toUtf8()};
        });
        for (const auto& [name, text] : PageTexts) {
            site.Get(base + '/' + name + R"(\.html)", [this, text = QString(text)](const TRequest&) {
                return TAnswer{.Body = Page.arg(fVersion, text).toUtf8(), .ContentType = "text/html"};
            });
        }
        site.Control("update", [this](const QJsonObject& order) {
            // A field that is missing or of another type keeps its present value, so {"required":
            // true} leaves the version as it was.
            fVersion = order["version"].toString(fVersion);
            fIsRequired = order["required"].toBool(fIsRequired);
            return QJsonObject();
        });
    }

private:
    /// The first release, so that no program is offered an update until a test asks for one.
    QString fVersion = "1.0.0.0";
    bool fIsRequired = false;
};

const bool Registered = TSite::Register<TUpdateService>();

} // namespace
