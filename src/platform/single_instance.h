#pragma once

#include "platform/folders.h"

#include <QLocalServer>
#include <QLockFile>

/// Keeps the program to one instance for each data folder, and takes what other processes of the same user hand over
/// to it. Lives on the UI thread.
class TSingleInstance : public QObject
{
    Q_OBJECT

public:
    explicit TSingleInstance(const TFolders& folders);

    /// False when another instance still runs after `patience`. A folder that takes no lock keeps nobody out.
    bool Acquire(std::chrono::milliseconds patience = {});

    /// Hands a payload to the running instance; an empty one only asks it to show itself. Blocks for a moment.
    bool Send(const QByteArray& payload) const;

signals:
    void StartedAgain();
    void PayloadReceived(const QByteArray& payload);

private:
    void Accept();

    QString fSocketPath;
    QLockFile fLock;
    QLocalServer fServer;
};
