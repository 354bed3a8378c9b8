/*
 * Follows the program through its starts: the first run, failed logins, unwritable settings, a
 * damaged database, an offered update and a second process. Most of these tests start a test
 * program owned by the fixture and leave the login either with an error text or with a main window
 * whose session is then ended. The rescue tests do without that program and call the dialogs
 * directly, with temporary folders and a fake desktop that records what would have been opened.
 */
#include "app/database_rescue.h"
#include "app/login_dialog.h"
#include "app/update_dialog.h"
#include "app/welcome_dialog.h"
#include "db/db_backup.h"
#include "db/db_handling.h"
#include "mainwindow/main_window.h"
#include "support/file_steps/file_steps.h"
#include "support/program/test_program.h"
#include "ui/colors.h"
#include "ui/skins.h"
#include "ui/task_dialog.h"

#include <QCommandLinkButton>
#include <QProcess>
#include <QSpinBox>

namespace {

class Start : public testing::Test
{
protected:
    /// Tries to log in and answers what the dialog has to say about it.
    static QString LoginError(const QString& password = TStandIn::Password)
    {
        // Leaves the login dialog open, so several failures can be tried in one run.
        TTestProgram::LogIn(password);
        const auto* error = FindWidget<QLabel>(WaitForWindow<TLoginDialog>(), "error");
        EXPECT_TRUE(WaitUntil([&] { return error->isVisible(); }));
        return error->text();
    }

    // The main window is the proof that the login succeeded. The program is then ended as by a
    // logout from the system, and it must leave with exit code 0.
    void EndSession()
    {
        WaitForWindow<TMain>();
        emit program.Platform.Events().SessionEnding();
        EXPECT_EQ(program.WaitForExit(), 0);
    }

    TTestProgram program;
};

} // namespace

TEST_F(Start, TheFirstLeadsThroughWelcomeAndLoginAndTheSecondRemembers)
{
    program.Start();
    auto* welcome = WaitForWindow<TWelcomeDialog>();
    auto* postalCode = FindWidget<QLineEdit>(welcome, "postalCode");
    QTest::keyClicks(postalCode, "00000");
    ClickButton(welcome, "Weiter");
    EXPECT_TRUE(VisibleTexts(welcome).contains("nicht bekannt"));
    SaveScreenshot(welcome, "welcome");

    // Typed without clearing the field, so the refused 00000 must not remain in front of it. The
    // prefix is accepted but not kept: 50667 is what gets stored.
    QTest::keyClicks(postalCode, "D-50667");
    // The next language takes effect at once, which is why the button is called "Next" two lines
    // later.
    QTest::keyClick(FindWidget<QComboBox>(welcome, "language"), Qt::Key_Down);
    // Picks the last skin in the list, a dark one.
    QTest::keyClick(FindWidget<QComboBox>(welcome, "skin"), Qt::Key_End);
    ClickButton(welcome, "Next");
    EXPECT_TRUE(IsDark());

    // Space flips the tick. The second start below relies on it, as it logs in without typing a
    // password.
    QTest::keyClick(FindWidget<QCheckBox>(WaitForWindow<TLoginDialog>(), "savePassword"), Qt::Key_Space);
    SaveScreenshot(WaitForWindow<TLoginDialog>(), "login");
    program.LogIn();
    EndSession();
    EXPECT_EQ(program.StoredSettings().UserZIP, "50667");
    // Ending the session must also log out at the server.
    EXPECT_FALSE(program.StandIn.Control("account")["loggedin"].toBool());

    program.Start();
    ClickButton(WaitForWindow<TLoginDialog>(), "Log in");
    EndSession();
}

// The damage adds up from step to step, so the order matters: the server is stopped after the
// cases that need its answer or its certificate.
TEST_F(Start, EachFailedLoginHasItsOwnMessage)
{
    program.SkipWelcome();
    program.Start();
    EXPECT_TRUE(LoginError("wrong").contains("falsch"));
    program.StandIn.Answer("CHECKAUTH", 200, "<html>", 1);
    EXPECT_TRUE(LoginError().contains("nicht lesbar"));
    program.Folder.Write("standin-ca.pem", "");
    EXPECT_TRUE(LoginError().contains("Zertifikat"));
    SaveScreenshot(WaitForWindow<TLoginDialog>(), "login-untrusted");
    program.StandIn.Stop();
    EXPECT_TRUE(LoginError().contains("nicht erreichbar"));

    ClickButton(WaitForWindow<TLoginDialog>(), "Beenden");
    EXPECT_EQ(program.WaitForExit(), 0);

    // The message must name the full path, so that a user can find the file concerned.
    program.Folder.Write("server.ini", "");
    program.Start();
    EXPECT_TRUE(LoginError().contains(program.Folder.Path("server.ini")));
}

