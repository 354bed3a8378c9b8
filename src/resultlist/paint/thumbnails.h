#pragma once

#include "base/bg_worker.h"
#include "resultlist/list_row.h"

#include <QCache>
#include <QPixmap>
#include <QSet>

/// The pictures of the cards that were shown last, at the size of a card. Lives on the UI thread and decodes on one
/// of its own, which it starts with the first picture.
class TThumbnails final : public QObject
{
    Q_OBJECT

public:
    TThumbnails();

    /// Nothing while the row's picture is being decoded, and a null pixmap when it is no picture.
    std::optional<QPixmap> Find(const TVURDataEntry& row, qreal pixelRatio);

signals:
    void Decoded();

private:
    using TKey = std::pair<quint64, qreal>;

    void Decode(const TKey& key, const QByteArray& picture);

    QCache<TKey, QPixmap> fPixmaps;
    QSet<TKey> fPending;
    std::optional<TVURBGWorker> fWorker;
};
