#include "batch_sender.h"

#include "base/compression.h"

namespace {

constexpr int CompressionLevel = 5;

} // namespace

void TBatchSender::Send()
{
    if (fIsSending || fQueue.isEmpty() || !IsDue())
        return;

    QStringList texts;
    for (const TQueued& queued : std::exchange(fQueue, {}))
        texts.prepend(queued.Text);

    auto post = [request = BeginSend(texts), options = fParts.Network()](const std::stop_token& stop) mutable {
        request.Method = "POST";
        request.MimeType = "application/json";
        request.Headers = {{"Content-Encoding", "deflate"}};
        request.Body = Deflate(request.Body, CompressionLevel);
        return TVURHTTP(options).HTTPMethod(request, stop);
    };
    fIsSending = true;
    fWorker.Run(this, std::move(post), [this](const THTTPAnswer&) {
        fIsSending = false;
        emit Sent();
    });
}
