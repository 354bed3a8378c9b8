/*
 * Turns a password into text that can stand in an ini file, and back. Seal and Open share one
 * layout, nonce then tag then ciphertext, all in Base64, and both go through Transform, which runs
 * the cipher in either direction. The key is read from its file on each call and not kept in the
 * object.
 */
#include "secret_box.h"

#include "base/files.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace {

constexpr int KeySize = 32;
constexpr int NonceSize = 12;
constexpr int TagSize = 16;

// The values 0 and 1 go straight to EVP_CipherInit_ex as its direction argument, so their order
// matters.
enum TDirection { Decipher, Encipher };

uchar* Bytes(QByteArray& bytes)
{
    return reinterpret_cast<uchar*>(bytes.data());
}

/// Empty when the system has no randomness to give.
QByteArray RandomBytes(int count)
{
    QByteArray bytes(count, 0);
    return RAND_bytes(Bytes(bytes), count) == 1 ? bytes : QByteArray();
}

/// Transforms `data` in place. Enciphering fills `tag`; deciphering checks it.
bool Transform(TDirection direction, QByteArray key, QByteArray nonce, QByteArray& data, QByteArray& tag)
{
    // The context is freed on every way out, including a failed step.
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owner.get();
    int size = 0;
    // The steps form one chain that stops at the first failure. The sizes are checked first
    // because OpenSSL gets bare pointers and would read past a short key or nonce. When
    // deciphering, the tag must be set before the final step, which compares it; when enciphering,
    // it exists only after that step.
    return cipher && key.size() == KeySize && nonce.size() == NonceSize &&
           EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, Bytes(key), Bytes(nonce), direction) == 1 &&
           EVP_CipherUpdate(cipher, Bytes(data), &size, Bytes(data), static_cast<int>(data.size())) == 1 &&
           (direction == Encipher || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, TagSize, Bytes(tag)) == 1) &&
           EVP_CipherFinal_ex(cipher, Bytes(data) + size, &size) == 1 &&
           (direction == Decipher || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, TagSize, Bytes(tag)) == 1);
}

} // namespace

TResult<QString> TSecretBox::Seal(const QString& secret) const
{
    if (secret.isEmpty())
        return QString();

    QByteArray key = ReadFile(fKeyFile).ValueOr({});
    if (key.size() != KeySize) {
        key = RandomBytes(KeySize);
        if (const TStatus written = WriteFile(fKeyFile, key, TFileAccess::OwnerOnly); !written)
            return written.Error();
    }

    // A fresh nonce for each call: GCM loses its protection when one is used twice under the same
    // key.
    const QByteArray nonce = RandomBytes(NonceSize);
    QByteArray data = secret.toUtf8();
    QByteArray tag(TagSize, 0);
    if (!Transform(Encipher, key, nonce, data, tag))
        return TError{"AES-256-GCM is not available"};
    // A secret of 5 bytes gives 12 + 16 + 5 = 33 bytes, which are 44 characters of Base64.
    return QString::fromLatin1((nonce + tag + data).toBase64());
}

std::optional<QString> TSecretBox::Open(const QString& sealed) const
{
    const QByteArray bytes = QByteArray::fromBase64(sealed.toLatin1());
    // At least one byte must follow the nonce and tag, since Seal makes no envelope for an empty
    // secret. An empty text ends here too.
    if (bytes.size() <= NonceSize + TagSize)
        return std::nullopt;

    QByteArray tag = bytes.sliced(NonceSize, TagSize);
    QByteArray data = bytes.sliced(NonceSize + TagSize);
    // On failure `data` may already hold deciphered but unproven bytes, so it is dropped.
    if (!Transform(Decipher, ReadFile(fKeyFile).ValueOr({}), bytes.first(NonceSize), data, tag))
        return std::nullopt;
    return QString::fromUtf8(data);
}
