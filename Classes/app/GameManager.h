#pragma once

#include "engine/Sprite.h"

#include <cstdint>
#include <string>

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

// What runs after the parent gate is answered; a 32-bit value, any other value does nothing.
enum ActionAfterOkParentGate : int32_t {
    // Nothing stored yet: running the action does nothing.
    NO_ACTION_AFTER_PARENT_GATE = -1,
    // The store page of the stored Android id.
    OPEN_APP_ON_STORE = 0,
    // The store's search for the maker's games.
    OPEN_MORE_GAME = 1,
    // The share sheet.
    SHARE_SOCIAL = 2,
};

// The one object through which scenes reach everything outside the game: stored server flags
// and publisher ids, the two server downloads, store and share links, the parent-gate action,
// analytics (dropped while offline), the interstitial and its per-frame step, the run's one
// interstitial counter, and the photo album. A sprite only to be a reference-counted node with
// an event dispatcher; never added to a scene. Main thread only.
class GameManager : public engine::Sprite {
public:
    // The one instance, created on first use and never destroyed; a failed allocation is
    // retried at the next call.
    static GameManager* getInstance();

    // Interstitial counter: next steps that went through the ad rhythm in this run (from 0).
    virtual int getNumberOfInterstitialShow();
    virtual void setNumberOfInterstitialShow(int count);
    // Steps the interstitial; scenes call it once a frame after initFirebase.
    void update(float dt) override;

    // --- maker's server -------------------------------------------------------------------------
    // Fetches "pubinfo.txt" unless it has been answered with status 200 in this run.
    void getPubId();
    void getPubInfoHttpComplete(engine::HttpClient* client, engine::HttpResponse* response);
    // Fetches the game-info property list unless it has been answered with 200 in this run.
    void getGameInfo();
    void getGameInfoHttpComplete(engine::HttpClient* client, engine::HttpResponse* response);

    // --- links and the parent gate --------------------------------------------------------------
    void openAppOnPlayStore(const std::string& androidId, const std::string& iosLink);
    void openMoreGame();
    void shareSocial();
    void setActionAfterParentGate(ActionAfterOkParentGate action, const std::string& androidId,
                                  const std::string& iosLink);
    void runActionAfterParentGate();

    // --- analytics, ads, platform ---------------------------------------------------------------
    // Online only: the event to analytics, then its name to the host's app-event log.
    void setLogEvent(const std::string& event, const std::string& parameter, const std::string& value);
    // Online only.
    void setCurrentScreen(const std::string& screen, const std::string& screenClass);
    bool isConnectedInternet();
    // Initialises ads (a new interstitial only when none is initialised) and analytics (once).
    void initFirebase();
    // Once per run: the host platform's set-up and an analytics dispatch interval of 10 s.
    void setUpIOS();
    // Online: asks the ad manager for an interstitial. Offline: raises "admobInterstialEvent"
    // before returning. Either way exactly one "admobInterstialEvent" follows.
    void showInterstial();
    // Banners show nothing in this game.
    void showBanner(int position);
    void hideBanners();
    // Hands a bare file name of the writable folder and an album name to the photo album.
    void saveToAlbum(const std::string& fileName, const std::string& albumName);

    GameManager();

private:
    // Stores the publisher defaults and server flags (the first-run test always passes: nothing
    // stores "GMLanguage"), then flushes.
    void storeDefaults();
    // Stores the four publisher ids of a clean "pubinfo.txt" text whose ids are short.
    void storePubInfo(const std::string& body);
    // Sends a GET for `file` on the maker's server, answered through `complete`; logs and sends
    // nothing when no server is configured.
    void sendGet(const std::string& file, void (GameManager::*complete)(engine::HttpClient*, engine::HttpResponse*));

    // Next steps that went through the ad rhythm in this run.
    int numberOfInterstitialShow_ = 0;
    // setUpIOS has run in this run.
    static bool _is_setup_ios;
    // A download answered with status 200 in this run; they only go from false to true.
    bool pubInfoReceived_ = false;
    bool gameInfoReceived_ = false;
    // The parent-gate action and its links.
    ActionAfterOkParentGate gateAction_ = NO_ACTION_AFTER_PARENT_GATE;
    std::string gateIosLink_;
    std::string gateAndroidId_;
};
