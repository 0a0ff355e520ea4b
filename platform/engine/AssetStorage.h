#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A folder that asset-update downloads are written into, and the only way they get written. A
// relative path is safe when it is a plain name (below), names no reserved file, and, with
// symbolic links followed, lands inside the folder and inside the install folder that the
// files will later be moved to; nothing is ever written, nor any folder created, for an unsafe
// path. Reserved: a component equal to one of the reserved names, ending in DOWNLOAD_SUFFIX or
// holding TEMPORARY_MARK.
class AssetStorage {
public:
    // How storing one downloaded asset ended. The refusals (see isRefusal) come from what the
    // manifest or the archive says, so fetching the asset again cannot change them.
    enum class Outcome {
        STORED,
        // The asset's or an archive entry's name is not safe.
        UNSAFE_PATH,
        // More bytes than the update may still store.
        TOO_LARGE,
        // Not a readable archive, or one over an archive limit.
        UNZIP_FAILED,
        // What the archive unpacks to does not fit on the disk.
        NO_ROOM,
        // A write failed for lack of room on the disk.
        DISK_FULL,
        WRITE_FAILED,
        MD5_MISMATCH,
    };

    // Suffix of a download being checked before it takes its name.
    static const std::string DOWNLOAD_SUFFIX;
    // Mark of the temporary files that whole-file writes go through.
    static const std::string TEMPORARY_MARK;
    // Room kept free beyond what an update stores: 10 % of it, and at least this many bytes.
    static constexpr uint64_t MIN_SPARE_BYTES = 8ull << 20;

    // `root` and `installRoot` are absolute and end in "/"; an empty `installRoot` is `root`.
    // `reserved` holds the file names no download may take (the manifests).
    explicit AssetStorage(const std::string& root, const std::string& installRoot = "",
                          std::vector<std::string> reserved = {});

    const std::string& root() const { return root_; }
    // A plain name: non-empty, relative, without backslash, NUL or other control characters,
    // every component non-empty and neither "." nor "..", the first not a drive ("C:").
    static bool isPlainName(const std::string& relative);
    bool isSafe(const std::string& relative) const;
    // Whether a file name is that of a download or write in progress.
    static bool isTransientName(const std::string& name);
    // Whether a file name (one path component) is reserved.
    bool isReservedName(const std::string& name) const;
    // Bytes an update that stores `bytes` needs free on the disk: the bytes and the spare room.
    static uint64_t roomNeededFor(uint64_t bytes);
    // Whether the disk of `folder` has roomNeededFor(`bytes`) free; `message` says why not. A
    // disk whose free space cannot be read is taken to have room.
    static bool hasRoomFor(const std::string& folder, uint64_t bytes, std::string& message);

    // The full path the download of `relative` is written to, its folders made; empty, with
    // `message` set, when `relative` is unsafe or its folders cannot be made.
    std::string prepareDownload(const std::string& relative, std::string& message) const;
    // Stores a downloaded asset whose body is in its download file (prepareDownload()): its
    // MD5 is checked against `md5` (lower-case hex), then it takes its name; an archive is then unpacked into its
    // own folder and removed. `budget` is the number of bytes the stored files may still take
    // (the body, or what an archive unpacks to); it is lowered by what was stored. The download
    // file is gone afterwards. `message` says why when the outcome is not STORED.
    Outcome store(const std::string& relative, const std::string& md5, bool compressed, uint64_t& budget,
                  std::string& message) const;
    // Whether fetching an asset again cannot turn `outcome` into STORED.
    static bool isRefusal(Outcome outcome);

private:
    // Creates the folders above `relative`, which must be safe.
    bool makeFolders(const std::string& relative) const;

    // Absolute, end in "/".
    std::string root_;
    std::string installRoot_;
    std::vector<std::string> reserved_;
};

} // namespace engine
