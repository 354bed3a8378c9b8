#pragma once

#include <QStringList>

#include <functional>
#include <optional>

// The steps in which this process changes files, seen before each is taken, so that a test can look at the disk or
// end the process between any two of them, or refuse them as a full disk does.

enum class TFileStep {
    /// A rename, a new link or a removal: the step in which a file changes its name or loses it.
    Name,
    /// A write of content.
    Content,
};

/// While it lives, `watch` sees every step that changes a file whose path holds one of the fragments, on any thread and
/// before the step is taken. What `watch` does to files itself is not seen. One at a time.
class TFileStepWatch
{
public:
    TFileStepWatch(const QStringList& fragments, std::function<void(TFileStep)> watch);
    ~TFileStepWatch();
    Q_DISABLE_COPY_MOVE(TFileStepWatch)
};

/// Runs `work` in a child process that ends, as if killed, before its `step`th step of that kind, or of any kind, that
/// changes a file whose path holds one of the fragments. `holds`, where given, has to be true before each step. Answers
/// whether the work was cut off there, rather than done with fewer steps.
bool CutOffAt(int step, std::optional<TFileStep> kind, const QStringList& fragments, const std::function<void()>& work,
              const std::function<bool()>& holds = {});

/// Where a full disk shows: at each write, or only once the content is synced, as on a file system that finds room
/// late, or once a file is renamed, where a folder has no room left for the name.
enum class TFullAt { Write, Sync, Rename };

/// While it lives, each step of this process of that kind on a file below the folder fails for want of space. It needs
/// no mount and binds root too.
class TFullDisk
{
public:
    explicit TFullDisk(const QString& folder, TFullAt at = TFullAt::Write);
    ~TFullDisk();
    Q_DISABLE_COPY_MOVE(TFullDisk)
};

/// While it lives, the `step`th rename, link or removal of a file whose path holds one of the fragments fails, as on a
/// failing disk. It counts on any thread, alongside a `TFileStepWatch`.
class TFailedStep
{
public:
    TFailedStep(int step, const QStringList& fragments);
    ~TFailedStep();
    Q_DISABLE_COPY_MOVE(TFailedStep)

    /// Whether the step was reached, rather than all done in fewer.
    bool HasFailed() const;
};

/// While it lives, no file below the folder gets a second name by a link, as on a file system that has none (FAT,
/// exFAT).
class TWithoutLinks
{
public:
    explicit TWithoutLinks(const QString& folder);
    ~TWithoutLinks();
    Q_DISABLE_COPY_MOVE(TWithoutLinks)
};

/// While it lives, the system tells of no file the moment it was made, as a file system that does not keep it.
class TWithoutBirthTimes
{
public:
    TWithoutBirthTimes();
    ~TWithoutBirthTimes();
    Q_DISABLE_COPY_MOVE(TWithoutBirthTimes)
};
