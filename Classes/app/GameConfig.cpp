#include "app/GameConfig.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <rapidjson/document.h>

namespace {

// The member `name` of `object` when it has the type `isType` checks; a member of another
// type is logged and gives nullptr, as does a missing one.
template <class Check> const rapidjson::Value* member(const rapidjson::Value& object, const char* name, Check isType)
{
    auto found = object.FindMember(name);
    if (found == object.MemberEnd()) return nullptr;
    if (!isType(found->value)) {
        engine::log("game config: bad member \"%s\"", name);
        return nullptr;
    }
    return &found->value;
}

bool isString(const rapidjson::Value& value) { return value.IsString(); }
bool isObject(const rapidjson::Value& value) { return value.IsObject(); }
bool isArray(const rapidjson::Value& value) { return value.IsArray(); }

// The text of the string member `name`; empty when missing or of another type.
std::string readString(const rapidjson::Value& object, const char* name)
{
    const rapidjson::Value* value = member(object, name, isString);
    return value ? std::string(value->GetString(), value->GetStringLength()) : std::string();
}

// The texts of the array member `name`, skipping (and logging) entries that are not texts.
std::vector<std::string> readStrings(const rapidjson::Value& object, const char* name)
{
    std::vector<std::string> texts;
    const rapidjson::Value* array = member(object, name, isArray);
    if (!array) return texts;
    for (const rapidjson::Value& entry : array->GetArray()) {
        if (!entry.IsString()) {
            engine::log("game config: bad entry in \"%s\"", name);
            continue;
        }
        texts.emplace_back(entry.GetString(), entry.GetStringLength());
    }
    return texts;
}

// All four pieces of the sheet key, or all 0 when the member is missing or malformed.
std::array<uint32_t, GameConfig::kSheetKeyParts> readSheetKey(const rapidjson::Value& object)
{
    std::array<uint32_t, GameConfig::kSheetKeyParts> key{};
    const rapidjson::Value* pieces = member(object, "sheetKey", isArray);
    if (!pieces) return key;
    if (pieces->Size() != key.size()) {
        engine::log("game config: \"sheetKey\" needs %zu pieces", key.size());
        return key;
    }
    for (rapidjson::SizeType i = 0; i < pieces->Size(); ++i) {
        const rapidjson::Value& piece = (*pieces)[i];
        if (!piece.IsUint()) {
            engine::log("game config: bad entry in \"sheetKey\"");
            return {};
        }
        key[i] = piece.GetUint();
    }
    return key;
}

} // namespace

GameConfig* GameConfig::getInstance()
{
    static GameConfig* instance = [] {
        GameConfig* config = new GameConfig();
        config->load();
        return config;
    }();
    return instance;
}

void GameConfig::clear() { *this = GameConfig(); }

void GameConfig::load()
{
    clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kFileName)) {
        engine::log("game config missing: %s", kFileName);
        return;
    }
    std::string text = files->getStringFromFile(kFileName);
    rapidjson::Document document;
    // Iterative parsing: a file nested however deep cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (document.HasParseError() || !document.IsObject()) {
        engine::log("game config malformed: %s", kFileName);
        return;
    }

    serverBaseUrl_ = readString(document, "serverBaseUrl");
    gameInfoFile_ = readString(document, "gameInfoFile");
    shareLink_ = readString(document, "shareLink");
    interstitialAdUnit_ = readString(document, "interstitialAdUnit");
    testDevices_ = readStrings(document, "testDevices");
    if (const rapidjson::Value* publisher = member(document, "publisher", isObject)) {
        playPubKey_ = readString(*publisher, "playPubKey");
        appstorePubKey_ = readString(*publisher, "appstorePubKey");
        fanpageName_ = readString(*publisher, "fanpageName");
        fanpageId_ = readString(*publisher, "fanpageId");
    }
    sheetKey_ = readSheetKey(document);
}

std::string GameConfig::serverUrl(const std::string& file) const
{
    if (serverBaseUrl_.empty()) return std::string();
    std::string url = serverBaseUrl_;
    if (url.back() != '/') url += '/';
    return url + file;
}
