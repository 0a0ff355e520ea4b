#pragma once

#include <string>
#include <vector>

namespace engine {

// The asset-update storage folder and the only way downloads get written into it. A relative
// path is safe when it is non-empty, not absolute, holds no backslash, NUL or ".." component,
// and, with symbolic links followed, still lands inside the folder; nothing is ever written,
// nor any folder created, for an unsafe path.
class AssetStorage {
public:
    // How storing one downloaded asset ended.
    enum class Outcome { STORED, UNSAFE_PATH, WRITE_FAILED, MD5_MISMATCH, UNZIP_FAILED };

    // `root` is absolute and ends in "/".
    explicit AssetStorage(const std::string& root) : root_(root) {}

    const std::string& root() const { return root_; }
    bool isSafe(const std::string& relative) const;
    // Creates the folders above `relative` (which must be safe) and writes `bytes` there.
    bool write(const std::string& relative, const std::vector<char>& bytes) const;
    // Stores a downloaded asset: the body goes to a temporary name, its MD5 is checked against
    // `md5`, then it is renamed into place; an archive is then unpacked into its own folder and
    // removed. `message` says why when the outcome is not STORED.
    Outcome store(const std::string& relative, const std::vector<char>& body, const std::string& md5,
                  bool compressed, std::string& message) const;

private:
    // Absolute, ends in "/".
    std::string root_;
};

} // namespace engine
