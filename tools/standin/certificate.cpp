#include "certificate.h"

#include <QRandomGenerator>

#include <openssl/x509v3.h>

#include <stdexcept>

namespace {

constexpr long SecondsPerDay = 24 * 60 * 60;

void Require(bool succeeded)
{
    if (!succeeded)
        throw std::runtime_error("The certificate could not be made.");
}

void AddExtension(X509* certificate, int id, const char* value)
{
    const std::unique_ptr<X509_EXTENSION, decltype(&X509_EXTENSION_free)> extension(
        X509V3_EXT_conf_nid(nullptr, nullptr, id, value), X509_EXTENSION_free);
    Require(extension && X509_add_ext(certificate, extension.get(), -1));
}

void Describe(X509* certificate)
{
    X509_set_version(certificate, X509_VERSION_3);
    ASN1_INTEGER_set_uint64(X509_get_serialNumber(certificate), QRandomGenerator::system()->generate64());
    X509_gmtime_adj(X509_getm_notBefore(certificate), -SecondsPerDay);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 365 * SecondsPerDay);

    const unsigned char title[] = "VUR Rido stand-in";
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_NID(name, NID_commonName, MBSTRING_ASC, title, -1, -1, 0);
    X509_set_issuer_name(certificate, name);
    AddExtension(certificate, NID_subject_alt_name, "DNS:localhost");
}

QByteArray ToPem(X509* certificate)
{
    const std::unique_ptr<BIO, decltype(&BIO_free)> memory(BIO_new(BIO_s_mem()), BIO_free);
    Require(memory && PEM_write_bio_X509(memory.get(), certificate));
    char* text = nullptr;
    const long size = BIO_get_mem_data(memory.get(), &text);
    return {text, size};
}

} // namespace

TCertificate::TCertificate() : fContext(SSL_CTX_new(TLS_server_method()), SSL_CTX_free)
{
    const std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    const std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    Require(fContext && key && certificate);

    Describe(certificate.get());
    Require(X509_set_pubkey(certificate.get(), key.get()) && X509_sign(certificate.get(), key.get(), EVP_sha256()));
    Require(SSL_CTX_use_certificate(fContext.get(), certificate.get()) &&
            SSL_CTX_use_PrivateKey(fContext.get(), key.get()));
    fPem = ToPem(certificate.get());
}
