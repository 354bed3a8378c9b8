#pragma once

#include "base/result.h"

#include <QByteArray>
#include <QFileDevice>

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

TResult<QByteArray> ReadFile(const QString& path);

/// Replaces the file as a whole, creating its folder if need be. After a failure the old file is still intact.
TStatus WriteFile(const QString& path, QByteArrayView content, TFileAccess access = TFileAccess::Default);

/// Moves `source` over `target` in one step, so that `target` is never missing or half written.
TStatus ReplaceFile(const QString& source, const QString& target);

/// Removes the temporary files that writes of `path` left beside it when they were cut off. Only the one process that
/// writes the file may call it.
void RemoveUnfinishedWrites(const QString& path);
