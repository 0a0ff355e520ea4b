#pragma once

#include <string>

namespace engine::testing {

// Test hook: the certificate authorities the default HTTP transport verifies https peers
// against. Tests of https against a loopback server trust the certificate they made; the
// system's store is never read or changed.
class HttpTrust {
public:
    // From the next transfer on, only these PEM certificates are trusted.
    static void trustOnly(const std::string& pemCertificates);
    // The system's certificate authorities again.
    static void reset();
};

} // namespace engine::testing
