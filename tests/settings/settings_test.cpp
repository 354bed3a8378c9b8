/*
 * Exercises the stores for settings and server data against files in a temporary folder. A test
 * puts raw text into config.ini or server.ini, or lets a store write it, and then compares what a
 * store reports with what the folder holds. Where the disk matters, a fresh store does the
 * reading, since a store that lives on also holds changes that failed to reach the file.
 */
#include "settings/properties_handling.h"
#include "settings/server_data.h"
#include "support/platform/fake_platform.h"
#include "support/testing.h"

class Settings : public testing::Test
{
protected:
    TProperties Reread() const { return TPropertiesHandling(folders).GetProperties(); }

    TTempFolder folder;
    // Has to stay below `folder`: members are initialised in the order of their declaration, and
    // this one is made from it.
    TFolders folders = FoldersIn(folder);
};

TEST_F(Settings, EveryKeyHasAMemberOfItsOwn)
{
    // This change makes the store write config.ini, whose sections and keys then drive the loop.
    TPropertiesHandling(folders).Set(&TProperties::SavePassword, true);
    const QByteArray defaults = folder.Read("config.ini");
    const TProperties standard = Reread();

    const TIniFile file(defaults);
    for (const QString& section : file.Sections()) {
        for (const QString& key : file.Keys(section)) {
            // These two hold enciphered text, not a number that can be moved by one.
            if (key == "password" || key == "proxypassword")
                continue;
            TIniFile changed = file;
            const qint64 value = file.ReadInteger(section, key);
            // The new number always differs from the old one: 500 becomes 499, 1 becomes 0 and 0
            // becomes 1.
            changed.WriteInteger(section, key, value > 0 ? value - 1 : 1);
            folder.Write("config.ini", changed.ToBytes());

            TPropertiesHandling store(folders);
            // A key that no member reads would leave the properties equal to the standard ones.
            EXPECT_FALSE(store.GetProperties() == standard) << key;
            ASSERT_TRUE(store.SetProperties([](TProperties&) {}));
            EXPECT_EQ(folder.Read("config.ini"), changed.ToBytes()) << key;
        }
    }
}

TEST_F(Settings, NonsenseGivesDefaultsAndRangesHold)
{
    // The length is given because the junk holds a zero byte, at which a plain C string would end.
    folder.Write("config.ini",
                 QByteArray("\xFF\0junk\n", 7) +
                     "[advanced]\nmaxcars=10001\nmaxthreadspkw=30\nmaxthreadsother=0\nshowvpinfo=maybe\n"
                     "enabletopoffers=1\ndefaultadvancedreloadval=10\n[view]\nskin=9\nmailnotifyinterval=7\n"
                     "carsdefaultview=-1\nbrowserintegration=2\n[telecom]\nnumbersel=99999999999");
    const TProperties read = Reread();
    // A number out of range gives the default, not the nearest limit: 10001 becomes 500, 30
    // becomes 10 and 0 becomes 5.
    EXPECT_EQ(read.MaxCars, 500);
    EXPECT_EQ(read.MaxThreadsPKW, 10);
    EXPECT_EQ(read.MaxThreadsOther, 5);
    EXPECT_TRUE(read.ShowPriceRankingInfo);
    EXPECT_TRUE(read.EnableTOPOffers);
    EXPECT_EQ(read.SelectedSkin, skSterling);
    EXPECT_EQ(read.NumberSel, 1);
    // A choice that a list cannot show is the default one; only a browser integration keeps its meaning: no panes.
    EXPECT_EQ(std::tuple(read.DefaultAdvancedReloadVal, read.MailNotifyInterval, read.CarsDefaultView),
              std::tuple(5, 3, 0));
    EXPECT_EQ(read.BrowserIntegration, 2);

    TPropertiesHandling store(folders);
    // The range also binds values set by the program: 249 comes back as 500.
    store.Set(&TProperties::MaxCars, 249);
    EXPECT_EQ(store.GetProperties().MaxCars, 500);
}

TEST_F(Settings, PasswordsAreStoredEncipheredAndOnlyOnRequest)
{
    TPropertiesHandling store(folders);
    store.Set(&TProperties::SavedPassword, "not wanted");
    EXPECT_EQ(Reread().SavedPassword, "");

    ASSERT_TRUE(store.SetProperties([](TProperties& properties) {
        properties.SavePassword = true;
        // The blanks at both ends and the euro sign, which Latin-1 lacks, show that the text is
        // neither trimmed nor narrowed.
        properties.SavedPassword = properties.ProxyPassword = " geheim€ ";
    }));
    EXPECT_FALSE(folder.Read("config.ini").contains("geheim"));
    EXPECT_FALSE(QFile::permissions(folder.Path("secret.key")) & (QFile::ReadGroup | QFile::ReadOther));
    EXPECT_EQ(Reread().SavedPassword, " geheim€ ");
    EXPECT_EQ(Reread().ProxyPassword, " geheim€ ");

    // With another key the stored password reads as empty, not as garbage.
    folder.Write("secret.key", QByteArray(32, 'x'));
    EXPECT_EQ(Reread().SavedPassword, "");
}

TEST_F(Settings, AFailedWriteIsReportedAndTheChangeHoldsForTheRun)
{
    // A folder of that name blocks the write even for root, whom file permissions would not stop.
    QDir().mkpath(folder.Path("config.ini"));
    TPropertiesHandling store(folders);
    QString reason;
    QObject::connect(&store, &TPropertiesHandling::WriteFailed,
                     [&](const TError& failure) { reason = failure.Message; });

    EXPECT_FALSE(store.SetProperties([](TProperties& properties) { properties.City = "Köln"; }));
    EXPECT_TRUE(reason.contains("config.ini"));
    EXPECT_EQ(store.GetProperties().City, "Köln");
}

TEST_F(Settings, ThePositionFollowsThePostalCode)
{
    folder.Write("config.ini", "[location]\nuserlat=48,2\nuserlon=16.4");
    // The lookup sets 50 even for a code it rejects, so a position taken without heeding its
    // answer would show.
    TPropertiesHandling store(folders, [](const QString& code, double& lat, double& lon) {
        lat = lon = 50;
        return code == "50667";
    });
    EXPECT_EQ(store.GetProperties().Lat, 48.2);
    store.Set(&TProperties::UserZIP, "50667");
    EXPECT_EQ(store.GetProperties().Lat, 50);
}

TEST_F(Settings, TheAssignedServerIsKeptBesideTheDealersOwnKeys)
{
    folder.Write("server.ini", "[serverdata]\naccountservice=https://a.test/\naccountkey=k/\ncafile=ca.pem\n"
                               "[marketplaces]\nmobile=https://m.test");
    ASSERT_TRUE(TServerDataHandling(folders).SetServer("data.test:81"));

    const TServerData data = TServerDataHandling(folders).GetServerData();
    EXPECT_EQ(data.Server, "data.test:81");
    // The service address loses its final slash, while the key "k/" below keeps its own.
    EXPECT_EQ(data.AccountService, "https://a.test");
    EXPECT_EQ(data.AccountKey, "k/");
    EXPECT_EQ(data.CAFile, folder.Path("ca.pem"));
    EXPECT_EQ(data.PrintSite(mpMobile), "https://m.test");
}
