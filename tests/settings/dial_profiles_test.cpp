/*
 * Checks how the dial profiles are stored in a file of their own, apart from the other settings,
 * and what is left of them when that file is damaged.
 */
#include "settings/properties_handling.h"
#include "support/testing.h"

#include <QFile>

TEST(DialProfiles, AreStoredAsPlainAsciiForTheOwnerOnly)
{
    const TTempFolder folder;
    const TFolders folders{{}, folder.Path()};
    const TVURRemoteDialProfiles profiles{{{true, "Büro", "10.0.0.7", "40400", "0123", "AB", dmRelayOnly}}};
    TPropertiesHandling(folders).Set(&TProperties::VURRemoteDialProfiles, profiles);

    // Lower case on both sides leaves the case of the keys open. The umlaut has to be escaped,
    // which keeps the file plain ASCII.
    EXPECT_EQ(folder.Read("vurremotedial.dat").toLower(),
              R"([{"isdefault":true,"phonename":"b\u00fcro","host":"10.0.0.7","port":"40400",)"
              R"("pairingcode":"0123","connectioncode":"ab","dialmode":2}])");
    EXPECT_FALSE(
        QFile::permissions(folder.Path("vurremotedial.dat")).testAnyFlags(QFile::ReadGroup | QFile::ReadOther));
    // A new object has to read the profiles from the disk.
    EXPECT_TRUE(TPropertiesHandling(folders).GetProperties().VURRemoteDialProfiles == profiles);
}

TEST(DialProfiles, ADamagedFileKeepsWhatItCan)
{
    const TTempFolder folder;
    const auto profiles = TVURRemoteDialProfiles::LoadFromFile(folder.Write("old", R"([{"host":"a"},7,{"host":"b"}])"));
    // Reading ends at the first item that is not an object, so "b" is lost as well. With no
    // profile marked, the first is the default; without profiles the index is -1.
    EXPECT_TRUE(profiles.Items == QList<TVURRemoteDialProfile>{{.Host = "a"}});
    EXPECT_EQ(profiles.GetDefaultIndex(), 0);

    folder.Write("vurremotedial.dat", R"([{"host":)");
    TPropertiesHandling settings({{}, folder.Path()});
    EXPECT_EQ(settings.GetProperties().VURRemoteDialProfiles.GetDefaultIndex(), -1);
    // Changing another setting must not overwrite the unreadable file.
    settings.Set(&TProperties::UseDUN, true);
    EXPECT_EQ(folder.Read("vurremotedial.dat"), R"([{"host":)");
}
