/*
 * Asks the dealer what to do about a database that is damaged, held or lost, or due for a restore,
 * and carries out the answer. `DatabaseError` builds the common dialog, which three of the
 * functions adapt before they show it. Control goes on through callbacks, with `onEnd` as the way
 * out of the program. The state is in the database file and its backups, so a retry looks at them
 * afresh.
 */
#include "database_rescue.h"

#include "base/dates.h"
#include "base/lite_db.h"
#include "db/db_backup.h"
#include "ui/gui_utils.h"
#include "ui/task_dialog.h"
#include "ui/translation.h"

#include <QFileInfo>

namespace {

// The offer of remote support is German in every language.
constexpr const char* RemoteSupport = "Fernwartung Starten";
constexpr const char* RemoteSupportHint = "Problem mit Hilfe des Supports lösen.";

/// The dialog about a database that cannot be trusted, with the ways out that all end in `onEnd`.
TTaskDialogContent DatabaseError(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                                 IDesktop& desktop, const std::function<void()>& onEnd)
{
    // The commands run after this function has returned, so the lambdas copy `parent`, `folders`
    // and `onEnd`, which may be a temporary of the caller. `translation` and `desktop` are held by
    // reference and must outlive the dialog.
    const auto endWith = [=, &translation](Msg message) {
        TGUIUtils::ShowError(parent, translation.GetMSG(message), onEnd);
    };
    // The restore itself happens in the new process, which waits up to 15 seconds
    // (`RestartPatience`) for this one to go. That is why a successful start leads straight to
    // `onEnd`, without a message to answer first.
    const auto restart = [=, &desktop] {
        if (desktop.StartProgram(QCoreApplication::applicationFilePath(), {RestoreSwitch}))
            onEnd();
        else
            endWith(Msg::RestoreFailed);
    };
    const auto callSupport = [=, &desktop] {
        if (desktop.StartRemoteDesktop(folders))
            onEnd();
        else
            endWith(Msg::NoRemoteSupport);
    };
    const auto giveUp = [=] { endWith(Msg::CannotRunWithoutDatabase); };

    // The order of the commands matters to the callers: `ShowLostDatabase` replaces the first one,
    // and `ShowIntegrityFailure` inserts its own right after it.
    return {
        .Caption = translation.GetMSG(Msg::DatabaseErrorCaption),
        .Text = translation.GetMSG(Msg::DatabaseNotOpened),
        .Icon = QStyle::SP_MessageBoxCritical,
        .Commands =
            {
                {translation.GetMSG(Msg::RestartAndRestore), translation.GetMSG(Msg::RestartAndRestoreHint), restart},
                {RemoteSupport, RemoteSupportHint, callSupport},
                {translation.GetMSG(Msg::Quit), translation.GetMSG(Msg::QuitUnrepairedHint), giveUp},
            },
        .ExpandCaption = translation.GetMSG(Msg::DatabaseErrorDetails),
        .OnCancel = giveUp,
    };
}

/// What the dealer loses and keeps by restoring a backup written then.
QString RestoreHint(const TTranslationHandling& translation, const TFolders& folders, const QDateTime& written)
{
    QStringList hint = {translation.GetMSG(Msg::BackupWritten, {DateTimeToText(written)}),
                        translation.GetMSG(Msg::RestoreHint)};
    // A missing file leaves nothing to keep.
    if (QFile::exists(folders.GetVURDBFile()))
        hint << translation.GetMSG(Msg::OldDatabaseKept);
    // Two sentences if the database file is missing, else three. The file is looked for when the
    // dialog is built, not when it is answered.
    return hint.join(u' ');
}

/// Says how putting a backup in the database's place went.
void SayHowTheRestoreWent(QWidget* parent, const TTranslationHandling& translation, const TStatus& restored,
                          const std::function<void()>& onRestored, const std::function<void()>& onFailed)
{
    if (restored)
        TGUIUtils::ShowInformation(parent, translation.GetMSG(Msg::Restored), onRestored);
    else
        TGUIUtils::ShowError(parent,
                             translation.GetMSG(Msg::RestoreFailed) + "\n\n" + translation.GetFailure(restored.Error()),
                             onFailed);
}

} // namespace

