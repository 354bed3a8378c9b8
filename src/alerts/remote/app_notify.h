#pragma once

#include "alerts/remote/batch_sender.h"
#include "model/data_entry.h"

class TJsonWriter;

/// Sends new offers to the phones that are linked to the account. Lives on the UI thread.
class TVURNotifyClient final : public TBatchSender
{
public:
    explicit TVURNotifyClient(const TRunParts& parts) : TBatchSender(parts) {}

    void Add(const TDataEntry& offer);

private:
    THTTPRequest BeginSend(const QStringList& texts) override;
};

/// A linked phone.
struct TVURNotifyDevice
{
    QString DeviceName;
    QString DeviceID;

    bool operator==(const TVURNotifyDevice&) const = default;
};

enum class TDevicesStatus { Listed, RequestFailed, NoUserName };

using TVURNotifyServerDevicesResult = std::function<void(TDevicesStatus, const QList<TVURNotifyDevice>&)>;
using TVURNotifyServerResult = std::function<void(bool success, const QString& message)>;

/// Links phones to the account. Lives on the UI thread, and calls back there unless `context` is gone by then. An
/// empty argument is answered at once, and an unreadable answer not at all.
class TVURNotifyServerAPI
{
public:
    explicit TVURNotifyServerAPI(const TRunParts& parts) : fParts(parts) {}

    void GetDevices(const QString& userName, QObject* context, TVURNotifyServerDevicesResult done);

    /// Registers the code with which a phone can link itself.
    void SetUniqueCode(const QString& userName, const QString& uniqueCode, QObject* context,
                       TVURNotifyServerResult done);

    /// Replaces that code, which shuts the linked phones out.
    void Unlink(const QString& userName, const QString& oldCode, const QString& newCode, QObject* context,
                TVURNotifyServerResult done);

private:
    void Post(const QString& path, const TJsonWriter& body, QObject* context,
              std::function<void(const THTTPAnswer&)> done);

    const TRunParts& fParts;
    /// One thread, so that a new code is never overtaken by the registration of the old one.
    TVURBGWorker fWorker{1};
};
