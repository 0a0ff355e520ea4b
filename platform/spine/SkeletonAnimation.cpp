/*
 * Stands for a skeleton on screen with a box and a caption; animations run as timelines only, and
 * no pose is computed. Loading fills the data and the node's size, requests are checked by
 * makeEntry() before they reach a track, and update() moves the tracks on by scaled time. Tracks
 * are created on first use and removed by clearing. Without loaded data the node still exists, but
 * refuses skins and animations.
 */
#include "spine/SkeletonAnimation.h"

#include "AnimationTrack.h"
#include "SkeletonData.h"

#include "engine/Create.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/PixelFont.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>

namespace skeleton {

namespace {

constexpr engine::Color4B kBoxColor(70, 130, 180, 160);
constexpr engine::Color4B kCaptionColor(255, 255, 255, 255);
// Largest font pixel of the caption, in points.
constexpr float kMaxCaptionPixel = 2.0f;

} // namespace

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& jsonPath, const std::string& atlasPath,
                                                         float scale)
{
    return engine::createWith<SkeletonAnimation>(
        [&](SkeletonAnimation* node) { return node->initWithJsonFile(jsonPath, atlasPath, scale); });
}

SkeletonAnimation::SkeletonAnimation() { setAnchorPoint(engine::Vec2(0.5f, 0.5f)); }

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::initWithJsonFile(const std::string& jsonPath, const std::string& atlasPath, float scale)
{
    jsonPath_ = jsonPath;
    atlasPath_ = atlasPath;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    // A missing or malformed file still counts as a successful init; data_ stays null, and the
    // other methods test for that.
    if (!files->isFileExist(jsonPath)) {
        engine::log("missing asset: %s", jsonPath.c_str());
        return true;
    }
    // Parsed into a local first, so data_ is set only to a description that was read completely.
    auto data = std::make_unique<SkeletonData>();
    if (!data->parse(files->getStringFromFile(jsonPath))) {
        engine::log("bad asset: %s", jsonPath.c_str());
        return true;
    }
    data_ = std::move(data);
    // The scale goes into the content size: 200 x 100 at scale 0.5 becomes 100 x 50.
    setContentSize(data_->size() * scale);
    return true;
}

void SkeletonAnimation::onEnter()
{
    Node::onEnter();
    scheduleUpdate();
}

bool SkeletonAnimation::setSkin(const std::string& name)
{
    if (!data_) return false;
    // A refused name leaves the previous skin in place.
    if (!data_->hasSkin(name)) {
        engine::log("unknown skin: %s", name.c_str());
        return false;
    }
    skin_ = name;
    return true;
}

std::optional<TrackEntry> SkeletonAnimation::makeEntry(int track, const std::string& name, bool loop, float delay) const
{
    // Silent, because loading has already logged why there is no data.
    if (!data_) return std::nullopt;
    if (track < 0) {
        engine::log("bad track: %d", track);
        return std::nullopt;
    }
    if (!data_->hasAnimation(name)) {
        engine::log("unknown animation: %s", name.c_str());
        return std::nullopt;
    }
    TrackEntry entry;
    entry.animation = name;
    entry.loop = loop;
    // NaN or an infinite delay becomes 0, which a track reads as "start when the entry before
    // completes".
    entry.delay = std::isfinite(delay) ? delay : 0.0f;
    entry.duration = data_->animationDuration(name);
    return entry;
}

bool SkeletonAnimation::setAnimation(int track, const std::string& name, bool loop)
{
    // Checked before trackAt() is called, so a refused request does not leave an empty track
    // behind.
    std::optional<TrackEntry> entry = makeEntry(track, name, loop, 0);
    if (!entry) return false;
    trackAt(track).set(*entry);
    return true;
}

bool SkeletonAnimation::addAnimation(int track, const std::string& name, bool loop, float delay)
{
    std::optional<TrackEntry> entry = makeEntry(track, name, loop, delay);
    if (!entry) return false;
    trackAt(track).add(*entry);
    return true;
}

// Completion counts go with the tracks, so getCompletionCount() is back at 0 afterwards.
void SkeletonAnimation::clearTracks() { tracks_.clear(); }

void SkeletonAnimation::clearTrack(int track) { tracks_.erase(track); }

void SkeletonAnimation::update(float dt)
{
    // NaN compares false with everything, so `dt < 0` alone would let it through.
    if (!std::isfinite(dt) || dt < 0) return;
    double scaled = static_cast<double>(dt) * timeScale_;
    // The time scale can spoil a good dt: at scale -1 the tracks stand still, since advance()
    // takes only seconds >= 0.
    if (!std::isfinite(scaled) || scaled < 0) return;
    for (auto& [index, track] : tracks_) track->advance(scaled);
}

std::optional<TrackEntry> SkeletonAnimation::getCurrent(int track) const
{
    const AnimationTrack* found = findTrack(track);
    return found ? found->current() : std::nullopt;
}

std::vector<TrackEntry> SkeletonAnimation::getQueue(int track) const
{
    const AnimationTrack* found = findTrack(track);
    if (!found) return {};
    return std::vector<TrackEntry>(found->queue().begin(), found->queue().end());
}

int SkeletonAnimation::getCompletionCount(int track) const
{
    const AnimationTrack* found = findTrack(track);
    return found ? found->completions() : 0;
}

void SkeletonAnimation::draw(engine::Renderer& renderer, const engine::DrawItem& item)
{
    if (contentSize_.width <= 0 || contentSize_.height <= 0) return;
    renderer.drawSolid(item, engine::Rect(engine::Vec2::ZERO, contentSize_), kBoxColor, engine::BlendMode::NORMAL);
    std::string text = caption();
    engine::Size measured = engine::PixelFont::measure(text);
    if (measured.width <= 0 || measured.height <= 0) return;
    // The caption shrinks to fit but does not grow past the limit. For a 100 x 50 box and a text
    // measuring 80 x 10, the pixel is min(2, 1.25, 5) = 1.25; the text then covers 100 x 12.5 and
    // starts at (0, 18.75).
    float pixel =
        std::min({kMaxCaptionPixel, contentSize_.width / measured.width, contentSize_.height / measured.height});
    engine::Vec2 origin((contentSize_.width - measured.width * pixel) / 2,
                        (contentSize_.height - measured.height * pixel) / 2);
    engine::PixelFont::draw(renderer, item, text, origin, pixel, kCaptionColor);
}

std::string SkeletonAnimation::caption() const
{
    // Skin "red" with "walk" playing gives two lines, "red" and "walk"; tracks without a current
    // entry add no line.
    std::string text = skin_;
    for (const auto& [index, track] : tracks_) {
        if (track->current()) text += "\n" + track->current()->animation;
    }
    return text;
}

AnimationTrack& SkeletonAnimation::trackAt(int track)
{
    // operator[] inserts a null pointer for a new index; filling it at once means findTrack()
    // never meets a null track.
    std::unique_ptr<AnimationTrack>& slot = tracks_[track];
    if (!slot) slot = std::make_unique<AnimationTrack>();
    return *slot;
}

const AnimationTrack* SkeletonAnimation::findTrack(int track) const
{
    // A lookup must not create the track, so operator[] is out of place here.
    auto found = tracks_.find(track);
    return found == tracks_.end() ? nullptr : found->second.get();
}

} // namespace skeleton
