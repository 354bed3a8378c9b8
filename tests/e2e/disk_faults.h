#pragma once

#include "support/file_steps/file_steps.h"

#include <QString>

// Faults of the disk that bind root too, and need no mount. `TFullDisk` stands beside the file steps, whose writes it
// refuses.

/// While it lives, no file can be made in, or removed from, the folder or any below it. Root gives up its right to do
/// so for the calling thread and those that it starts later, so this has to come before the program's start.
class TReadOnlyFolder
{
public:
    explicit TReadOnlyFolder(QString folder);
    ~TReadOnlyFolder();
    Q_DISABLE_COPY_MOVE(TReadOnlyFolder)

private:
    QString fFolder;
};

/// While it lives, the file may be read but not written; the same right of root is given up as above.
class TReadOnlyFile
{
public:
    explicit TReadOnlyFile(QString file);
    ~TReadOnlyFile();
    Q_DISABLE_COPY_MOVE(TReadOnlyFile)

private:
    QString fFile;
};
