#pragma once

#include "model/data_entry.h"

/// The address under which to open an offer's page, given its own as `url`. Mobile shows a listing only a minute after
/// it has appeared; until then the data server at `vurServer` stands in.
QString GetURL(const TDataEntry& offer, const QString& url, const QString& vurServer, const QDateTime& now);
