#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A fresh folder under the system's temporary folder for the inputs a reader only takes as
// files; removed with its contents when the fuzz run ends normally. Invariant: path() is
// absolute, ends in "/" and exists while the object lives.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    // Replaces the file `name` (a path relative to the folder, whose folders are made) with the
    // bytes; its full path.
    std::string write(const std::string& name, const uint8_t* data, size_t size) const;
    // Removes everything inside the folder, keeping the folder.
    void clear() const;

private:
    std::string path_;
};
