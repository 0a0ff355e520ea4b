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

// The lexical rules: non-empty, relative, no backslash or NUL, no ".." component.
bool isPlainRelative(const std::string& path)
{
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string::npos || path.find('\0') != std::string::npos) return false;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        if (path.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// `path` with symbolic links of its existing part resolved lies strictly inside `folder`.
bool resolvesInside(const fs::path& folder, const fs::path& path)
{
    std::error_code error;
    fs::path base = fs::weakly_canonical(folder, error);
    if (error) return false;
    fs::path target = fs::weakly_canonical(path, error);
    if (error) return false;
    fs::path relative = target.lexically_relative(base);
    return !relative.empty() && relative != "." && *relative.begin() != "..";
}

std::string lowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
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

bool AssetStorage::isSafe(const std::string& relative) const
{
    if (!isPlainRelative(relative)) return false;
    for (const std::string& part : componentsOf(relative))
        if (isReservedName(part)) return false;
    return resolvesInside(root_, root_ + relative) && resolvesInside(installRoot_, installRoot_ + relative);
}

bool AssetStorage::write(const std::string& relative, const std::vector<char>& bytes) const
{
    FileUtils* files = FileUtils::getInstance();
    std::string folder = folderOf(relative);
    if (!folder.empty() && !files->createDirectory(root_ + folder)) return false;
    return files->writeDataToFile(bytes.data(), bytes.size(), root_ + relative);
}

AssetStorage::Outcome AssetStorage::store(const std::string& relative, const std::vector<char>& body,
                                          const std::string& md5, bool compressed, uint64_t& budget,
                                          std::string& message) const
{
    std::string temporary = relative + DOWNLOAD_SUFFIX;
    if (!isSafe(relative) || !isPlainRelative(temporary) || !resolvesInside(root_, root_ + temporary)) {
        message = "unsafe path";
        return Outcome::UNSAFE_PATH;
    }
    if (body.size() > budget) {
        message = "over the update's size limit";
        return Outcome::TOO_LARGE;
    }
    FileUtils* files = FileUtils::getInstance();
    if (!write(temporary, body)) {
        message = "cannot write " + relative;
        return Outcome::WRITE_FAILED;
    }
    std::string actual = Md5::hexOfFile(root_ + temporary);
    if (actual != lowerCase(md5)) {
        files->removeFile(root_ + temporary);
        message = "md5 mismatch: expected " + md5 + ", got " + actual;
        return Outcome::MD5_MISMATCH;
    }
    if (!files->renameFile(root_ + temporary, root_ + relative)) {
        files->removeFile(root_ + temporary);
        message = "cannot rename into " + relative;
        return Outcome::WRITE_FAILED;
    }
    if (!compressed) {
        budget -= body.size();
        return Outcome::STORED;
    }

    uint64_t unpackedBytes = 0;
    ZipExtractor::Result unpacked =
        ZipExtractor::extract(root_ + relative, folderOf(relative), *this, budget, unpackedBytes, message);
    files->removeFile(root_ + relative);
    if (unpacked == ZipExtractor::Result::UNSAFE_ENTRY) return Outcome::UNSAFE_PATH;
    if (unpacked == ZipExtractor::Result::FAILED) return Outcome::UNZIP_FAILED;
    budget -= unpackedBytes;
    return Outcome::STORED;
}

} // namespace engine
