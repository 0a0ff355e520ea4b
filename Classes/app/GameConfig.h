#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The values the game takes from the asset pack's "config/game.json": the maker's server, the
// share link, the publisher defaults, the ad unit, the test devices and the sheet key.
// Invariant: every field has a safe value; what the file lacks stays empty (numbers 0).
class GameConfig {
public:
    // The asset file the configuration is read from, through the engine's file search.
    static constexpr const char* kFileName = "config/game.json";
    // Number of 32-bit pieces of the texture-sheet key.
    static constexpr size_t kSheetKeyParts = 4;

    // The configuration, read from the file on first use.
    static GameConfig* getInstance();

    // Reads the file again; a missing or malformed file (or member) is logged and leaves the
    // fallbacks (empty texts, zero key pieces) in place of what it lacks.
    void load();

    // The URL of `file` on the maker's server: the base URL, a "/" when it has none at its
    // end, then the file name. Empty when the base URL is not configured.
    std::string serverUrl(const std::string& file) const;

    const std::string& getServerBaseUrl() const { return serverBaseUrl_; }
    const std::string& getGameInfoFile() const { return gameInfoFile_; }
    const std::string& getShareLink() const { return shareLink_; }
    const std::string& getPlayPubKey() const { return playPubKey_; }
    const std::string& getAppstorePubKey() const { return appstorePubKey_; }
    const std::string& getFanpageName() const { return fanpageName_; }
    const std::string& getFanpageId() const { return fanpageId_; }
    const std::string& getInterstitialAdUnit() const { return interstitialAdUnit_; }
    const std::vector<std::string>& getTestDevices() const { return testDevices_; }
    const std::array<uint32_t, kSheetKeyParts>& getSheetKey() const { return sheetKey_; }

private:
    GameConfig() = default;
    void clear();

    // Base URL of the maker's web server, e.g. "https://host/".
    std::string serverBaseUrl_;
    // Name of the game-info property list on that server.
    std::string gameInfoFile_;
    std::string shareLink_;
    // Publisher defaults: Play Store query ("pub:<maker>"), App Store id, social page name and id.
    std::string playPubKey_;
    std::string appstorePubKey_;
    std::string fanpageName_;
    std::string fanpageId_;
    std::string interstitialAdUnit_;
    // Ids of the devices that get test ads.
    std::vector<std::string> testDevices_;
    // Pieces of the texture-sheet key, in order; all 0 when not configured.
    std::array<uint32_t, kSheetKeyParts> sheetKey_{};
};
