#pragma once

#include "alerts/remote/batch_sender.h"
#include "model/data_entry.h"

/// An offer's block of the notification mail. That of a car has a placeholder line for its average price.
QString BuildNotifyText(const TDataEntry& offer, bool desktopView = false);

/// Has the mail service tell the dealer of new offers. Lives on the UI thread.
class TMailNotify final : public TBatchSender
{
public:
    explicit TMailNotify(const TRunParts& parts) : TBatchSender(parts), fLastMailNotify(parts.Clock.Ticks()) {}

    void Add(const TDataEntry& offer);

    /// Praises a car that is still waiting for its mail.
    void AddAVGPriceIfExists(const QString& intId, const QString& avgPrice);

private:
    bool IsDue() const override;
    THTTPRequest BeginSend(const QStringList& texts) override;

    std::chrono::milliseconds fLastMailNotify;
};
