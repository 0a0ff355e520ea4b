#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A folder that asset-update downloads are written into, and the only way they get written. A
// relative path is safe when it is non-empty, not absolute, holds no backslash, NUL or ".."
// component, names no reserved file (below), and, with symbolic links followed, lands inside
// the folder and inside the install folder that the files will later be moved to; nothing is
// ever written, nor any folder created, for an unsafe path. Reserved: a component equal to one
// of the reserved names, ending in DOWNLOAD_SUFFIX or holding TEMPORARY_MARK.
class AssetStorage {
public:
    // How storing one downloaded asset ended.
    enum class Outcome { STORED, UNSAFE_PATH, WRITE_FAILED, MD5_MISMATCH, UNZIP_FAILED, TOO_LARGE };

    // Suffix of a download being checked before it takes its name.
    static const std::string DOWNLOAD_SUFFIX;
    // Mark of the temporary files that whole-file writes go through.
    static const std::string TEMPORARY_MARK;

    // `root` and `installRoot` are absolute and end in "/"; an empty `installRoot` is `root`.
    // `reserved` holds the file names no download may take (the manifests).
    explicit AssetStorage(const std::string& root, const std::string& installRoot = "",
                          std::vector<std::string> reserved = {});

    const std::string& root() const { return root_; }
    bool isSafe(const std::string& relative) const;
    // Whether a file name is that of a download or write in progress.
    static bool isTransientName(const std::string& name);
    // Whether a file name (one path component) is reserved.
    bool isReservedName(const std::string& name) const;
    // Creates the folders above `relative` (which must be safe) and writes `bytes` there.
    bool write(const std::string& relative, const std::vector<char>& bytes) const;
    // Stores a downloaded asset: the body goes to a temporary name, its MD5 is checked against
    // `md5`, then it is renamed into place; an archive is then unpacked into its own folder and
    // removed. `budget` is the number of bytes the stored files may still take (the body, or
    // what an archive unpacks to); it is lowered by what was stored. `message` says why when
    // the outcome is not STORED.
    Outcome store(const std::string& relative, const std::vector<char>& body, const std::string& md5, bool compressed,
                  uint64_t& budget, std::string& message) const;

private:
    // Absolute, end in "/".
    std::string root_;
    std::string installRoot_;
    std::vector<std::string> reserved_;
};

} // namespace engine