TEST_F(Start, SettingsThatCannotBeWrittenAreReportedAndKeepNobodyOut)
{
    // A folder with the name of the file makes every attempt to write the settings fail.
    QDir().mkpath(program.Folder.Path("config.ini"));
    program.Start();
    ClickButton(WaitForWindow<TWelcomeDialog>(), "Weiter");
    EXPECT_TRUE(AnswerMessageBox().contains("config.ini"));
    program.LogIn();
    EndSession();
}

TEST_F(Start, ADamagedDatabaseIsRestoredByARestart)
{
    const TFolders folders = program.Folders();
    const TSystemClock clock;
    program.SkipWelcome();
    // Nothing has been backed up yet, so the request can only be answered with a message, and the
    // program ends normally.
    program.Start({"/RestoreDB"});
    EXPECT_TRUE(AnswerMessageBox().contains("keine Sicherung"));
    EXPECT_EQ(program.WaitForExit(), 0);

    // Builds a real database and its backup while the program is not running, then overwrites the
    // database with bytes that are no SQLite file.
    ASSERT_TRUE(TDBHandling(folders.GetVURDBFile(), clock).CheckDBStructure("50667"));
    ASSERT_TRUE(TDBBackup(folders.GetVURDBFile(), folders.GetVURBackupDir()).MakeDBBackup());
    const QByteArray garbage(4096, 'x');
    program.Folder.Write("vur.vdb", garbage);

    program.Start();
    program.LogIn();
    SaveScreenshot(WaitForWindow<TTaskDialog>(), "database-error");
    ClickButton(WaitForWindow<TTaskDialog>(), "Neu starten und Sicherung wiederherstellen");
    EXPECT_EQ(program.WaitForExit(), 0);
    // The fake desktop only records the restart.
    ASSERT_EQ(program.Platform.Desktop().Programs.size(), 1);

    // The recorded call is carried out here. Its first element is the program itself, so only the
    // arguments after it are passed on.
    program.Start(program.Platform.Desktop().Programs.first().mid(1));
    ClickButton(WaitForWindow<TTaskDialog>(), "Sicherung wiederherstellen");
    EXPECT_TRUE(AnswerMessageBox().contains("wurde wiederhergestellt"));
    program.LogIn();
    EndSession();
    // The damaged file is set aside and not deleted, byte for byte as it was.
    EXPECT_EQ(program.Folder.Read("vur.old"), garbage);
}

TEST(Rescue, TheOfferOfRemoteSupportIsGermanInEveryLanguage)
{
    const TTempFolder program, user;
    // The tool needs to exist and be executable for the dialogs to start it.
    QFile tool(program.Write("remote-support", "#!/bin/sh\n"));
    ASSERT_TRUE(tool.setPermissions(tool.permissions() | QFile::ExeOwner));
    const TFolders folders{program.Path(), user.Path()};
    TFakeDesktop desktop;
    int ends = 0;

    for (const char* language : {"Deutsch", "English"}) {
        const TTestTranslation translation(language);
        // Gives each language another skin, so the screenshots cover a light and a dark one.
        ApplySkin(language == QString("English") ? skDark : skClearDay);
        ShowIntegrityFailure(
            nullptr, translation, folders, desktop, [] {}, [&] { ++ends; });
        auto* dialog = WaitForWindow<TTaskDialog>();
        const auto* support = qobject_cast<QCommandLinkButton*>(FindButton(dialog, "Fernwartung Starten"));
        EXPECT_EQ(support->description(), "Problem mit Hilfe des Supports lösen.");
        SaveScreenshot(dialog, QString("database-check-") + language);
        Click(FindButton(dialog, "Fernwartung Starten"));
        EXPECT_TRUE(WaitUntil([&] { return !VisibleWindow<TTaskDialog>(); }));

        ShowLostDatabase(
            nullptr, translation, folders, desktop, QDateTime::currentDateTime(), [] {}, [&] { ++ends; });
        dialog = WaitForWindow<TTaskDialog>();
        SaveScreenshot(dialog, QString("database-lost-") + language);
        Click(FindButton(dialog, "Fernwartung Starten"));
        EXPECT_TRUE(WaitUntil([&] { return !VisibleWindow<TTaskDialog>(); }));
    }
    // Two languages with two dialogs each make four runs that end and four starts of the tool,
    // each without arguments.
    EXPECT_EQ(ends, 4);
    EXPECT_EQ(desktop.Programs, QList<QStringList>(4, {tool.fileName()}));
}

