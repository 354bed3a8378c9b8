#pragma once

#include <QJsonObject>

/// A car of the feed, 111 km north of the position 50, 7. `changes` replaces keys, and a null removes one.
QJsonObject CarItem(const QJsonObject& changes = {});