void ShowOpenFailure(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                     IDesktop& desktop, const QString& reason, const std::function<void()>& onEnd)
{
    TTaskDialogContent content = DatabaseError(parent, translation, folders, desktop, onEnd);
    content.ExpandedText = translation.GetMSG(Msg::DatabaseErrorCauses) + "\n\n" + reason;
    TTaskDialog::Show(parent, std::move(content));
}

void ShowIntegrityFailure(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                          IDesktop& desktop, const std::function<void()>& onContinue,
                          const std::function<void()>& onEnd)
{
    TTaskDialogContent content = DatabaseError(parent, translation, folders, desktop, onEnd);
    content.ExpandedText = translation.GetMSG(Msg::IntegrityCheckFailed);
    // Takes the second place, between the restart and the remote support. `onContinue` runs
    // directly, with no further question.
    content.Commands.insert(content.Commands.begin() + 1, {translation.GetMSG(Msg::ContinueAnyway),
                                                           translation.GetMSG(Msg::ContinueAnywayHint), onContinue});
    TTaskDialog::Show(parent, std::move(content));
}

// Does not build on `DatabaseError`: a file that is merely held may be in order, so neither a
// restore nor support is offered. Quitting and closing the dialog both call `onEnd` at once,
// without the closing message that `giveUp` shows.
void ShowDatabaseBusy(QWidget* parent, const TTranslationHandling& translation, const QString& reason,
                      const std::function<void()>& onRetry, const std::function<void()>& onEnd)
{
    TTaskDialog::Show(parent,
                      {
                          .Caption = translation.GetMSG(Msg::DatabaseBusyCaption),
                          .Text = translation.GetMSG(Msg::DatabaseBusy),
                          .Icon = QStyle::SP_MessageBoxWarning,
                          .Commands =
                              {
                                  {translation.GetMSG(Msg::TryAgain), translation.GetMSG(Msg::TryAgainHint), onRetry},
                                  {translation.GetMSG(Msg::Quit), translation.GetMSG(Msg::QuitUnrepairedHint), onEnd},
                              },
                          .ExpandCaption = translation.GetMSG(Msg::DatabaseErrorDetails),
                          .ExpandedText = reason,
                          .OnCancel = onEnd,
                      });
}

