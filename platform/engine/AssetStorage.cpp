/*
 * Decides which names an update may write and takes a download from its temporary name to its
 * stored files. prepareDownload() checks a name, makes its folders and gives the path to write to;
 * store() then expects the body at that same path and checks name, size and MD5 before the file
 * gets its own name. An archive is unpacked into the folder it lies in, with this object and the
 * byte budget passed along. The caller owns the budget, which drops only when something was
 * stored.
 */
#include "AssetStorage.h"

#include "ZipExtractor.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace fs = std::filesystem;

namespace engine {

namespace {

// `path` with symbolic links of its existing part resolved lies strictly inside `folder`.
bool resolvesInside(const fs::path& folder, const fs::path& path)
{
    std::error_code error;
    fs::path base = fs::weakly_canonical(folder, error);
    if (error) return false;
    fs::path target = fs::weakly_canonical(path, error);
    if (error) return false;
    // The test goes by whole components, not by text: from the base "/data/a", "/data/a/x" gives
    // "x", "/data/ab" gives "../ab" and the base itself gives ".". An empty result means that no
    // relative path exists.
    fs::path relative = target.lexically_relative(base);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

// The folder part of a relative path, with its trailing "/" ("" for a top-level file).
std::string folderOf(const std::string& relative)
{
    size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash + 1);
}

// The components of a relative path, in order.
std::vector<std::string> componentsOf(const std::string& path)
{
    std::vector<std::string> parts;
    size_t start = 0;
    // The test is <= so that a trailing "/" yields an empty last component: "a/" gives "a" and "",
    // which lets isPlainName() refuse it.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

} // namespace

const std::string AssetStorage::DOWNLOAD_SUFFIX = ".download";
const std::string AssetStorage::TEMPORARY_MARK = ".tmp-";

AssetStorage::AssetStorage(const std::string& root, const std::string& installRoot, std::vector<std::string> reserved)
    : root_(root), installRoot_(installRoot.empty() ? root : installRoot), reserved_(std::move(reserved))
{
}

bool AssetStorage::isTransientName(const std::string& name)
{
    return endsWith(name, DOWNLOAD_SUFFIX) || name.find(TEMPORARY_MARK) != std::string::npos;
}

bool AssetStorage::isReservedName(const std::string& name) const
{
    if (isTransientName(name)) return true;
    return std::find(reserved_.begin(), reserved_.end(), name) != reserved_.end();
}

bool AssetStorage::isPlainName(const std::string& relative)
{
    if (relative.empty() || relative.front() == '/') return false;
    for (char c : relative) {
        // Unsigned, because UTF-8 bytes from 0x80 up would be negative in a signed char and be
        // refused as control characters.
        auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f || c == '\\') return false;
    }
    std::vector<std::string> parts = componentsOf(relative);
    const std::string& first = parts.front();
    if (first.size() >= 2 && first[1] == ':' && std::isalpha(static_cast<unsigned char>(first[0]))) return false;
    return std::none_of(parts.begin(), parts.end(),
                        [](const std::string& part) { return part.empty() || part == "." || part == ".."; });
}

bool AssetStorage::isSafe(const std::string& relative) const
{
    if (!isPlainName(relative)) return false;
    for (const std::string& part : componentsOf(relative))
        if (isReservedName(part)) return false;
    // The file system is asked last, for plain names only. Both folders are checked because a
    // symbolic link may stand in one and not in the other.
    return resolvesInside(root_, root_ + relative) && resolvesInside(installRoot_, installRoot_ + relative);
}

// For 50 MiB a tenth is 5 MiB, so the 8 MiB minimum applies and 58 MiB are needed; for 200 MiB the
// tenth is 20 MiB, which makes 220 MiB.
uint64_t AssetStorage::roomNeededFor(uint64_t bytes) { return bytes + std::max(bytes / 10, MIN_SPARE_BYTES); }

bool AssetStorage::hasRoomFor(const std::string& folder, uint64_t bytes, std::string& message)
{
    int64_t free = FileUtils::getInstance()->getFreeSpace(folder);
    uint64_t needed = roomNeededFor(bytes);
    if (free < 0 || static_cast<uint64_t>(free) >= needed) return true;
    message = "not enough free space: " + std::to_string(needed) + " bytes needed, " + std::to_string(free) + " free";
    return false;
}

bool AssetStorage::isRefusal(Outcome outcome)
{
    // MD5_MISMATCH, WRITE_FAILED and DISK_FULL are left out: a new download or more room may cure
    // them.
    return outcome == Outcome::UNSAFE_PATH || outcome == Outcome::TOO_LARGE || outcome == Outcome::UNZIP_FAILED ||
           outcome == Outcome::NO_ROOM;
}

bool AssetStorage::makeFolders(const std::string& relative) const
{
    std::string folder = folderOf(relative);
    return folder.empty() || FileUtils::getInstance()->createDirectory(root_ + folder);
}

std::string AssetStorage::prepareDownload(const std::string& relative, std::string& message) const
{
    std::string download = relative + DOWNLOAD_SUFFIX;
    // The download name gets only the link check, since isSafe() would refuse it for its own
    // suffix.
    if (!isSafe(relative) || !resolvesInside(root_, root_ + download)) {
        message = "unsafe path";
        return "";
    }
    if (!makeFolders(relative)) {
        message = "cannot create the folders of " + relative;
        return "";
    }
    return root_ + download;
}

AssetStorage::Outcome AssetStorage::store(const std::string& relative, const std::string& md5, bool compressed,
                                          uint64_t& budget, std::string& message) const
{
    FileUtils* files = FileUtils::getInstance();
    std::string download = root_ + relative + DOWNLOAD_SUFFIX;
    if (!isSafe(relative)) {
        files->removeFile(download);
        message = "unsafe path";
        return Outcome::UNSAFE_PATH;
    }
    int64_t size = files->getFileSize(download);
    if (size < 0) {
        message = "cannot read the download of " + relative;
        return Outcome::WRITE_FAILED;
    }
    if (static_cast<uint64_t>(size) > budget) {
        files->removeFile(download);
        message = "over the update's size limit";
        return Outcome::TOO_LARGE;
    }
    std::string actual = Md5::hexOfFile(download);
    if (actual != md5) {
        files->removeFile(download);
        message = "md5 mismatch: expected " + md5 + ", got " + actual;
        return Outcome::MD5_MISMATCH;
    }
    // Only a body with the right MD5 gets the asset's name; a run cut before this leaves a file
    // that isTransientName() recognises.
    if (!files->renameFile(download, root_ + relative)) {
        files->removeFile(download);
        message = "cannot rename into " + relative;
        return Outcome::WRITE_FAILED;
    }
    if (!compressed) {
        budget -= static_cast<uint64_t>(size);
        return Outcome::STORED;
    }

    uint64_t unpackedBytes = 0;
    ZipExtractor::Result unpacked =
        ZipExtractor::extract(root_ + relative, folderOf(relative), *this, budget, unpackedBytes, message);
    // The archive is removed whatever the outcome, so that it is not installed along with what it
    // held.
    files->removeFile(root_ + relative);
    switch (unpacked) {
    // An archive is charged for what it unpacks to, not for its own size: 2 MB that unpack to 5 MB
    // lower the budget by 5 MB. A failed unpack lowers nothing.
    case ZipExtractor::Result::OK: budget -= unpackedBytes; return Outcome::STORED;
    case ZipExtractor::Result::UNSAFE_ENTRY: return Outcome::UNSAFE_PATH;
    case ZipExtractor::Result::REFUSED: return Outcome::UNZIP_FAILED;
    case ZipExtractor::Result::NO_ROOM: return Outcome::NO_ROOM;
    case ZipExtractor::Result::DISK_FULL: return Outcome::DISK_FULL;
    case ZipExtractor::Result::WRITE_FAILED: return Outcome::WRITE_FAILED;
    }
    // Reached only if extract() returns a value outside the cases above.
    return Outcome::WRITE_FAILED;
}

} // namespace engine
