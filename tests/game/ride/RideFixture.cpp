/*
 * Drives a ride scene for the tests and measures what its carriers draw. A test first calls
 * bootRide, then openRide, which feeds the scripted draws to the scene factory; the other ride
 * helpers look the running layer up again through ride(), so they follow a scene change but need a
 * ride to be running. Carriers are placed directly while pieces are moved by touches. The box
 * functions go from picture pixels to the picture's space, then to the carrier's space and last to
 * the world.
 */
#include "RideFixture.h"

#include "app/LanguageManager.h"
#include "app/SceneSwitcher.h"
#include "ride/DynamicPuzzlesScene.h"

#include "engine/Director.h"
#include "engine/Image.h"
#include "engine/PhysicsBody.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/RandomScript.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace {

const char* const kSheets[] = {"NormalMode/CAR.plist", "NormalMode/AIR_BOAT.plist", "NormalMode/CTT_TRAIN.plist",
                               "images/uigame.plist"};

// The actions are stopped before the position is set, or a running move would carry the carrier
// on. The velocity is cleared too, because the physics step would otherwise keep moving the body.
void holdStill(engine::Sprite* carrier, const engine::Vec2& at)
{
    carrier->stopAllActions();
    carrier->setPosition(at);
    if (engine::PhysicsBody* body = carrier->getPhysicsBody()) body->setVelocity(engine::Vec2::ZERO);
}

// The box of the pixels with alpha above 0 inside the texel rect `rect` of the picture `file`,
// in the rect's own node space (origin bottom-left); zero when none. Cached per file and rect.
engine::Rect opaqueInRect(const std::string& file, const engine::Rect& rect)
{
    // Kept for the whole test process, since scanning every pixel is slow and the same pictures
    // are measured again and again. The rect is part of the key because several frames can share
    // one sheet.
    static std::map<std::tuple<std::string, float, float, float, float>, engine::Rect> cache;
    const auto key = std::make_tuple(file, rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
    if (const auto found = cache.find(key); found != cache.end()) return found->second;
    engine::Rect box;
    engine::Image* image = engine::Image::createWithFile(file);
    if (image && image->getWidth() > 0) {
        const int x0 = static_cast<int>(rect.origin.x);
        const int y0 = static_cast<int>(rect.origin.y);
        // Cut to the picture's size, so that a rect reaching past the edge reads no pixel outside
        // the data.
        const int x1 = std::min(image->getWidth(), x0 + static_cast<int>(rect.size.width));
        const int y1 = std::min(image->getHeight(), y0 + static_cast<int>(rect.size.height));
        // Starts inside out, with left at the far edge and right at the near one. The first opaque
        // pixel turns it round, so right > left below is true only when one was found.
        int left = x1, right = x0, top = y1, bottom = y0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Four bytes a pixel, row by row from the top, with alpha as the fourth byte.
                if (image->getData()[(static_cast<size_t>(y) * static_cast<size_t>(image->getWidth()) + x) * 4 + 3] ==
                    0)
                    continue;
                left = std::min(left, x);
                // Right and bottom are exclusive, one past the pixel, so a single opaque pixel
                // gives a box 1 wide and 1 high.
                right = std::max(right, x + 1);
                top = std::min(top, y);
                bottom = std::max(bottom, y + 1);
            }
        }
        // Rows count down from the top but node space counts up from the bottom. In a rect 100
        // high with opaque rows 10 to 29, bottom is 30, so the box starts at y = 100 - 30 = 70 and
        // is 20 high.
        if (right > left)
            box = engine::Rect(static_cast<float>(left - x0), rect.size.height - static_cast<float>(bottom - y0),
                               static_cast<float>(right - left), static_cast<float>(bottom - top));
    }
    cache[key] = box;
    return box;
}

// Needs at least one corner, as it starts from the first.
engine::Rect cornersBox(const std::vector<engine::Vec2>& corners)
{
    float left = corners[0].x, right = corners[0].x, bottom = corners[0].y, top = corners[0].y;
    for (const engine::Vec2& c : corners) {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        bottom = std::min(bottom, c.y);
        top = std::max(top, c.y);
    }
    return engine::Rect(left, bottom, right - left, top - bottom);
}

