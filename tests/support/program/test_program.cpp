/*
 * Drives the whole application from a test: settings are written to the data folder first, then
 * `Start` builds the application, `LogIn` types into its dialog and `WaitForExit` takes it down.
 * The exit code, set by the Finished signal, links the last step to the first.
 */
#include "test_program.h"

#include "app/login_dialog.h"
#include "app/welcome_dialog.h"
#include "base/dates.h"

#include <QLineEdit>

void TTestProgram::ChangeSettings(const std::function<void(TProperties&)>& change) const
{
    ASSERT_TRUE(TPropertiesHandling(Folders()).SetProperties(change));
}

TProperties TTestProgram::StoredSettings() const
{
    return TPropertiesHandling(Folders()).GetProperties();
}

void TTestProgram::SkipWelcome() const
{
    ChangeSettings([this](TProperties& settings) {
        settings.UserZIP = "50667";
        // Taken from the program's own clock, so that a fake time counts as up to date too.
        settings.LastDefinitionUpdate = LocalClockToUnix(fClock.Now());
        settings.NeverReloadPastVehicles = true;
    });
    ASSERT_TRUE(MarkWelcomeDone(Folders()));
}

void TTestProgram::Start(const QStringList& arguments)
{
    fExitCode.reset();
    fApplication = std::make_unique<TApplication>(Folders(), Platform, fClock);
    // Connected before the start, or an end during the start itself would go unnoticed.
    QObject::connect(fApplication.get(), &TApplication::Finished, [this](int exitCode) { fExitCode = exitCode; });
    fApplication->Start(QStringList{"vur"} + arguments);
}

void TTestProgram::LogIn(const QString& password)
{
    const auto* dialog = WaitForWindow<TLoginDialog>();
    const auto type = [dialog](const char* name, const QString& text) {
        auto* field = FindWidget<QLineEdit>(dialog, name);
        // Typing adds to what a field already holds, so it is emptied first.
        field->clear();
        QTest::keyClicks(field, text);
        return field;
    };
    type("userName", TStandIn::UserName);
    QTest::keyClick(type("password", password), Qt::Key_Return);
}

int TTestProgram::WaitForExit()
{
    if (!WaitUntil([this] { return fExitCode.has_value(); }))
        throw std::runtime_error("The program does not end");
    // The application goes before the return, which leaves the data folder free for another
    // `Start`.
    fApplication.reset();
    return *fExitCode;
}
