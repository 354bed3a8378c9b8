#include "server_ini.h"

#include <QStringList>

namespace {

const QStringList Hosts = {"server", "alternative", "ipv6probe"};

const QStringList SecureAddresses = {"accountservice",   "searchservice",    "parkingservice",
                                     "valuationservice", "topoffersservice", "mailservice",
                                     "appservice",       "dialrelay",        "definitionshost"};

// What a browser may open is plain HTTP, because no browser trusts our certificate.
const QStringList PlainAddresses = {"auctionservice", "updatehost",  "website", "startpage",
                                    "mapservice",     "railservice", "datform", "autoscoutprintsite"};

const QStringList Marketplaces = {"mobile",  "autoscout24",  "autobild",  "webmobil24",    "fahrzeugverwaltung",
                                  "quoka",   "ebay",         "auto",      "kleinanzeigen", "markt",
                                  "kalaydo", "truckscout24", "willhaben", "gebrauchtwagen"};

const QStringList Secrets = {"accountkey",     "tokenconstant", "parkingkey",       "mailpasswordtext",
                             "mailsecrettext", "startpageuser", "startpagepassword"};

} // namespace

TServerIni MakeServerIni(int port, const QString& caFile)
{
    const QString host = "localhost:" + QString::number(port);
    TServerIni settings = {{"cafile", caFile}, {"appauthtext", "4711"}};
    settings["dialdiscovery"] = "127.0.0.1:" + QString::number(port);
    settings["dialpairingpassword"] = "SAMPLES";
    settings["supportmail"] = "support@example.org";
    for (const QString& key : Hosts)
        settings[key] = host;
    for (const QString& key : SecureAddresses)
        settings[key] = "https://" + host + '/' + key;
    for (const QString& key : PlainAddresses + Marketplaces)
        settings[key] = "http://" + host + '/' + key;
    for (const QString& key : Secrets)
        settings[key] = "sample-" + key;
    return settings;
}

QByteArray ToIniText(const TServerIni& settings)
{
    QString services = "[serverdata]\n";
    QString marketplaces = "[marketplaces]\n";
    for (const auto& [key, value] : settings)
        (Marketplaces.contains(key) ? marketplaces : services) += key + '=' + value + '\n';
    return (services + '\n' + marketplaces).toUtf8();
}
