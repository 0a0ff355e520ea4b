#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// One file written in pieces, the way FileUtils writes whole files: the bytes go to a
// temporary file beside the target (FileUtils' temporary name), which commit() flushes to disk
// and renames onto the target; a writer discarded, destroyed or failed before that removes its
// temporary file and leaves any previous file as it was. The file-fault hooks apply: a failing
// write fails the commit, and a full disk refuses the append that does not fit. Used by one
// thread at a time.
class FileWriter {
public:
    // Creates the temporary file; isOpen() tells whether that worked (the folder must exist).
    explicit FileWriter(const std::string& fullPath);
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // True until a step fails, commit() or discard().
    bool isOpen() const { return fd_ >= 0; }
    // Adds bytes at the end; on failure the writer is discarded.
    bool append(const void* data, size_t length);
    // Flushes the bytes to disk and gives them the target's name; on failure the writer is
    // discarded and the target left as it was.
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();

    const std::string& path() const { return path_; }
    // Bytes appended so far.
    uint64_t size() const { return size_; }
    // A step failed because the disk had no room left.
    bool isOutOfSpace() const { return outOfSpace_; }

private:
    std::string path_;
    std::string temporary_;
    // -1 when not open.
    int fd_ = -1;
    uint64_t size_ = 0;
    // Room taken from the file-fault hooks' disk, given back on discard.
    uint64_t reserved_ = 0;
    bool outOfSpace_ = false;
};

} // namespace engine
