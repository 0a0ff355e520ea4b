// Base64 text (plist data, saved pictures): decoded as given; and the input taken as bytes is
// encoded and must decode back to itself.
#include "engine/Base64.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> decoded;
    int length = engine::Base64::decode(std::string(reinterpret_cast<const char*>(data), size), decoded);
    if (length != (length < 0 ? -1 : int(decoded.size())) || (length < 0 && !decoded.empty())) {
        std::fprintf(stderr, "decode returned %d with %zu bytes\n", length, decoded.size());
        std::abort();
    }

    std::vector<uint8_t> bytes(data, data + size);
    std::vector<uint8_t> again;
    engine::Base64::decode(engine::Base64::encode(bytes), again);
    if (again != bytes) {
        std::fprintf(stderr, "%zu bytes do not survive encode and decode\n", size);
        std::abort();
    }
    return 0;
}
