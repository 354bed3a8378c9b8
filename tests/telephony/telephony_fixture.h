#pragma once

#include "support/platform/fake_platform.h"
#include "support/standin/stand_in.h"
#include "support/widgets/widgets.h"
#include "telephony/telephony_parts.h"

class TTelephonyTest : public testing::Test
{
protected:
    /// A profile that reaches the stand-in's phone.
    TVURRemoteDialProfile Phone()
    {
        return {.PhoneName = "Stand-in",
                .Host = "127.0.0.1",
                .Port = QString::number(StandIn.Control("phone").value("port").toInt()),
                .PairingCode = "1234",
                .ConnectionCode = "DEMO2345"};
    }

    QList<TVURRemoteDialProfile> StoredProfiles() const
    {
        // Reads the folders through an object of its own, so it tells what was really written.
        return TPropertiesHandling(StandIn.Folders()).GetProperties().VURRemoteDialProfiles.Items;
    }

    // The order matters: Settings and ServerData use the folders of StandIn, and Parts uses the
    // members above it.
    TStandIn StandIn;
    TFakeClock Clock;
    TFakePlatform Platform;
    TPropertiesHandling Settings{StandIn.Folders()};
    TServerDataHandling ServerData{StandIn.Folders()};
    TTestTranslation Translation;
    const TTelephonyParts Parts{Platform, Clock, Settings, ServerData, Translation};
};
