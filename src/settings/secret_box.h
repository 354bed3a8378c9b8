#pragma once

#include "base/result.h"

#include <optional>

/// Enciphers stored passwords with AES-256-GCM, under a random key in a file that only its owner can read.
class TSecretBox
{
public:
    explicit TSecretBox(QString keyFile) : fKeyFile(std::move(keyFile)) {}

    /// The text to store, which is empty for an empty secret. Makes the key file when it is first needed.
    TResult<QString> Seal(const QString& secret) const;

    /// Nothing when the text was changed, or sealed under another key.
    std::optional<QString> Open(const QString& sealed) const;

private:
    QString fKeyFile;
};
