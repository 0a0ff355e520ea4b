/*
 * Converts bytes to padded Base64 text and back. The encode overloads all end in the pointer
 * version, which sizes the text up front and fills it in place. Decoding collects bytes in a
 * buffer of its own and hands them over at the end, so a failed call returns -1 and leaves the
 * output empty.
 */
#include "engine/Base64.h"

#include <climits>

namespace engine {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of an alphabet character, -1 for anything else (padding included).
int sextet(char c)
{
    if (c >= 'A' && c <= 'Z') {
        return c - 'A';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 26;
    }
    if (c >= '0' && c <= '9') {
        return c - '0' + 52;
    }
    if (c == '+') {
        return 62;
    }
    return c == '/' ? 63 : -1;
}

// Number of '=' at the end of `text` when padding is placed legally (only in the last quartet,
// at most two, nothing after it), else -1.
int paddingCount(const std::string& text)
{
    size_t first = text.find('=');
    if (first == std::string::npos) {
        return 0;
    }
    size_t count = text.size() - first;
    // Characters after the first '=' are caught here: "ab=c" has a count of 2 but is refused for
    // its 'c'.
    if (count > 2 || text.find_first_not_of('=', first) != std::string::npos) {
        return -1;
    }
    return static_cast<int>(count);
}

} // namespace

std::string Base64::encode(const uint8_t* data, size_t length)
{
    std::string out;
    // Null gives empty text whatever the length; an empty vector may pass null.
    if (data == nullptr) {
        return out;
    }
    // Rounds up to whole quartets: 4 bytes give 8 characters, 4 from the loop and 4 from the tail
    // below.
    out.resize((length + 2) / 3 * 4);
    char* at = &out[0];
    size_t whole = length / 3 * 3;
    // Whole triples first, written straight into the sized text.
    for (size_t i = 0; i < whole; i += 3, at += 4) {
        uint32_t chunk = static_cast<uint32_t>(data[i]) << 16 | static_cast<uint32_t>(data[i + 1]) << 8 | data[i + 2];
        at[0] = kAlphabet[(chunk >> 18) & 63];
        at[1] = kAlphabet[(chunk >> 12) & 63];
        at[2] = kAlphabet[(chunk >> 6) & 63];
        at[3] = kAlphabet[chunk & 63];
    }
    size_t remaining = length - whole;
    if (remaining > 0) {
        // Absent bytes count as zero bits, so the single byte 0x4D becomes "TQ==".
        uint32_t chunk = static_cast<uint32_t>(data[whole]) << 16;
        if (remaining > 1) {
            chunk |= static_cast<uint32_t>(data[whole + 1]) << 8;
        }
        at[0] = kAlphabet[(chunk >> 18) & 63];
        at[1] = kAlphabet[(chunk >> 12) & 63];
        at[2] = remaining > 1 ? kAlphabet[(chunk >> 6) & 63] : '=';
        at[3] = '=';
    }
    return out;
}

std::string Base64::encode(const std::string& bytes)
{
    return encode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

std::string Base64::encode(const std::vector<uint8_t>& bytes) { return encode(bytes.data(), bytes.size()); }

int Base64::decode(const std::string& text, std::vector<uint8_t>& out)
{
    out.clear();
    if (text.empty()) {
        return 0;
    }
    int padding = paddingCount(text);
    // The size limit exists because the byte count is returned as an int.
    if (text.size() % 4 != 0 || padding < 0 || text.size() / 4 * 3 > static_cast<size_t>(INT_MAX)) {
        return -1;
    }
    std::vector<uint8_t> decoded;
    decoded.reserve(text.size() / 4 * 3);
    size_t dataLength = text.size() - static_cast<size_t>(padding);
    uint32_t bits = 0;
    int bitCount = 0;
    for (size_t i = 0; i < dataLength; ++i) {
        int value = sextet(text[i]);
        if (value < 0) {
            return -1;
        }
        // Bits queue up until a byte is complete. For "TQ==", T (19) and Q (16) make 1232 in 12
        // bits; shifting right by 4 yields 77, and the mask keeps only the 4 bits not yet used.
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            decoded.push_back(static_cast<uint8_t>(bits >> bitCount));
            bits &= (1u << bitCount) - 1;
        }
    }
    out.swap(decoded);
    return static_cast<int>(out.size());
}

} // namespace engine
