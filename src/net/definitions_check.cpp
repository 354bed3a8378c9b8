#include "definitions_check.h"

#include "base/files.h"

namespace {

constexpr qsizetype ChecksumLength = 32;
constexpr std::chrono::seconds Timeout(5);

} // namespace

bool PriceDefinitionsNewAvailible(const QString& checksumFile, const QString& definitionsAddress,
                                  const THTTPOptions& options, const std::stop_token& stop)
{
    const QByteArray stored = ReadFile(checksumFile).ValueOr({}).trimmed();
    if (stored.size() != ChecksumLength)
        return true;
    const THTTPAnswer answer =
        TVURHTTP(options).HTTPMethod({.URL = definitionsAddress + "/chksmzip.dat", .Timeout = Timeout}, stop);
    return answer.IsOK() && answer.Body.trimmed() != stored;
}
