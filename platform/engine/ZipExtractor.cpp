#include "ZipExtractor.h"

#include "AssetStorage.h"
#include "FileWriter.h"
#include "engine/FileUtils.h"

#include <minizip/unzip.h>

#include <memory>
#include <vector>

namespace engine {

namespace {

using ZipHandle = std::unique_ptr<void, int (*)(unzFile)>;

// One entry of the archive's central directory.
struct Entry {
    std::string name;
    unsigned long long size = 0;
    bool isFolder() const { return !name.empty() && name.back() == '/'; }
};

// The name and size of the current entry; false when the directory cannot be read.
bool readEntry(unzFile zip, Entry& entry)
{
    unz_file_info64 info;
    if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
    std::vector<char> name(info.size_filename + 1, '\0');
    if (unzGetCurrentFileInfo64(zip, &info, name.data(), static_cast<uLong>(name.size()), nullptr, 0, nullptr, 0) !=
        UNZ_OK)
        return false;
    entry.name.assign(name.data(), info.size_filename);
    entry.size = info.uncompressed_size;
    return true;
}

// Every entry of the archive in directory order; false when it is not a readable zip.
bool listEntries(unzFile zip, std::vector<Entry>& entries)
{
    int status = unzGoToFirstFile(zip);
    while (status == UNZ_OK) {
        Entry entry;
        if (!readEntry(zip, entry)) return false;
        entries.push_back(entry);
        status = unzGoToNextFile(zip);
    }
    return status == UNZ_END_OF_LIST_OF_FILE;
}

// The entry's name without the trailing "/" of a folder entry.
std::string pathOf(const Entry& entry)
{
    return entry.isFolder() ? entry.name.substr(0, entry.name.size() - 1) : entry.name;
}

// Writes the current entry to `path` in pieces; stops at the first failure.
ZipExtractor::Result copyCurrent(unzFile zip, const std::string& path)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK) return ZipExtractor::Result::REFUSED;
    FileWriter file(path);
    char buffer[65536];
    int count = 0;
    bool written = file.isOpen();
    while (written && (count = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        // The reader never yields more than the listed size, which was checked: this only
        // guards the limit should it ever do so.
        if (file.size() + static_cast<uint64_t>(count) > ZipExtractor::MAX_ENTRY_BYTES) {
            count = -1;
            break;
        }
        written = file.append(buffer, static_cast<size_t>(count));
    }
    bool whole = unzCloseCurrentFile(zip) == UNZ_OK && count == 0;
    if (!written) return file.isOutOfSpace() ? ZipExtractor::Result::DISK_FULL : ZipExtractor::Result::WRITE_FAILED;
    if (!whole) return ZipExtractor::Result::REFUSED;
    if (file.commit()) return ZipExtractor::Result::OK;
    return file.isOutOfSpace() ? ZipExtractor::Result::DISK_FULL : ZipExtractor::Result::WRITE_FAILED;
}

// Writes the current entry, already checked as `entry`, below `folder` of the storage.
ZipExtractor::Result unpackCurrent(unzFile zip, const Entry& entry, const std::string& folder,
                                   const AssetStorage& storage)
{
    FileUtils* files = FileUtils::getInstance();
    std::string path = storage.root() + folder + entry.name;
    if (entry.isFolder())
        return files->createDirectory(path) ? ZipExtractor::Result::OK : ZipExtractor::Result::WRITE_FAILED;
    std::string parent = path.substr(0, path.rfind('/') + 1);
    if (!files->createDirectory(parent)) return ZipExtractor::Result::WRITE_FAILED;
    return copyCurrent(zip, path);
}

} // namespace

ZipExtractor::Result ZipExtractor::extract(const std::string& archivePath, const std::string& folder,
                                           const AssetStorage& storage, uint64_t maxBytes, uint64_t& unpackedBytes,
                                           std::string& message)
{
    unpackedBytes = 0;
    ZipHandle zip(unzOpen64(archivePath.c_str()), unzClose);
    std::vector<Entry> entries;
    if (!zip || !listEntries(zip.get(), entries)) {
        message = "not a readable zip archive";
        return Result::REFUSED;
    }
    if (entries.size() > MAX_ENTRIES) {
        message = "too many entries";
        return Result::REFUSED;
    }
    unsigned long long total = 0;
    for (const Entry& entry : entries) {
        if (!AssetStorage::isPlainName(pathOf(entry)) || !storage.isSafe(folder + pathOf(entry))) {
            message = "unsafe path: " + entry.name;
            return Result::UNSAFE_ENTRY;
        }
        if (entry.size > MAX_ENTRY_BYTES) {
            message = "entry too large: " + entry.name;
            return Result::REFUSED;
        }
        total += entry.size;
    }
    if (total > MAX_TOTAL_BYTES || total > maxBytes) {
        message = "archive too large";
        return Result::REFUSED;
    }
    if (!AssetStorage::hasRoomFor(storage.root(), total, message)) return Result::NO_ROOM;
    int status = unzGoToFirstFile(zip.get());
    for (const Entry& entry : entries) {
        Result unpacked = status == UNZ_OK ? unpackCurrent(zip.get(), entry, folder, storage) : Result::REFUSED;
        if (unpacked != Result::OK) {
            message = "cannot unpack " + entry.name;
            return unpacked;
        }
        status = unzGoToNextFile(zip.get());
    }
    unpackedBytes = total;
    return Result::OK;
}

} // namespace engine
