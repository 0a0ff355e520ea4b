// The maker's server answers as GameManager takes them: the first byte picks the answer (even:
// "pubinfo.txt", odd: the game-info property list), the rest is the body of a 200 response.
// Stored ids never hold control characters.
#include "ScratchFolder.h"
#include "app/GameManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/RefPtr.h"
#include "engine/UserDefault.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFolder writable;
    static const bool writableSet = (engine::FileUtils::getInstance()->setWritablePath(writable.path()), true);
    (void)writableSet;
    if (size == 0) return 0;

    engine::RefPtr<engine::HttpResponse> response(new engine::HttpResponse(engine::HttpRequest::create()));
    response->release();
    response->setSucceed(true);
    response->setResponseCode(200);
    response->setResponseData(std::vector<char>(data + 1, data + size));
    GameManager* game = GameManager::getInstance();
    if (data[0] % 2 == 0)
        game->getPubInfoHttpComplete(nullptr, response.get());
    else
        game->getGameInfoHttpComplete(nullptr, response.get());
    for (const char* key : {"GMPlayPubKey", "GMAppstorePubKey", "fanpageNameKey", "fanpageIDKey"}) {
        std::string id = engine::UserDefault::getInstance()->getStringForKey(key);
        if (std::any_of(id.begin(), id.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; })) {
            std::fprintf(stderr, "stored %s holds a control character\n", key);
            std::abort();
        }
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
