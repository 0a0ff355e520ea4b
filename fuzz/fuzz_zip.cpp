// Downloaded zip archives: each input is written into a scratch storage folder and unpacked
// there (into a sub-folder, as compressed assets are), then the folder is emptied. Nothing may
// be written outside the storage folder.
#include "AssetStorage.h"
#include "ScratchFolder.h"
#include "ZipExtractor.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder storageFolder;
    static const ScratchFolder downloads;
    engine::AssetStorage storage(storageFolder.path());
    std::string archive = downloads.write("pack.zip", data, size);
    std::string message;
    uint64_t unpacked = 0;
    engine::ZipExtractor::extract(archive, "pack/", storage, engine::ZipExtractor::MAX_TOTAL_BYTES, unpacked, message);
    storageFolder.clear();
    return 0;
}
