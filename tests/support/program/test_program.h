#pragma once

#include "app/application.h"
#include "support/platform/fake_platform.h"
#include "support/standin/stand_in.h"
#include "support/widgets/widgets.h"

/// The whole program in the test's own process, against the stand-in. Only the desktop is fake, and the clock if the
/// test brings one. Its data folder lasts from one start to the next.
class TTestProgram
{
public:
    TTestProgram() : fClock(fSystemClock) {}
    explicit TTestProgram(IClock& clock) : fClock(clock) {}

    TTempFolder Folder;
    TStandIn StandIn{Folder.Path()};
    TFakePlatform Platform;

    TFolders Folders() const { return FoldersIn(Folder); }

    /// Prepares the settings for the next start.
    void ChangeSettings(const std::function<void(TProperties&)>& change) const;
    TProperties StoredSettings() const;

    /// Leaves the data folder as a dealer in Köln would who has been through the welcome, wants no missed vehicles,
    /// and whose price definitions are not due.
    void SkipWelcome() const;

    void Start(const QStringList& arguments = {});

    /// Fills in the login dialog and sends it off.
    static void LogIn(const QString& password = TStandIn::Password);

    /// Waits for the program to end by itself, takes it down and answers its exit code.
    int WaitForExit();
    /// Whether the program has ended by itself, without waiting.
    bool HasEnded() const { return fExitCode.has_value(); }

private:
    TSystemClock fSystemClock;
    IClock& fClock;
    std::optional<int> fExitCode;
    std::unique_ptr<TApplication> fApplication;
};