// All four corners are needed: after a rotation any of them can be the outermost.
std::vector<engine::Vec2> cornersOf(const engine::Rect& r)
{
    return {r.origin, {r.getMaxX(), r.getMinY()}, {r.getMinX(), r.getMaxY()}, {r.getMaxX(), r.getMaxY()}};
}

} // namespace

// Looks at direct children only and skips those without a texture or an opaque pixel. Each corner
// goes through world space, so a picture's own offset, scale and rotation count.
engine::Rect RideFixture::drawnBoxInCarrier(const engine::Sprite* carrier)
{
    std::vector<engine::Vec2> corners;
    for (const engine::Node* child : carrier->getChildren()) {
        const auto* picture = dynamic_cast<const engine::Sprite*>(child);
        if (!picture || picture->getTextureKey().empty()) continue;
        const engine::Rect opaque = opaqueInRect(picture->getTextureKey(), picture->getTextureRect());
        if (opaque.size.width <= 0) continue;
        for (const engine::Vec2& corner : cornersOf(opaque))
            corners.push_back(carrier->convertToNodeSpace(picture->convertToWorldSpace(corner)));
    }
    return corners.empty() ? engine::Rect() : cornersBox(corners);
}

engine::Rect RideFixture::drawnBox(const engine::Sprite* carrier)
{
    const engine::Rect local = drawnBoxInCarrier(carrier);
    // A carrier that draws nothing gives four equal corners, and so a box of size zero at its
    // origin in the world.
    std::vector<engine::Vec2> corners;
    for (const engine::Vec2& corner : cornersOf(local)) corners.push_back(carrier->convertToWorldSpace(corner));
    return cornersBox(corners);
}

void RideFixture::bootRide(harness::BootOptions options)
{
    bootServices(std::move(options));
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    LanguageManager::getInstance()->readFile();
}

DynamicPuzzlesScene* RideFixture::openRide(const std::string& sceneName, const std::vector<int>& rows)
{
    // Has to come before the factory call, which may already draw the vehicles.
    engine::testing::RandomScript::queue(rows);
    engine::Scene* scene = SceneSwitcher::createScene(sceneName);
    if (!scene) return nullptr;
    h.runScene(scene);
    return ride();
}

DynamicPuzzlesScene* RideFixture::ride() const
{
    engine::Scene* scene = h.runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<DynamicPuzzlesScene*>(child)) return layer;
    return nullptr;
}

void RideFixture::presentCarrier(size_t index, const engine::Vec2& at)
{
    const std::vector<engine::Sprite*>& carriers = ride()->getCarriers();
    // All carriers are placed anew on every call, so the one shown before leaves the stage. Number
    // 2, for example, parks at x = -5000 - 800 = -5800.
    for (size_t i = 0; i < carriers.size(); ++i) {
        const engine::Vec2 parked(kParkedX - 400 * static_cast<float>(i), kStageY);
        holdStill(carriers[i], i == index ? at : parked);
    }
}

void RideFixture::dragPieceToStage(size_t index)
{
    h.drag(harness::Harness::worldCentre(ride()->getPieces()[index]), engine::Vec2(kStageX, kStageY));
}

// Looks before it steps, so a node that is already there gives 0. After the last allowed step it
// looks once more before giving up.
float RideFixture::secondsUntil(const std::string& name, float maxSeconds)
{
    int frames = 0;
    const int limit = static_cast<int>(maxSeconds / harness::Harness::kFrame);
    while (!h.find(name)) {
        if (frames++ >= limit) return -1;
        h.step();
    }
    return static_cast<float>(frames) * harness::Harness::kFrame;
}

// A position in the log of plays, to be handed to playedSince, which returns the paths from there
// on in the order played.
size_t RideFixture::playMark() { return engine::testing::AudioLog::plays().size(); }

std::vector<std::string> RideFixture::playedSince(size_t mark)
{
    std::vector<std::string> paths;
    const std::vector<engine::testing::AudioCall> plays = engine::testing::AudioLog::plays();
    for (size_t i = mark; i < plays.size(); ++i) paths.push_back(plays[i].path);
    return paths;
}
