/*
 * Hands certificates to a static setter of the curl transport, so changing them needs no transport
 * instance.
 */
#include "engine/testing/HttpTrust.h"

#include "CurlTransport.h"

namespace engine::testing {

void HttpTrust::trustOnly(const std::string& pemCertificates)
{
    CurlTransport::setTrustedCertificates(pemCertificates);
}

void HttpTrust::reset() { CurlTransport::setTrustedCertificates(""); }

} // namespace engine::testing
