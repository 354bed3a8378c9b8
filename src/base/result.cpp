/*
 * Turns failures of the system, the engine and the program into TError values. The two code tables
 * choose the cause, and a code without an entry stays Unnamed, so that only the reported words
 * describe it.
 */
#include "result.h"

#include <QtCore/qlogging.h>

#include <sqlite3.h>

#include <cerrno>

namespace {

TCause CauseOfSystem(int code)
{
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return TCause::DiskFull;
    case EFBIG:
        return TCause::FileTooLarge;
    case EIO:
        return TCause::DiskFailing;
    default:
        return TCause::Unnamed;
    }
}

TCause CauseOfEngine(int code)
{
    // The extended codes keep the primary one in their low byte.
    switch (code & 0xff) {
    // An extended code such as SQLITE_BUSY_SNAPSHOT, 517, is masked to 5 and lands here too.
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TCause::DatabaseLocked;
    // The engine reports this for a full disk and for a database at its size limit alike.
    case SQLITE_FULL:
        return TCause::DatabaseOrDiskFull;
    case SQLITE_READONLY:
        return TCause::DatabaseReadOnly;
    case SQLITE_IOERR:
        return TCause::DiskFailing;
    default:
        return TCause::Unnamed;
    }
}

} // namespace

TError TError::OfSystem(const QString& subject, int code)
{
    const QString words = qt_error_string(code);
    return {.Message = subject + ": " + words, .Cause = CauseOfSystem(code), .CauseWords = words};
}

TError TError::OfEngine(int code, const QString& words)
{
    return {.Message = words, .Cause = CauseOfEngine(code), .CauseWords = words};
}

TError TError::OfProgram(const QString& subject, TCause cause, const QString& words, const QStringList& arguments)
{
    return {.Message = subject + ": " + words, .Cause = cause, .CauseWords = words, .CauseArguments = arguments};
}

TError TError::About(const QString& subject) const
{
    // Only the front grows, so the message still ends with its cause words; a second call gives
    // "outer: inner: words".
    TError about = *this;
    about.Message = subject + ": " + Message;
    return about;
}
