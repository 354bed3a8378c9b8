#pragma once

#include "site.h"

#include <QJsonArray>
#include <QTcpServer>

/// A Growl listener on a port that the system picks. It keeps every message as it came.
class TGrowlListener
{
public:
    explicit TGrowlListener(TSite& site);

    /// Also listens on Growl's own port, unless something else does, and prints what arrives.
    void PlayLocalListener();

private:
    void Listen(QTcpServer& server, quint16 port);

    TSite& fSite;
    QTcpServer fServer;
    QTcpServer fLocalServer;
    QJsonArray fMessages;
};
