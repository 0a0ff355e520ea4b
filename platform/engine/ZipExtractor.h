#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

class AssetStorage;

// Unpacks a downloaded zip archive into the asset storage, one entry at a time and each entry
// in pieces, so memory does not grow with the entries' sizes. Every entry name is judged on its
// own as a plain name (AssetStorage::isPlainName) and then, below the archive's folder, as a
// safe path; one bad entry refuses the whole archive before anything is written, and so does
// an archive of more than MAX_ENTRIES entries, an entry listed over MAX_ENTRY_BYTES, entries
// together over MAX_TOTAL_BYTES (or the caller's smaller limit), or entries that do not fit on
// the disk. An entry that fails its CRC or holds more than it lists refuses the archive
// (entries written before stay).
class ZipExtractor {
public:
    enum class Result {
        OK,
        UNSAFE_ENTRY,
        // Not a readable archive, over a limit, or an entry that does not read back whole.
        REFUSED,
        // The listed entries do not fit on the disk.
        NO_ROOM,
        // An entry could not be written for lack of room.
        DISK_FULL,
        WRITE_FAILED,
    };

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
