/*
 * Builds a zip through a file in a temporary folder and returns its bytes, and can overwrite the
 * unpacked sizes listed in the headers of such an archive.
 */
#include "ZipArchive.h"

#include "TempDir.h"

#include <minizip/zip.h>

#include <fstream>
#include <sstream>

namespace harness {

std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries)
{
    TempDir folder;
    std::string path = folder.path() + "archive.zip";
    zipFile zip = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
    for (const auto& [name, bytes] : entries) {
        zip_fileinfo info{};
        zipOpenNewFileInZip64(zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                              Z_DEFAULT_COMPRESSION, 0);
        zipWriteInFileInZip(zip, bytes.data(), static_cast<unsigned>(bytes.size()));
        zipCloseFileInZip(zip);
    }
    // Closing writes the central directory, so the file is complete only after this and must not
    // be read earlier.
    zipClose(zip, nullptr);
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string withListedSizes(std::string archive, uint32_t size)
{
    // Signature and offset of the unpacked size in a local and in a central header.
    const std::pair<std::string, size_t> headers[] = {{"PK\3\4", 22}, {"PK\1\2", 24}};
    for (const auto& [signature, offset] : headers) {
        // Zip fields are little-endian, so the low byte goes first: size 258 is stored as 2, 1, 0,
        // 0.
        for (size_t at = archive.find(signature); at != std::string::npos; at = archive.find(signature, at + 4))
            for (size_t i = 0; i < 4; ++i) archive[at + offset + i] = static_cast<char>(size >> (8 * i));
    }
    return archive;
}

} // namespace harness
