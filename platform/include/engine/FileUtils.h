#pragma once

#include "engine/Value.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace testing {
class FileUtilsReset;
}

// File access for the game: the writable folder, the search paths that resolve relative asset
// names, whole-file reads and writes, and property lists. Paths are never normalised (a doubled
// "/" stays). Missing files read as empty without logging; writes are binary, replace the
// whole file through a temporary file "<name>.tmp-XXXXXX" in the same folder, flushed to disk
// before it takes the real name, with the folder synced after the rename, and create no
// folders. A process killed during a write leaves the old file or the new one under the name,
// and at most a temporary file, which the next run removes when it sets the writable folder.
// Tests can make writes and renames fail or stop at any step (engine/testing/FileFaults.h).
// Safe from any thread.
class FileUtils {
public:
    static FileUtils* getInstance();

    // Folder for everything the game writes: absolute and ending in "/". The current folder
    // until the host sets one.
    std::string getWritablePath() const;
    // A relative `dir` gets the current folder in front; "/" is appended when missing; an
    // empty path is ignored. Setting it is the start of a run: the temporary files of writes
    // that an earlier run left unfinished in that folder (not in its sub-folders) are removed,
    // each with the log line "removed the unfinished write <name>".
    void setWritablePath(const std::string& dir);

    // Each path gets a trailing "/" when missing (an empty path stays empty: the current folder).
    // Changing the search paths purges the resolution cache.
    void setSearchPaths(const std::vector<std::string>& paths);
    std::vector<std::string> getSearchPaths() const;
    // Adds `path` at the end, or at the front; an existing entry moves there instead.
    void addSearchPath(const std::string& path, bool front = false);

    // Absolute names are used as given; a relative name resolves to the first search path
    // holding such a file; with no match the name comes back unchanged. Found resolutions are
    // cached until purgeCachedEntries().
    std::string fullPathForFilename(const std::string& name) const;
    void purgeCachedEntries();

    // A regular file after resolution.
    bool isFileExist(const std::string& name) const;
    // An absolute folder, or a relative one under some search path.
    bool isDirectoryExist(const std::string& path) const;
    // Creates the folder and any missing parents; true when it exists afterwards.
    bool createDirectory(const std::string& path) const;
    // Removes the folder and everything in it.
    bool removeDirectory(const std::string& path) const;
    // Size in bytes after resolution, -1 when there is no such file.
    int64_t getFileSize(const std::string& name) const;
    // Bytes that may still be written on the disk holding the absolute `path` (or its nearest
    // existing parent folder); the file-fault hooks' full disk when one is set; -1 when it
    // cannot be told.
    int64_t getFreeSpace(const std::string& path) const;

    std::string getStringFromFile(const std::string& name) const;
    std::vector<uint8_t> getDataFromFile(const std::string& name) const;
    // Replace the file at `fullPath`; false (and one log line) when it cannot be written, in
    // which case any previous file is left untouched.
    bool writeStringToFile(const std::string& text, const std::string& fullPath) const;
    bool writeDataToFile(const std::vector<uint8_t>& bytes, const std::string& fullPath) const;
    bool writeDataToFile(const void* data, size_t length, const std::string& fullPath) const;
    bool removeFile(const std::string& fullPath) const;
    bool renameFile(const std::string& oldFullPath, const std::string& newFullPath) const;
    // Renames `dir`/`oldName` to `dir`/`newName` ("/" added after `dir` when missing).
    bool renameFile(const std::string& dir, const std::string& oldName, const std::string& newName) const;

    // Property lists. A missing file gives an empty result silently; one that does not parse,
    // or whose root is of the other kind, gives an empty result and logs "bad asset: <path>".
    ValueMap getValueMapFromFile(const std::string& name) const;
    ValueVector getValueVectorFromFile(const std::string& name) const;
    // As above for bytes in memory; the log line reads "bad asset: <data>".
    ValueMap getValueMapFromData(const char* data, size_t size) const;
    // Writes `map` as an XML property list.
    bool writeToFile(const ValueMap& map, const std::string& fullPath) const;

private:
    friend class testing::FileUtilsReset;

    FileUtils() = default;
    void removeTemporaryFiles(const std::string& folder) const;

    mutable std::mutex mutex_;
    // Absolute and ending in "/"; empty until set (the current folder).
    std::string writablePath_;
    // Each ends in "/" or is empty.
    std::vector<std::string> searchPaths_;
    // Relative name -> resolved path, found resolutions only.
    mutable std::unordered_map<std::string, std::string> cache_;
};

} // namespace engine
