#pragma once

#include <QString>

#include <map>

/// The values of a server.ini by their keys, which are unique across its sections.
using TServerIni = std::map<QString, QString>;

/// Every address leads to the given port of localhost, under its key as the path, and every secret is set.
TServerIni MakeServerIni(int port, const QString& caFile);

QByteArray ToIniText(const TServerIni& settings);
