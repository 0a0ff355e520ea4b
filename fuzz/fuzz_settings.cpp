// The settings file: each input becomes settings.xml in a scratch writable folder and the store
// reads it as at start-up; its values are read through every getter, flushed, and must come
// back unchanged after a restart. A file moved aside leaves no more bad files than are kept.
#include "ScratchFolder.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/testing/UserDefaultHooks.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using engine::testing::UserDefaultHooks;
    static const ScratchFolder writable;
    static const bool writableSet = (engine::FileUtils::getInstance()->setWritablePath(writable.path()), true);
    (void)writableSet;

    writable.write("settings.xml", data, size);
    UserDefaultHooks::reload();
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    std::map<std::string, std::string> read = UserDefaultHooks::dump();
    for (const auto& entry : read) {
        settings->getIntegerForKey(entry.first);
        settings->getDoubleForKey(entry.first);
        settings->getBoolForKey(entry.first);
    }
    if (!settings->flush()) return 0;
    UserDefaultHooks::reload();
    if (UserDefaultHooks::dump() != read) {
        std::fprintf(stderr, "flushed settings read back differently\n");
        std::abort();
    }
    const std::string oldest =
        engine::UserDefault::filePath() + ".bad." + std::to_string(engine::UserDefault::kKeptBadFiles);
    if (engine::FileUtils::getInstance()->isFileExist(oldest)) {
        std::fprintf(stderr, "more bad settings files kept than %d\n", engine::UserDefault::kKeptBadFiles);
        std::abort();
    }
    return 0;
}
