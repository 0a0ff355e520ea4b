/*
 * Connects the scenes to ads, analytics, storage, the maker's server and the host by forwarding to
 * the class responsible for each. Publisher ids and server flags live in the settings store, not
 * in the object: the constructor writes defaults, the downloads overwrite them, and methods such
 * as openMoreGame read whatever was stored last. A download starts in its get method, goes out
 * through sendGet and returns in the matching HttpComplete method, which on success sets a flag
 * that stops further requests. The parent gate takes two calls, one that stores an action and a
 * later one that runs it.
 */
#include "app/GameManager.h"

#include "ads/FirebaseAdMobManager.h"
#include "ads/FirebaseAnalyticsManager.h"
#include "app/Gallery.h"
#include "app/GameConfig.h"
#include "app/GameConstants.h"
#include "app/GameUtils.h"
#include "app/Internet.h"
#include "app/Settings.h"

#include "engine/EventDispatcher.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "sdk/AppBridge.h"

#include <algorithm>
#include <new>

bool GameManager::_is_setup_ios = false;

namespace {

constexpr const char* kStoreDetails = "market://details?id=";
constexpr const char* kStoreSearch = "market://search?q=";
constexpr const char* kStoreReview = "&reviewId=0";
constexpr const char* kPubInfoFile = "pubinfo.txt";
constexpr const char* kGameInfoCopy = "temp.plist";
constexpr const char* kRequestTag = "GET test1";
constexpr int kAnalyticsDispatchSeconds = 10;
constexpr long kStatusOk = 200;
// Pieces of "pubinfo.txt" stored, and the longest piece taken as an id.
constexpr size_t kPubInfoIds = 4;
constexpr size_t kMaxIdBytes = 256;

GameManager* theGameManager = nullptr;

// Comparing against a fixed list keeps the result independent of the locale and well defined for
// negative char values, which isspace does not accept.
bool isTrimmed(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string trim(const std::string& text)
{
    // The kept text is the half-open range from begin to end: " a " ends with 1 and 2 and gives
    // "a". For blank text begin reaches end, and the result is empty.
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && isTrimmed(text[begin])) ++begin;
    while (end > begin && isTrimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// A piece that can be an id: no control characters and no markup.
bool isCleanPiece(const std::string& piece)
{
    // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative, fall
    // below 0x20 and get the piece refused. An empty piece passes.
    return std::none_of(piece.begin(), piece.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || c == '<';
    });
}

// The body as text up to its first NUL byte.
std::string bodyText(engine::HttpResponse* response)
{
    // Without a NUL in the body, find returns the end and the whole body is kept.
    const std::vector<char>& body = *response->getResponseData();
    auto end = std::find(body.begin(), body.end(), '\0');
    return std::string(body.begin(), end);
}

} // namespace

GameManager* GameManager::getInstance()
{
    // The result can be null when memory runs out, so callers have to check it, as
    // InterstitialRhythm::advance does.
    if (!theGameManager) theGameManager = new (std::nothrow) GameManager();
    return theGameManager;
}

GameManager::GameManager()
{
    // The instance pointer is still unset while this runs, so nothing called from here may use
    // getInstance: it would start building another manager.
    if (Settings::store()->getStringForKey(SettingKeys::kGameManagerLanguage).empty()) storeDefaults();
}

void GameManager::storeDefaults()
{
    const GameConfig* config = GameConfig::getInstance();
    engine::UserDefault* store = Settings::store();
    store->setBoolForKey(SettingKeys::kSoundOn, true);
    store->setStringForKey(SettingKeys::kPlayPub, config->getPlayPubKey());
    store->setStringForKey(SettingKeys::kAppstorePub, config->getAppstorePubKey());
    store->setStringForKey(SettingKeys::kFanpageName, config->getFanpageName());
    store->setStringForKey(SettingKeys::kFanpageId, config->getFanpageId());
    store->setBoolForKey(SettingKeys::kIsValid, false);
    store->setBoolForKey(SettingKeys::kIsValidAndroid, false);
    store->setFloatForKey(SettingKeys::kPercentInterstitial, 1.0f);
    // One flush at the end writes all the defaults together.
    store->flush();
}

int GameManager::getNumberOfInterstitialShow() { return numberOfInterstitialShow_; }

void GameManager::setNumberOfInterstitialShow(int count) { numberOfInterstitialShow_ = count; }

void GameManager::update(float dt) { FirebaseAdMobManager::getInstance()->update(dt); }

// --- maker's server ---------------------------------------------------------------------------

void GameManager::sendGet(const std::string& file,
                          void (GameManager::*complete)(engine::HttpClient*, engine::HttpResponse*))
{
    // serverUrl is empty only for a missing base URL. The file name needs its own test, or an
    // unconfigured game-info name would request the bare base URL.
    std::string url = GameConfig::getInstance()->serverUrl(file);
    if (url.empty() || file.empty()) {
        engine::log("no server address for %s", file.c_str());
        return;
    }
    engine::HttpRequest* request = engine::HttpRequest::create();
    if (!request) return;
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    request->setTag(kRequestTag);
    // The callback keeps a plain `this`, which is valid whenever the answer arrives because the
    // instance is never destroyed. `complete` selects the method that receives it.
    request->setResponseCallback([this, complete](engine::HttpClient* client, engine::HttpResponse* response) {
        (this->*complete)(client, response);
    });
    engine::HttpClient::getInstance()->send(request);
}

void GameManager::getPubId()
{
    // The flag changes when the answer arrives, not when the request is sent, so two calls in
    // quick succession send two requests.
    if (pubInfoReceived_) return;
    sendGet(kPubInfoFile, &GameManager::getPubInfoHttpComplete);
}

void GameManager::getPubInfoHttpComplete(engine::HttpClient*, engine::HttpResponse* response)
{
    // Leaving before the flag is set lets the next getPubId call ask again after a failure.
    if (!response || response->getResponseCode() != kStatusOk) return;
    // Set before the body is examined: a 200 answer whose text storePubInfo refuses is not
    // requested again in this run.
    pubInfoReceived_ = true;
    storePubInfo(bodyText(response));
    Settings::store()->flush();
}

void GameManager::storePubInfo(const std::string& body)
{
    // The expected order is App Store id, Play Store query, page name, page id. "12;pub:x;Name;34"
    // gives exactly these four, and a closing ";" only adds an empty fifth piece.
    std::vector<std::string> pieces = GameUtils::split(body, ";");
    if (pieces.size() < kPubInfoIds) return;
    // Pieces beyond the fourth are not stored but are still checked, so a stray "<" anywhere
    // refuses the whole body. All checks finish before the first write, so the stored ids are
    // replaced together or not at all.
    for (std::string& piece : pieces) {
        piece = trim(piece);
        if (!isCleanPiece(piece)) {
            engine::log("pubinfo.txt: not a list of ids");
            return;
        }
    }
    // The four ids are kept in the settings, which must stay small enough to be read back.
    for (size_t i = 0; i < kPubInfoIds; ++i) {
        // The length is measured after trimming: 256 bytes pass, 257 refuse all four ids.
        if (pieces[i].size() > kMaxIdBytes) {
            engine::log("pubinfo.txt: an id longer than %zu bytes", kMaxIdBytes);
            return;
        }
    }
    // The first two pieces are stored crosswise: the Play Store value is the second one in the
    // text.
    Settings::store()->setStringForKey(SettingKeys::kPlayPub, pieces[1]);
    Settings::store()->setStringForKey(SettingKeys::kAppstorePub, pieces[0]);
    Settings::store()->setStringForKey(SettingKeys::kFanpageName, pieces[2]);
    Settings::store()->setStringForKey(SettingKeys::kFanpageId, pieces[3]);
}

void GameManager::getGameInfo()
{
    if (gameInfoReceived_) return;
    sendGet(GameConfig::getInstance()->getGameInfoFile(), &GameManager::getGameInfoHttpComplete);
}

void GameManager::getGameInfoHttpComplete(engine::HttpClient*, engine::HttpResponse* response)
{
    if (!response) return;
    if (response->getResponseCode() != kStatusOk) {
        engine::log("load game false:%ld", response->getResponseCode());
        return;
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // The body takes a detour through a file because the property list is read by path.
    std::string path = files->getWritablePath() + kGameInfoCopy;
    engine::ValueMap info;
    // An unwritten copy is no answer: an older "temp.plist" must not be read as this one, and the
    // next home-screen build asks again.
    if (files->writeStringToFile(bodyText(response), path)) {
        gameInfoReceived_ = true;
        info = files->getValueMapFromFile(path);
    } else {
        engine::log("load game false: %s could not be written", kGameInfoCopy);
    }
    Settings::store()->setBoolForKey(SettingKeys::kIsValid, info.at("isValid").asBool());
    Settings::store()->setBoolForKey(SettingKeys::kIsValidAndroid, info.at("isValidAndroid").asBool());
    Settings::store()->setFloatForKey(SettingKeys::kPercentInterstitial, info.at("percentInter").asFloat());
    Settings::store()->flush();
}

// --- links and the parent gate ----------------------------------------------------------------

void GameManager::openAppOnPlayStore(const std::string& androidId, const std::string&)
{
    sdk::AppBridge::openUrl(kStoreDetails + androidId + kStoreReview);
    setLogEvent("moreGameAND", "moregame", androidId);
}

void GameManager::openMoreGame()
{
    sdk::AppBridge::openUrl(kStoreSearch + Settings::store()->getStringForKey(SettingKeys::kPlayPub));
}

void GameManager::shareSocial()
{
    sdk::AppBridge::shareSheet("Share via", GameConfig::getInstance()->getShareLink(), "icon/Icon.png");
}

void GameManager::setActionAfterParentGate(ActionAfterOkParentGate action, const std::string& androidId,
                                           const std::string& iosLink)
{
    // The links are copied, so the caller's strings need not outlive the gate. A second call
    // replaces the earlier action.
    gateAction_ = action;
    gateAndroidId_ = androidId;
    gateIosLink_ = iosLink;
}

void GameManager::runActionAfterParentGate()
{
    // The action is not cleared after running, so another call repeats it until a new one is
    // stored.
    switch (gateAction_) {
    case OPEN_APP_ON_STORE: openAppOnPlayStore(gateAndroidId_, gateIosLink_); break;
    case OPEN_MORE_GAME: openMoreGame(); break;
    case SHARE_SOCIAL: shareSocial(); break;
    default: break;
    }
}

// --- analytics, ads, platform -----------------------------------------------------------------

void GameManager::setLogEvent(const std::string& event, const std::string& parameter, const std::string& value)
{
    // One check covers both logs, so an event dropped offline is missing from both.
    if (!Internet::checkInternet()) return;
    FirebaseAnalyticsManager::getInstance()->setLogEvent(event, parameter, value);
    sdk::AppBridge::logAppEvent(event);
}

void GameManager::setCurrentScreen(const std::string& screen, const std::string& screenClass)
{
    if (!Internet::checkInternet()) return;
    FirebaseAnalyticsManager::getInstance()->setCurrentScreen(screen, screenClass);
}

bool GameManager::isConnectedInternet() { return Internet::checkInternet(); }

void GameManager::initFirebase()
{
    engine::log("initFirebase");
    FirebaseAdMobManager::getInstance()->init(false);
    FirebaseAnalyticsManager::getInstance()->init();
}

void GameManager::setUpIOS()
{
    if (_is_setup_ios) return;
    // Set before the platform calls, so a nested call returns at once.
    _is_setup_ios = true;
    sdk::AppBridge::setUpPlatform();
    sdk::AppBridge::setDispatchInterval(kAnalyticsDispatchSeconds);
}

void GameManager::showInterstial()
{
    if (Internet::checkInternet()) {
        FirebaseAdMobManager::getInstance()->showInterstitial();
        return;
    }
    // Listeners run inside this call, so a scene must already be listening when it asks for an ad.
    getEventDispatcher()->dispatchCustomEvent(ADMOB_INTERSTITIAL_EVENT);
}

void GameManager::showBanner(int position)
{
    if (Settings::store()->getBoolForKey(SettingKeys::kIsValidAndroid))
        FirebaseAdMobManager::getInstance()->showBanner(position);
}

void GameManager::hideBanners() { FirebaseAdMobManager::getInstance()->hideBanner(); }

void GameManager::saveToAlbum(const std::string& fileName, const std::string& albumName)
{
    // These pointers are valid only while the two argument strings live, which is guaranteed just
    // for the duration of the call.
    Gallery::saveToAlbum(fileName.c_str(), albumName.c_str());
}
