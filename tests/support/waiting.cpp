/*
 * Checks a condition about every millisecond and delivers events in between; a condition that
 * already holds succeeds even with a limit of zero.
 */
#include "waiting.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

bool WaitUntil(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const QDeadlineTimer deadline(limit);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(1);
        DeliverPendingEvents();
    }
    return true;
}

void DeliverPendingEvents()
{
    QCoreApplication::processEvents();
    // Outside a running event loop, processEvents leaves objects given to deleteLater() alive, so
    // their deletion is sent separately.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
