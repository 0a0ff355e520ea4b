#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class AssetStorage;

// Unpacks a downloaded zip archive into the asset storage. Every entry name is checked first;
// one unsafe entry refuses the whole archive before anything is written, and so does an archive
// of more than MAX_ENTRIES entries or whose entries together hold more than MAX_TOTAL_BYTES (or
// the caller's smaller limit).
// Entries larger than MAX_ENTRY_BYTES, or that fail their CRC, fail the archive (entries
// written before stay).
class ZipExtractor {
public:
    enum class Result { OK, UNSAFE_ENTRY, FAILED };

    // Bytes one unpacked entry may hold.
    static constexpr unsigned long long MAX_ENTRY_BYTES = 64ull << 20;
    // Bytes all unpacked entries of one archive may hold together.
    static constexpr unsigned long long MAX_TOTAL_BYTES = 256ull << 20;
    // Entries (files and folders) one archive may hold.
    static constexpr size_t MAX_ENTRIES = 10000;

    // Unpacks `archivePath` (a full path) into `folder` (relative to the storage root, "" or
    // ending in "/"), writing at most `maxBytes` (and MAX_TOTAL_BYTES) in all; `unpackedBytes`
    // is what the entries hold. `message` says why when the result is not OK.
    static Result extract(const std::string& archivePath, const std::string& folder, const AssetStorage& storage,
                          uint64_t maxBytes, uint64_t& unpackedBytes, std::string& message);
};

} // namespace engine