// Has three outcomes. If the newest backup is held, the dealer can retry or quit; if it can be
// used, it is offered for a restore; if there is none, a new database is offered. `onRestored`
// means that the start may go on: `TApplication` passes `OpenDatabase`, which examines the files
// again.
void ShowLostDatabase(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                      IDesktop& desktop, const QDateTime& now, const std::function<void()>& onRestored,
                      const std::function<void()>& onEnd)
{
    const TDBBackup backup(folders.GetVURDBFile(), folders.GetVURBackupDir());
    // As long as the start waits for the database.
    const std::optional<TBackupFile> newest = backup.NewestSoundBackup(WorkerPatience);
    if (newest && newest->Kind.State == TDBFileState::Held) {
        // An older one may lack what the held one holds, so it is not offered in its place.
        const auto retry = [=, &translation, &desktop] {
            // Searches for the newest backup again, as it may be free by now or another may have
            // taken its place. `now` stays that of the first call.
            ShowLostDatabase(parent, translation, folders, desktop, now, onRestored, onEnd);
        };
        ShowDatabaseBusy(parent, translation, translation.GetFailure(newest->Kind.Shortcoming(newest->Path)), retry,
                         onEnd);
        return;
    }

    TTaskDialogContent content = DatabaseError(parent, translation, folders, desktop, onEnd);
    content.Text = translation.GetMSG(Msg::DatabaseEmpty);
    // This dialog sets no `ExpandedText`, so the caption for it goes too.
    content.ExpandCaption.clear();
    if (newest) {
        const auto restore = [=, &translation] {
            SayHowTheRestoreWent(parent, translation, backup.RestoreVURBackUpFile(newest->Path), onRestored, onEnd);
        };
        // Replaces the restart: the restore runs in this process, on the very file found above, as
        // the lambda holds copies of `backup` and `newest`.
        content.Commands.front() = {translation.GetMSG(Msg::RestoreNewest),
                                    RestoreHint(translation, folders, newest->Kind.Written), restore};
    } else {
        const auto startAnew = [=, &translation] {
            // The backups stay where they are until the dealer picks this command. If they cannot
            // be set aside, the run ends instead of going on to a new database.
            const TResult<QString> folder = backup.SetAsideBackups(now);
            if (folder)
                TGUIUtils::ShowInformation(parent, translation.GetMSG(Msg::BackupsSetAside, {*folder}), onRestored);
            else
                TGUIUtils::ShowError(
                    parent, translation.GetMSG(Msg::BackupsNotSetAside, {translation.GetFailure(folder.Error())}),
                    onEnd);
        };
        content.Text += "\n\n" + translation.GetMSG(Msg::NoSoundBackup);
        content.Commands.front() = {translation.GetMSG(Msg::NewDatabase), translation.GetMSG(Msg::NewDatabaseHint),
                                    startAnew};
    }
    TTaskDialog::Show(parent, std::move(content));
}

void DoRestore(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
               const std::function<void()>& onContinue, const std::function<void()>& onEnd)
{
    const TDBBackup backup(folders.GetVURDBFile(), folders.GetVURBackupDir());
    // The older one, as it was before a rotation that was cut off.
    std::ignore = backup.MendCutOffRotation();
    // Asked after the mending, which may bring a backup back. The result of the mending is ignored
    // because this check decides.
    if (!backup.HasBackup()) {
        TGUIUtils::ShowError(parent, translation.GetMSG(Msg::NoBackup), onEnd);
        return;
    }

    const auto restore = [=, &translation] {
        // `onContinue` follows a failure too, once the error has been shown: the start goes on to
        // `OpenDatabase`, which judges the database for itself and has its own ways out.
        SayHowTheRestoreWent(parent, translation, backup.RestoreVURBackUpFile(), onContinue, onContinue);
    };
    const QString hint = RestoreHint(translation, folders, QFileInfo(backup.GetLastVURBackupFile()).lastModified());

    TTaskDialog::Show(parent,
                      {
                          .Caption = translation.GetMSG(Msg::RestoreCaption),
                          .Text = translation.GetMSG(Msg::RestoreQuestion),
                          .Icon = QStyle::SP_MessageBoxCritical,
                          .Commands =
                              {
                                  {translation.GetMSG(Msg::Restore), hint, restore},
                                  {translation.GetMSG(Msg::Quit), translation.GetMSG(Msg::QuitUnrestoredHint), onEnd},
                              },
                          .OnCancel = onEnd,
                      });
}

// Asks nothing and does the work before a box opens. A failure leads to `onEnd`, as `onRestored`
// is `OpenDatabase` in `TApplication` and could come straight back here.
void FinishRestore(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                   const std::function<void()>& onRestored, const std::function<void()>& onEnd)
{
    const TDBBackup backup(folders.GetVURDBFile(), folders.GetVURBackupDir());
    SayHowTheRestoreWent(parent, translation, backup.FinishRestore(), onRestored, onEnd);
}

// Opens the program's folder and then calls `onEnd` whether or not that worked, so the end is
// already under way when the caller gets the result.
bool RestartVUR(IDesktop& desktop, const std::function<void()>& onEnd)
{
    const bool shown = desktop.OpenFile(QCoreApplication::applicationDirPath());
    onEnd();
    return shown;
}
