#pragma once

#include <string>

namespace harness {

// A fresh temporary folder, removed with its contents on destruction unless the environment
// sets WHEELIE_KEEP_TMP=1. path() ends in "/".
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& path() const { return path_; }
    // Writes `contents` to `relative` below the folder, creating sub-folders.
    void write(const std::string& relative, const std::string& contents) const;

private:
    std::string path_;
};

} // namespace harness
