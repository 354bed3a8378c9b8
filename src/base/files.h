#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QFile>

#include <optional>

/// Who may read a file that is written, and the folders made for it. What is left empty the process's umask decides,
/// and a file that is replaced keeps its own permissions unless they are forced. A plain value.
struct TFileAccess
{
    std::optional<QFileDevice::Permissions> File;
    std::optional<QFileDevice::Permissions> Folder;
    bool IsForced = false;

    static const TFileAccess Default;
    static const TFileAccess OwnerOnly;
};

inline constexpr TFileAccess TFileAccess::Default{};
inline constexpr TFileAccess TFileAccess::OwnerOnly{.File = QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                                                    .IsForced = true};

/// Whether a save waits until its content is on the disk, or leaves it to the system to write it there when it will,
/// for files that can be had again.
enum class TFlush { ToDisk, LeftToSystem };

TResult<QByteArray> ReadFile(const QString& path);

/// The one way in which the program saves a file: into a temporary file beside it whose name carries the program's
/// mark, which `Commit` puts in the file's place in one step, so that the file is never missing or half written. Until
/// then, and after any failure, the old file stays as it was; a save that is not committed leaves nothing. Its folder
/// is made if need be. The first failure holds for the rest of the save. Lives on one thread at a time.
class TFileSave
{
public:
    explicit TFileSave(const QString& path, TFileAccess access = TFileAccess::Default, TFlush flush = TFlush::ToDisk);
    ~TFileSave();
    Q_DISABLE_COPY_MOVE(TFileSave)

    TStatus Write(QByteArrayView content);
    TStatus Commit();

private:
    /// Removes the temporary file while it is open.
    void Discard();
    void Fail(const QString& reason);
    /// Fails for the reason that the system gave as `errno`.
    void FailWith(int code);

    QString fTarget;
    QFile fFile;
    TFlush fFlush;
    TStatus fStatus;
};

/// Saves the file as a whole, with `TFileSave`.
TStatus WriteFile(const QString& path, QByteArrayView content, TFileAccess access = TFileAccess::Default,
                  TFlush flush = TFlush::ToDisk);

/// The file that a save of `path` replaces: where `path` is a link, the file that it leads to, which the save's
/// temporary file stands beside. The link stays, and leads to the new file.
QString SaveTarget(const QString& path);

/// Moves `source` over `target` in one step, so that `target` is never missing or half written.
TStatus ReplaceFile(const QString& source, const QString& target);

/// A name for a folder of work in progress beside `path`, for `QTemporaryDir`: it carries the mark of the temporary
/// files of `TFileSave`, and is removed with them.
QString UnfinishedFolderTemplate(const QString& path);

/// Removes what saves left in the folder and all folders below it when they were cut off: every file and folder whose
/// name carries the mark of the temporary files of `TFileSave`, and nothing else, and beside the file that each link to
/// a file among them leads to, what a save through that link left. Links to folders are followed only for
/// `linkedFolders`, named by their paths from the folder, where the program saves all the same. Only the one process
/// that saves there may call it, while it saves nothing.
void RemoveUnfinishedWrites(const QString& folder, const QStringList& linkedFolders = {});
