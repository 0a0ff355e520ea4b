/*
 * Computes MD5 digests as lowercase hex text, for bytes in memory or for a file read in chunks.
 * Both feed an Md5Digest, whose ok_ flag drops at the first OpenSSL failure and makes the later
 * steps do nothing.
 */
#include "engine/Md5.h"

#include <openssl/evp.h>

#include <cstdio>
#include <memory>

namespace engine {

namespace {

// An MD5 computation in progress; empty digest text when OpenSSL fails at any step.
class Md5Digest {
public:
    Md5Digest() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free)
    {
        ok_ = context_ && EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr) == 1;
    }

    void update(const void* data, size_t length)
    {
        // An empty block is skipped without touching ok_, so empty input still gets the digest of
        // zero bytes.
        if (ok_ && length > 0) {
            ok_ = EVP_DigestUpdate(context_.get(), data, length) == 1;
        }
    }

    std::string finishHex()
    {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int digestLength = 0;
        if (!ok_ || EVP_DigestFinal_ex(context_.get(), digest, &digestLength) != 1) {
            return "";
        }
        static const char kDigits[] = "0123456789abcdef";
        std::string text;
        for (unsigned int i = 0; i < digestLength; ++i) {
            // The high half goes first: the byte 0x3f gives "3" and then "f".
            text += kDigits[digest[i] >> 4];
            text += kDigits[digest[i] & 15];
        }
        return text;
    }

private:
    std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context_;
    bool ok_ = false;
};

} // namespace

std::string Md5::hex(const void* data, size_t length)
{
    Md5Digest digest;
    // Null data is hashed like empty input.
    if (data != nullptr) {
        digest.update(data, length);
    }
    return digest.finishHex();
}

std::string Md5::hex(const std::string& bytes) { return hex(bytes.data(), bytes.size()); }

std::string Md5::hexOfFile(const std::string& fullPath)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fullPath.c_str(), "rb"), std::fclose);
    if (!file) {
        return "";
    }
    Md5Digest digest;
    char buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        digest.update(buffer, count);
    }
    // fread returns 0 at the end and on an error alike; without this check a partly read file
    // would get a normal-looking digest.
    if (std::ferror(file.get())) {
        return "";
    }
    return digest.finishHex();
}

} // namespace engine
