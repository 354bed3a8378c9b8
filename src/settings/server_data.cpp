/*
 * Loads server.ini into a TServerData and writes back the one value that the program itself
 * changes, the data server. Two tables pair each member with its key, and the constructor walks
 * them, so a new plain entry needs only a member and a table row. Reads go to the copy in memory;
 * SetServer updates that copy first and then the file.
 */
#include "server_data.h"

#include "base/files.h"
#include "base/ini_file.h"

#include <QDir>

namespace {

constexpr const char* Section = "serverdata";

using TKey = std::pair<QString TServerData::*, const char*>;

// Entries here lose a slash at their end when read; those in Secrets are taken exactly as they
// stand, because there a slash may belong to the value.
constexpr TKey Addresses[] = {
    {&TServerData::Server, "server"},
    {&TServerData::Alternative, "alternative"},
    {&TServerData::AccountService, "accountservice"},
    {&TServerData::AuctionService, "auctionservice"},
    {&TServerData::SearchService, "searchservice"},
    {&TServerData::ParkingService, "parkingservice"},
    {&TServerData::ValuationService, "valuationservice"},
    {&TServerData::TopOffersService, "topoffersservice"},
    {&TServerData::MailService, "mailservice"},
    {&TServerData::AppService, "appservice"},
    {&TServerData::DialRelay, "dialrelay"},
    {&TServerData::DialDiscovery, "dialdiscovery"},
    {&TServerData::DefinitionsHost, "definitionshost"},
    {&TServerData::UpdateHost, "updatehost"},
    {&TServerData::Website, "website"},
    {&TServerData::SupportMail, "supportmail"},
    {&TServerData::StartPage, "startpage"},
    {&TServerData::MapService, "mapservice"},
    {&TServerData::RailService, "railservice"},
    {&TServerData::DatForm, "datform"},
    {&TServerData::AutoScoutPrintSite, "autoscoutprintsite"},
    {&TServerData::IPv6Probe, "ipv6probe"},
};

constexpr TKey Secrets[] = {
    {&TServerData::AccountKey, "accountkey"},
    {&TServerData::TokenConstant, "tokenconstant"},
    {&TServerData::ParkingKey, "parkingkey"},
    {&TServerData::MailPasswordText, "mailpasswordtext"},
    {&TServerData::MailSecretText, "mailsecrettext"},
    {&TServerData::AppAuthText, "appauthtext"},
    {&TServerData::StartPageUser, "startpageuser"},
    {&TServerData::StartPagePassword, "startpagepassword"},
    {&TServerData::DialPairingPassword, "dialpairingpassword"},
};

// Removes one slash at most: "a/b/" gives "a/b", and "a//" gives "a/". An empty value stays empty.
QString ReadAddress(const TIniFile& file, const char* section, const char* key)
{
    const QString address = file.ReadString(section, key);
    return address.endsWith(u'/') ? address.chopped(1) : address;
}

} // namespace

TServerDataHandling::TServerDataHandling(const TFolders& folders) : fPath(folders.UserFile("server.ini"))
{
    // A file that cannot be read counts as empty, which leaves the values empty.
    const TIniFile file(ReadFile(fPath).ValueOr({}));
    for (const auto& [member, key] : Addresses)
        fData.*member = ReadAddress(file, Section, key);
    for (const auto& [member, key] : Secrets)
        fData.*member = file.ReadString(Section, key);
    for (const TMarketplaceInfo& marketplace : Marketplaces)
        fData.MarketplaceSites[marketplace.Number] = ReadAddress(file, "marketplaces", marketplace.Key);
    // A relative path is taken from the user folder, and an absolute one stays as it is. Without
    // the check, an empty value would turn into the path of the folder itself.
    if (const QString caFile = file.ReadString(Section, "cafile"); !caFile.isEmpty())
        fData.CAFile = QDir(folders.User).absoluteFilePath(caFile);
}

TStatus TServerDataHandling::SetServer(const QString& server)
{
    // The exchange stores the new server before the comparison, so it holds whatever happens to
    // the file. The same server again costs no file access.
    if (std::exchange(fData.Server, server) == server)
        return {};

    // Read anew, because the file is the dealer's to edit and must not lose what they changed meanwhile.
    const TResult<QByteArray> content = ReadFile(fPath);
    // Unlike the constructor, this does not go on with empty content: writing that back would
    // leave a file with nothing but the server.
    if (!content)
        return content.Error();
    TIniFile file(*content);
    file.WriteString(Section, "server", server);
    // Readable by the owner only, since the file also holds the secrets.
    return WriteFile(fPath, file.ToBytes(), TFileAccess::OwnerOnly);
}