TEST(Rescue, ARestoreAskedForAfterARotationCutOffTakesTheOlderBackup)
{
    const TTempFolder program, user;
    const TFolders folders{program.Path(), user.Path()};
    const TDBBackup backup(folders.GetVURDBFile(), folders.GetVURBackupDir());
    const TTestTranslation translation("Deutsch");
    // Writes a number into the database by which its copies can be told apart. The fixed id makes
    // each call replace the one row.
    const auto setVersion = [&](int version) {
        TLiteDB db(folders.GetVURDBFile(), TLiteDB::TOpenMode::CreateUTF16);
        db.Exec("CREATE TABLE IF NOT EXISTS vursearches (id INTEGER PRIMARY KEY, version)");
        ASSERT_TRUE(db.Query("REPLACE INTO vursearches VALUES (1, ?)", {version}));
    };
    const auto version = [](const QString& file) {
        return TLiteDB(file, TLiteDB::TOpenMode::ReadOnly)
            .GetResult("SELECT version FROM vursearches")
            .FieldAsString(0);
    };
    int step = 1;
    // Cuts the backup off at its first rename, then at its second, and so on. The round in which
    // nothing is left to cut off runs the backup to its end and is the last one.
    for (bool isCutOff = true; isCutOff; ++step) {
        SCOPED_TRACE(step);
        // Every round starts from the same state: versions 1 and 2 are backed up and version 3 is
        // in use.
        QDir(folders.GetVURBackupDir()).removeRecursively();
        for (const int made : {1, 2}) {
            setVersion(made);
            ASSERT_TRUE(backup.MakeDBBackup());
        }
        setVersion(3);
        isCutOff = CutOffAt(step, TFileStep::Name, {"/backup/"}, [&] { std::ignore = backup.MakeDBBackup(); });

        // This only records the wish to restore; the files are exchanged by AtTheStart below.
        DoRestore(
            nullptr, translation, folders, [] {}, [] {});
        ClickButton(WaitForWindow<TTaskDialog>(), translation.GetMSG(Msg::Restore));
        EXPECT_TRUE(AnswerMessageBox().contains("wurde wiederhergestellt"));
        std::ignore = backup.AtTheStart();
        // Which version is the newest backup depends on where the rotation stopped. The database
        // is therefore compared with that backup file and not with a fixed number.
        EXPECT_EQ(version(folders.GetVURDBFile()), version(backup.GetLastVURBackupFile()));
    }
}

TEST(Rescue, TheProgramFolderIsShownAndTheRunEndsAlsoWhereTheDesktopCannotShowIt)
{
    TFakeDesktop desktop;
    int ends = 0;
    // The run must end in both cases; the return value alone tells whether the folder could be
    // shown.
    EXPECT_TRUE(RestartVUR(desktop, [&] { ++ends; }));
    EXPECT_EQ(desktop.Files, QStringList{QCoreApplication::applicationDirPath()});
    desktop.Works = false;
    EXPECT_FALSE(RestartVUR(desktop, [&] { ++ends; }));
    EXPECT_EQ(ends, 2);
}

TEST_F(Start, AnUpdateIsOfferedAndCanBeIgnored)
{
    program.StandIn.Control("update", {{"version", "9.0.0.0"}});
    program.SkipWelcome();
    program.Start();
    program.LogIn();

    auto* update = WaitForWindow<TFormUpdate>();
    SaveScreenshot(update, "update");
    EXPECT_TRUE(VisibleTexts(update).contains("9.0.0.0"));
    ClickButton(update, "Änderungen");
    EXPECT_EQ(program.Platform.Desktop().Links.size(), 1);
    // One step up from the preset number of days gives the 4 that must be stored.
    QTest::keyClick(FindWidget<QSpinBox>(update), Qt::Key_Up);
    ClickButton(update, "Ignorieren");
    EndSession();
    EXPECT_EQ(program.StoredSettings().UpdateIgnoreDays, 4);
}

TEST_F(Start, ASecondProcessLeavesTheFirstRunning)
{
    // The real executable runs here, and both processes inherit this variable, so they meet in the
    // same folder.
    qputenv("VUR_DATA_FOLDER", program.Folder.Path().toLocal8Bit());
    const QString executable = program.Folders().ProgramFile("vur");
    QProcess first;
    first.start(executable, {});
    // The socket file shows that the first process is far enough to be found by a second one.
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(program.Folder.Path("instance.socket")); }));

    EXPECT_EQ(QProcess::execute(executable), 0);
    // Waiting for 0 milliseconds merely asks whether the process has ended; false means that it
    // still runs.
    ASSERT_FALSE(first.waitForFinished(0));

    first.terminate();
    ASSERT_TRUE(first.waitForFinished());
    // A normal exit shows that the program answered the request to terminate by closing itself and
    // was not killed by the signal.
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
}
