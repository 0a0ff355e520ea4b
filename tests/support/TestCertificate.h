#pragma once

#include <string>

typedef struct x509_st X509;
typedef struct evp_pkey_st EVP_PKEY;

namespace harness {

// A self-signed certificate authority for 127.0.0.1 and its key, made fresh with OpenSSL for
// a test's https server; the client trusts it through engine::testing::HttpTrust.
class TestCertificate {
public:
    TestCertificate();
    ~TestCertificate();
    TestCertificate(const TestCertificate&) = delete;
    TestCertificate& operator=(const TestCertificate&) = delete;

    // Owned here; nullptr when making them failed.
    X509* certificate() const { return certificate_; }
    EVP_PKEY* key() const { return key_; }
    // The certificate in PEM form; empty when making it failed.
    const std::string& pem() const { return pem_; }

private:
    X509* certificate_ = nullptr;
    EVP_PKEY* key_ = nullptr;
    std::string pem_;
};

} // namespace harness
