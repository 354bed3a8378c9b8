#pragma once

#include "platform/platform.h"

#include <functional>

class QDateTime;
class QWidget;
class TTranslationHandling;

// What the dealer is offered when the user database is damaged.

/// Says that the database cannot be opened and offers the ways out. Every one of them ends in `onEnd`.
void ShowOpenFailure(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                     IDesktop& desktop, const QString& reason, const std::function<void()>& onEnd);

/// The same for a database that opens but fails its check, with which the dealer may also go on.
void ShowIntegrityFailure(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                          IDesktop& desktop, const std::function<void()>& onContinue,
                          const std::function<void()>& onEnd);

/// Says that another program holds the database, which is sound, and lets the dealer wait for it or quit.
void ShowDatabaseBusy(QWidget* parent, const TTranslationHandling& translation, const QString& reason,
                      const std::function<void()>& onRetry, const std::function<void()>& onEnd);

/// Offers the newest backup in place of a database that is missing or empty although backups of it exist; where every
/// backup is empty or damaged, a new database instead, once the backups are set aside in a folder named after `now`.
/// A backup that another program holds is waited for, and then said. `onRestored` follows the restore or the setting
/// aside, and all other ways out end in `onEnd`. No connection may be open.
void ShowLostDatabase(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                      IDesktop& desktop, const QDateTime& now, const std::function<void()>& onRestored,
                      const std::function<void()>& onEnd);

/// Asks, and puts the backup in the database's place. No connection may be open.
void DoRestore(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
               const std::function<void()>& onContinue, const std::function<void()>& onEnd);

/// Puts the complete copy of a restore that was cut off in the database's place, and says so. No connection may be
/// open.
void FinishRestore(QWidget* parent, const TTranslationHandling& translation, const TFolders& folders,
                   const std::function<void()>& onRestored, const std::function<void()>& onEnd);

/// Shows the program's folder on the desktop and ends the run, whether the desktop could show it or not. Answers
/// whether it could.
bool RestartVUR(IDesktop& desktop, const std::function<void()>& onEnd);
