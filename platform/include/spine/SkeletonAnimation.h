#pragma once

#include "engine/Node.h"
#include "spine/TrackEntry.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace skeleton {

class AnimationTrack;
class SkeletonData;

// A skeleton node: a box of the described size x scale that plays named animations on numbered
// tracks (0 and up) and shows its skin and animation names. While it runs its tracks advance
// every frame by the scaled frame time x its own time scale; update(dt) advances them too.
// Invariants: anchor (0.5, 0.5); every entry on a track names an animation the description
// knows; an empty skeleton (missing or unreadable file) has zero size and ignores every call.
class SkeletonAnimation : public engine::Node {
public:
    // Loads the description at `jsonPath`; the atlas is only recorded. Never nullptr except when
    // memory runs out: a missing or bad file gives an empty skeleton and one log line.
    static SkeletonAnimation* createWithJsonFile(const std::string& jsonPath, const std::string& atlasPath,
                                                 float scale = 1);

    // False (and "unknown skin: <name>" logged) when the description has no such skin.
    bool setSkin(const std::string& name);
    // Empty until a skin is set.
    const std::string& getSkin() const { return skin_; }

    // Plays `name` on `track` from now on and drops the track's queue. False (nothing changed)
    // for an unknown animation, a negative track or an empty skeleton.
    bool setAnimation(int track, const std::string& name, bool loop);
    // Queues `name` on `track`: it starts `delay` s after the previous entry started, or when
    // that one completes (delay <= 0). Fails as setAnimation does.
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    void clearTrack(int track = 0);

    // Own speed factor on top of the engine's (default 1).
    void setTimeScale(float scale) { timeScale_ = scale; }
    float getTimeScale() const { return timeScale_; }

    // Advances every track by `dt` x the own time scale; a negative or non-finite dt is ignored.
    void update(float dt) override;

    // --- inspection -------------------------------------------------------------------------------
    // The entry playing on `track`, if any.
    std::optional<TrackEntry> getCurrent(int track = 0) const;
    // Entries waiting on `track`, first to start first.
    std::vector<TrackEntry> getQueue(int track = 0) const;
    // Passes completed on `track` so far, by every entry that played on it.
    int getCompletionCount(int track = 0) const;
    // The file could not be loaded.
    bool isEmpty() const { return !data_; }
    const std::string& getJsonPath() const { return jsonPath_; }
    const std::string& getAtlasPath() const { return atlasPath_; }

    void onEnter() override;
    // The placeholder: a box of the content size with the skin and the playing animations
    // written on it, one line each.
    void draw(engine::Renderer& renderer, const engine::DrawItem& item) override;
    std::string getDescription() const override { return "SkeletonAnimation"; }

    SkeletonAnimation();
    ~SkeletonAnimation() override;

private:
    bool initWithJsonFile(const std::string& jsonPath, const std::string& atlasPath, float scale);
    // The entry for `name` on `track`, or nothing (with a log line) when it cannot be played.
    std::optional<TrackEntry> makeEntry(int track, const std::string& name, bool loop, float delay) const;
    AnimationTrack& trackAt(int track);
    const AnimationTrack* findTrack(int track) const;
    // The skin, then the current animation of each track in track order, one per line.
    std::string caption() const;

    std::string jsonPath_;
    std::string atlasPath_;
    // nullptr for an empty skeleton.
    std::unique_ptr<SkeletonData> data_;
    std::string skin_;
    float timeScale_ = 1;
    // Track index -> track; tracks appear on first use.
    std::map<int, std::unique_ptr<AnimationTrack>> tracks_;
};

} // namespace skeleton
