/*
 * Finds, reads, replaces and removes files through one shared instance. Readers resolve relative
 * names against the search paths and remember the hits, while writers take the path as given. A
 * write fills a temporary file through FileWriter, which comes back to renameFile and removeFile
 * to finish or clean up. Steps that change the disk first ask FileFaultState, so a simulated crash
 * can stop them. Set the writable path before writing there, because doing so also sweeps the
 * folder's temporary files.
 */
#include "engine/FileUtils.h"

#include "FileFaultState.h"
#include "FileWriter.h"
#include "PlistReader.h"
#include "PlistWriter.h"
#include "engine/Log.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace engine {

namespace {

bool isRegularFile(const std::string& path)
{
    // The error_code overload reports failure without throwing, so a path that cannot be examined
    // counts as no file.
    std::error_code error;
    return !path.empty() && fs::is_regular_file(path, error);
}

bool isDirectory(const std::string& path)
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

std::string withTrailingSlash(const std::string& path)
{
    // An empty path stays empty, since a slash alone would name the root folder.
    return path.empty() || path.back() == '/' ? path : path + "/";
}

// The current folder, ending in "/".
std::string currentFolder()
{
    std::error_code error;
    return withTrailingSlash(fs::current_path(error).string());
}

// `path` made absolute (the current folder put in front of a relative one, nothing else
// changed), ending in "/".
std::string absoluteFolder(const std::string& path)
{
    // front() needs a non-empty path; setWritablePath turns empty ones away first.
    return withTrailingSlash(path.front() == '/' ? path : currentFolder() + path);
}

constexpr const char* kTemporarySuffix = FileWriter::TEMPORARY_SUFFIX;
// Five characters of ".tmp-" plus the six that mkostemp fills in; both lengths must follow any
// change to the suffix.
constexpr size_t kTemporarySuffixLength = 11;
constexpr size_t kTemporaryMarkLength = 5;

// One more step that changes the disk may run (the crash point of engine/testing/FileFaults.h).
bool mayChangeDisk() { return FileFaultState::instance().takeOperation(); }

// A name that writeDataToFile gives its temporary files: something, then ".tmp-" and six
// letters or digits.
bool isTemporaryName(const std::string& name)
{
    if (name.size() <= kTemporarySuffixLength) {
        return false;
    }
    // For "save.tmp-a1B2c3", 15 characters long, the mark starts at 4 and the six checked
    // characters at 9.
    size_t mark = name.size() - kTemporarySuffixLength;
    if (name.compare(mark, kTemporaryMarkLength, kTemporarySuffix, kTemporaryMarkLength) != 0) {
        return false;
    }
    return std::all_of(name.begin() + static_cast<long>(mark + kTemporaryMarkLength), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Reads a whole regular file; empty when it is missing or unreadable.
std::vector<uint8_t> readWholeFile(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (!isRegularFile(path)) {
        return bytes;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
    if (!file) {
        return bytes;
    }
    uint8_t buffer[65536];
    size_t count;
    while ((count = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    // fread returns 0 both at the end and on an error. Partial content is dropped so that callers
    // never parse a truncated file.
    if (std::ferror(file.get())) {
        log("read failed: %s", path.c_str());
        bytes.clear();
    }
    return bytes;
}

} // namespace

FileUtils* FileUtils::getInstance()
{
    static FileUtils instance;
    return &instance;
}

std::string FileUtils::getWritablePath() const
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!writablePath_.empty()) {
            return writablePath_;
        }
    }
    // Asked anew on each call, so the fallback follows a change of the current folder.
    return currentFolder();
}

void FileUtils::setWritablePath(const std::string& dir)
{
    if (dir.empty()) {
        log("empty writable path ignored");
        return;
    }
    // Made absolute once, so a later change of the current folder does not move the writable path.
    std::string folder = absoluteFolder(dir);
    {
        std::lock_guard<std::mutex> lock(mutex_);
        writablePath_ = folder;
    }
    // Runs after the lock is released, so the folder scan does not hold up lookups on other
    // threads.
    removeTemporaryFiles(folder);
}

void FileUtils::removeTemporaryFiles(const std::string& folder) const
{
    std::error_code error;
    // Names are collected first because deleting entries during the iteration could affect what
    // the iterator still visits. Subfolders are not searched, and `folder` must already end in
    // "/".
    std::vector<std::string> leftovers;
    for (auto entry = fs::directory_iterator(folder, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        std::string name = entry->path().filename().string();
        if (isTemporaryName(name) && entry->is_regular_file(error)) {
            leftovers.push_back(name);
        }
    }
    for (const std::string& name : leftovers) {
        if (removeFile(folder + name)) {
            log("removed the unfinished write %s", name.c_str());
        }
    }
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths)
{
    std::lock_guard<std::mutex> lock(mutex_);
    searchPaths_.clear();
    for (const std::string& path : paths) {
        searchPaths_.push_back(withTrailingSlash(path));
    }
    // Remembered hits depend on the old list and its order.
    cache_.clear();
}

std::vector<std::string> FileUtils::getSearchPaths() const
{
    std::lock_guard<std::mutex> lock(mutex_);
    return searchPaths_;
}

void FileUtils::addSearchPath(const std::string& path, bool front)
{
    std::string entry = withTrailingSlash(path);
    std::lock_guard<std::mutex> lock(mutex_);
    // Adding a known path moves it instead of duplicating it: "b" added in front of "a/", "b/"
    // gives "b/", "a/".
    searchPaths_.erase(std::remove(searchPaths_.begin(), searchPaths_.end(), entry), searchPaths_.end());
    searchPaths_.insert(front ? searchPaths_.begin() : searchPaths_.end(), entry);
    cache_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) const
{
    if (name.empty() || name.front() == '/') {
        return name;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    auto cached = cache_.find(name);
    if (cached != cache_.end()) {
        return cached->second;
    }
    // The first match wins, so earlier paths override later ones. Only hits are remembered, so a
    // file created after a miss is still found; a remembered hit stays until the cache is cleared.
    for (const std::string& searchPath : searchPaths_) {
        std::string candidate = searchPath + name;
        if (isRegularFile(candidate)) {
            cache_.emplace(name, candidate);
            return candidate;
        }
    }
    // An unresolved name comes back unchanged and is then taken relative to the current folder.
    return name;
}

void FileUtils::purgeCachedEntries()
{
    std::lock_guard<std::mutex> lock(mutex_);
    cache_.clear();
}

// The disk is checked again after the lookup, so a remembered path whose file is gone yields
// false.
bool FileUtils::isFileExist(const std::string& name) const { return isRegularFile(fullPathForFilename(name)); }

bool FileUtils::isDirectoryExist(const std::string& path) const
{
    if (path.empty() || path.front() == '/') {
        return isDirectory(path);
    }
    // Works on a copy, which keeps the disk checks outside the lock.
    std::vector<std::string> searchPaths = getSearchPaths();
    if (searchPaths.empty()) {
        return isDirectory(path);
    }
    return std::any_of(searchPaths.begin(), searchPaths.end(),
                       [&](const std::string& searchPath) { return isDirectory(searchPath + path); });
}

bool FileUtils::createDirectory(const std::string& path) const
{
    // An existing folder succeeds without using up a counted operation, even past a crash point.
    if (isDirectory(path)) {
        return true;
    }
    if (!mayChangeDisk()) {
        return false;
    }
    std::error_code error;
    fs::create_directories(path, error);
    // Judged by the final state, so a folder that someone else created meanwhile also counts as
    // success.
    return isDirectory(path);
}

bool FileUtils::removeDirectory(const std::string& path) const
{
    if (!isDirectory(path) || !mayChangeDisk()) {
        return false;
    }
    std::error_code error;
    // The whole tree counts as one operation. On an error, part of it may already be gone.
    fs::remove_all(path, error);
    return !error;
}

int64_t FileUtils::getFileSize(const std::string& name) const
{
    std::string path = fullPathForFilename(name);
    if (!isRegularFile(path)) {
        // -1 keeps a missing file apart from an empty one, whose size is 0.
        return -1;
    }
    std::error_code error;
    auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<int64_t>(size);
}

int64_t FileUtils::getFreeSpace(const std::string& path) const
{
    // A simulated budget, including 0, takes precedence over the real disk.
    int64_t budget = FileFaultState::instance().freeBytes();
    if (budget >= 0) {
        return budget;
    }
    fs::path folder(path);
    std::error_code error;
    // Climbs to the nearest existing folder, so space can be asked for a path not created yet:
    // "/data/a/b" falls back to "/data" if only that exists. The root is its own parent, which
    // ends the loop; a relative path may run out and give -1.
    while (!folder.empty() && !fs::is_directory(folder, error) && folder != folder.parent_path()) {
        folder = folder.parent_path();
    }
    struct statvfs disk;
    if (folder.empty() || ::statvfs(folder.c_str(), &disk) != 0) {
        return -1;
    }
    // Blocks open to unprivileged users times their size, widened before multiplying to avoid
    // overflow in narrower types: 1000 blocks of 4096 bytes give 4096000.
    return static_cast<int64_t>(disk.f_bavail) * static_cast<int64_t>(disk.f_frsize);
}

std::string FileUtils::getStringFromFile(const std::string& name) const
{
    std::vector<uint8_t> bytes = readWholeFile(fullPathForFilename(name));
    return std::string(bytes.begin(), bytes.end());
}

std::vector<uint8_t> FileUtils::getDataFromFile(const std::string& name) const
{
    return readWholeFile(fullPathForFilename(name));
}

bool FileUtils::writeStringToFile(const std::string& text, const std::string& fullPath) const
{
    return writeDataToFile(text.data(), text.size(), fullPath);
}

bool FileUtils::writeDataToFile(const std::vector<uint8_t>& bytes, const std::string& fullPath) const
{
    return writeDataToFile(bytes.data(), bytes.size(), fullPath);
}

bool FileUtils::writeDataToFile(const void* data, size_t length, const std::string& fullPath) const
{
    FileWriter file(fullPath);
    // Null data writes an empty file. The target keeps its old content until commit() renames the
    // temporary file over it; if a step fails earlier, FileWriter discards the temporary file.
    return file.append(data, data ? length : 0) && file.commit();
}

bool FileUtils::removeFile(const std::string& fullPath) const
{
    // Past a crash point this refuses, which leaves FileWriter's temporary file behind for the
    // sweep in setWritablePath.
    return mayChangeDisk() && ::unlink(fullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& oldFullPath, const std::string& newFullPath) const
{
    // The crash point is asked first, so a refused operation does not use up the rename countdown.
    // A rename that fails by its own fault has still been counted as an operation.
    if (!mayChangeDisk() || FileFaultState::instance().takeRenameFault()) {
        return false;
    }
    // An existing target is replaced in one step, but both paths must be on the same file system.
    return std::rename(oldFullPath.c_str(), newFullPath.c_str()) == 0;
}

bool FileUtils::renameFile(const std::string& dir, const std::string& oldName, const std::string& newName) const
{
    std::string folder = withTrailingSlash(dir);
    return renameFile(folder + oldName, folder + newName);
}

ValueMap FileUtils::getValueMapFromFile(const std::string& name) const
{
    ValueMap map;
    std::string path = fullPathForFilename(name);
    // A missing file gives an empty map without a log entry; only content the reader rejects is
    // reported.
    if (!isRegularFile(path)) {
        return map;
    }
    std::vector<uint8_t> bytes = readWholeFile(path);
    if (!PlistReader::readMap(reinterpret_cast<const char*>(bytes.data()), bytes.size(), map)) {
        log("bad asset: %s", name.c_str());
    }
    return map;
}

ValueVector FileUtils::getValueVectorFromFile(const std::string& name) const
{
    ValueVector vector;
    std::string path = fullPathForFilename(name);
    // As with maps, a missing file is silent and yields an empty vector.
    if (!isRegularFile(path)) {
        return vector;
    }
    std::vector<uint8_t> bytes = readWholeFile(path);
    if (!PlistReader::readVector(reinterpret_cast<const char*>(bytes.data()), bytes.size(), vector)) {
        log("bad asset: %s", name.c_str());
    }
    return vector;
}

ValueMap FileUtils::getValueMapFromData(const char* data, size_t size) const
{
    ValueMap map;
    if (!PlistReader::readMap(data, size, map)) {
        log("bad asset: <data>");
    }
    return map;
}

bool FileUtils::writeToFile(const ValueMap& map, const std::string& fullPath) const
{
    return writeStringToFile(PlistWriter::write(map), fullPath);
}

} // namespace engine
