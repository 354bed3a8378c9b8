#pragma once

#include <QStringList>

#include <functional>

// The steps in which this process changes files, seen before each is taken, so that a test can look at the disk or
// end the process between any two of them.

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
