#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// One file written whole, at once or in pieces: the bytes go to a temporary file
// "<name>.tmp-XXXXXX" beside the target, which commit() flushes to disk and renames onto the
// target before syncing the folder. A writer discarded, destroyed or failed before the rename
// removes its temporary file and leaves any previous file as it was. Every step goes through
// the file-fault hooks: creating the temporary file, writing its bytes (one step however many
// appends bring them), flushing, renaming and syncing the folder are the five operations of
// engine/testing/FileFaults.h; a failing write fails the commit, a full disk the append that
// does not fit, and after a crash point the temporary file stays, as after a kill. Used by
// one thread at a time (it may be handed to another in between).
class FileWriter {
public:
    // What a temporary file adds to the target's name; the X's become six letters or digits.
    static constexpr const char* TEMPORARY_SUFFIX = ".tmp-XXXXXX";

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
    // discarded and the target left as it was. True once the target has the new bytes, even
    // when the folder sync after it failed.
    bool commit();
    // Drops what was written; the target stays as it was.
    void discard();

    const std::string& path() const { return path_; }
    // Bytes appended so far.
    uint64_t size() const { return size_; }
    // A step failed because the disk had no room left.
    bool isOutOfSpace() const { return outOfSpace_; }

private:
    // The one step of writing the bytes, taken by the first append (or by commit()).
    bool takeWriteStep();
    void fail();

    std::string path_;
    std::string temporary_;
    // -1 when not open.
    int fd_ = -1;
    uint64_t size_ = 0;
    bool wroteStep_ = false;
    // Room taken from the file-fault hooks' disk, given back on discard.
    uint64_t reserved_ = 0;
    bool outOfSpace_ = false;
};

} // namespace engine
