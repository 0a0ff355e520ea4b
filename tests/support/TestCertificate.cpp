#include "TestCertificate.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <memory>

namespace harness {

namespace {

// Adds the extension `id` with the text `value` (issuer and subject: the certificate itself).
bool addExtension(X509* certificate, int id, const char* value)
{
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, certificate, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, id, value);
    if (!extension) return false;
    // X509_add_ext() stores a copy, so the extension is freed here whether or not adding worked.
    bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    return added;
}

// A certificate for `key`, valid from an hour ago for a day, signed by itself.
X509* selfSigned(EVP_PKEY* key)
{
    X509* certificate = X509_new();
    if (!certificate) return nullptr;
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // The early start tolerates a clock that runs slightly behind.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 24L * 3600);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    X509_set_issuer_name(certificate, name);
    X509_set_pubkey(certificate, key);
    // Signing comes last because the signature covers every field and extension set before it. The
    // IP entry is what clients match when they connect by address.
    bool ok = addExtension(certificate, NID_basic_constraints, "critical,CA:TRUE") &&
              addExtension(certificate, NID_subject_alt_name, "IP:127.0.0.1") &&
              X509_sign(certificate, key, EVP_sha256()) > 0;
    if (ok) return certificate;
    X509_free(certificate);
    return nullptr;
}

std::string pemOf(X509* certificate)
{
    std::unique_ptr<BIO, int (*)(BIO*)> out(BIO_new(BIO_s_mem()), BIO_free);
    if (!out || PEM_write_bio_X509(out.get(), certificate) != 1) return "";
    char* data = nullptr;
    long length = BIO_get_mem_data(out.get(), &data);
    // `data` points into the BIO's own buffer, so the bytes are copied before `out` frees it.
    return std::string(data, static_cast<size_t>(length));
}

} // namespace

TestCertificate::TestCertificate()
{
    key_ = EVP_EC_gen("P-256");
    if (!key_) return;
    certificate_ = selfSigned(key_);
    if (certificate_) pem_ = pemOf(certificate_);
}

TestCertificate::~TestCertificate()
{
    // Both calls accept null, so a half-finished construction needs no special case.
    X509_free(certificate_);
    EVP_PKEY_free(key_);
}

} // namespace harness
