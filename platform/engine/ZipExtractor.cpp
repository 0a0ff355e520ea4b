#include "ZipExtractor.h"

#include "AssetStorage.h"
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

// Reads the current entry whole; false on a read or CRC error or when it passes the limit.
bool readCurrent(unzFile zip, std::vector<char>& bytes)
{
    if (unzOpenCurrentFile(zip) != UNZ_OK) return false;
    char buffer[65536];
    int count;
    bool ok = true;
    while ((count = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0) {
        if (bytes.size() + static_cast<size_t>(count) > ZipExtractor::MAX_ENTRY_BYTES) {
            ok = false;
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ok = ok && count == 0;
    return unzCloseCurrentFile(zip) == UNZ_OK && ok;
}

// Writes the current entry, already checked as `entry`, below `folder` of the storage.
bool unpackCurrent(unzFile zip, const Entry& entry, const std::string& folder, const AssetStorage& storage)
{
    if (entry.isFolder()) return FileUtils::getInstance()->createDirectory(storage.root() + folder + entry.name);
    std::vector<char> bytes;
    return readCurrent(zip, bytes) && storage.write(folder + entry.name, bytes);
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
        return Result::FAILED;
    }
    if (entries.size() > MAX_ENTRIES) {
        message = "too many entries";
        return Result::FAILED;
    }
    // The reader never yields more than an entry's listed size, so the listed sizes bound what
    // gets written.
    unsigned long long total = 0;
    for (const Entry& entry : entries) {
        if (!storage.isSafe(folder + pathOf(entry))) {
            message = "unsafe path: " + entry.name;
            return Result::UNSAFE_ENTRY;
        }
        if (entry.size > MAX_ENTRY_BYTES) {
            message = "entry too large: " + entry.name;
            return Result::FAILED;
        }
        total += entry.size;
    }
    if (total > MAX_TOTAL_BYTES || total > maxBytes) {
        message = "archive too large";
        return Result::FAILED;
    }
    int status = unzGoToFirstFile(zip.get());
    for (const Entry& entry : entries) {
        if (status != UNZ_OK || !unpackCurrent(zip.get(), entry, folder, storage)) {
            message = "cannot unpack " + entry.name;
            return Result::FAILED;
        }
        status = unzGoToNextFile(zip.get());
    }
    unpackedBytes = total;
    return Result::OK;
}

} // namespace engine
