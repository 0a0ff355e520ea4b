// Language files, which an update can replace: each input becomes the English language file
// that the language manager reads, then a few texts are looked up. A text given out is never
// longer than the limit.
#include "ScratchFolder.h"
#include "app/LanguageManager.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"

#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder assets;
    static const ScratchFolder writable;
    static const bool setUp = [] {
        engine::FileUtils::getInstance()->setSearchPaths({assets.path()});
        engine::FileUtils::getInstance()->setWritablePath(writable.path());
        engine::UserDefault::getInstance()->setStringForKey("LANGUAGE", "en");
        return true;
    }();
    (void)setUp;

    assets.write("Language/en.json", data, size);
    engine::FileUtils::getInstance()->purgeCachedEntries();
    LanguageManager* languages = LanguageManager::getInstance();
    languages->readFile();
    for (const char* key : {"file", "Ambulance_c_C1", "", "LEVEL1"}) {
        std::string text = languages->getStringForKey(key);
        if (text.size() > LanguageManager::kMaxTextBytes) {
            std::fprintf(stderr, "a text of %zu bytes was given out\n", text.size());
            std::abort();
        }
    }
    return 0;
}
