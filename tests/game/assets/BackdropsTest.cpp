// The design is always 1334 points wide, so the visible height runs from 667 (2:1) to 1000.5
// (4:3). On every such screen the backdrop of each full-screen scene, placed as the scene
// places it, covers the whole visible rectangle: no empty band above, below or in between.

#include "GameFixture.h"

#include "app/LanguageManager.h"
#include "app/SceneSwitcher.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace {

// Builds each listed scene at three screen shapes and checks that its backdrop leaves no hole in
// the visible rectangle. The parameter rows at the end of the file pair a scene name with its
// pictures. For each shape the test boots the services, loads sheets and texts, then creates and
// runs the scene. collectBoxes gathers the world boxes of the visible sprites showing those
// pictures, and uncovered searches their union for a gap. A backdrop made of several sprites
// therefore passes as long as together they leave none.
struct BackdropCase {
    const char* scene;
    // Pictures whose sprites together are the backdrop; an entry ending in '*' is a prefix.
    std::vector<std::string> pictures;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the scene name for the
// parameter.
void PrintTo(const BackdropCase& c, std::ostream* out) { *out << c.scene; }

bool names(const std::string& entry, const std::string& picture)
{
    // The entry "NormalMode/new/bg_*" loses its star, and rfind from position 0 accepts only keys
    // that start with "NormalMode/new/bg_". A star anywhere but at the end is compared literally.
    if (!entry.empty() && entry.back() == '*') return picture.rfind(entry.substr(0, entry.size() - 1), 0) == 0;
    return picture == entry;
}

// Tests the descendants of the node, not the node itself, and appends to the boxes already there.
void collectBoxes(const engine::Node* node, const std::vector<std::string>& pictures, std::vector<engine::Rect>& boxes)
{
    for (const engine::Node* child : node->getChildren()) {
        const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
        if (sprite && harness::Harness::visibleInTree(sprite) &&
            std::any_of(pictures.begin(), pictures.end(),
                        [&](const std::string& entry) { return names(entry, sprite->getTextureKey()); }))
            boxes.push_back(harness::Harness::worldBox(sprite));
        // The descent continues below children that did not match, because a backdrop sprite may
        // hang under a plain node.
        collectBoxes(child, pictures, boxes);
    }
}

// The first point of `area` (the centre of a cell between the boxes' edges) that no box
// covers; none when the boxes cover it all.
std::optional<engine::Vec2> uncovered(const engine::Rect& area, const std::vector<engine::Rect>& boxes)
{
    // The area's own edges come first, so with no boxes the whole area is one cell and its centre
    // is returned.
    std::vector<float> xs = {area.getMinX(), area.getMaxX()};
    std::vector<float> ys = {area.getMinY(), area.getMaxY()};
    for (const engine::Rect& box : boxes) {
        // Edges outside the area would only make cells beyond it. With all inner edges in the
        // lists no box edge crosses a cell, so its centre speaks for the whole cell. Example: one
        // box covering heights 0 to 750 of a 1334 x 1000.5 area leaves a cell from 750 to 1000.5,
        // reported as (667, 875.25).
        for (float x : {box.getMinX(), box.getMaxX()})
            if (x > area.getMinX() && x < area.getMaxX()) xs.push_back(x);
        for (float y : {box.getMinY(), box.getMaxY()})
            if (y > area.getMinY() && y < area.getMaxY()) ys.push_back(y);
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    for (size_t i = 0; i + 1 < xs.size(); ++i) {
        for (size_t j = 0; j + 1 < ys.size(); ++j) {
            // Edges shared by several boxes give cells of zero width, and rounding gives hairline
            // ones; neither counts as a gap.
            if (xs[i + 1] - xs[i] < 0.01f || ys[j + 1] - ys[j] < 0.01f) continue;
            const engine::Vec2 centre((xs[i] + xs[i + 1]) / 2, (ys[j] + ys[j + 1]) / 2);
            if (std::none_of(boxes.begin(), boxes.end(),
                             [&](const engine::Rect& box) { return box.containsPoint(centre); }))
                return centre;
        }
    }
    return std::nullopt;
}

// The sheets the loading scene would have loaded.
const char* const kSheets[] = {"NormalMode/CAR.plist", "NormalMode/AIR_BOAT.plist", "NormalMode/CTT_TRAIN.plist",
                               "images/uigame.plist"};

class Backdrops : public GameFixture, public ::testing::WithParamInterface<BackdropCase> {};

TEST_P(Backdrops, TheBackdropCoversTheVisibleRectangleFromTwoByOneToFourByThree)
{
    const BackdropCase& c = GetParam();
    const std::pair<const char*, engine::Size> shapes[] = {
        {"4:3", engine::Size(1334, 1000.5f)}, {"16:9", engine::Size(1334, 750)}, {"2:1", engine::Size(1334, 667)}};
    for (const auto& [shape, frame] : shapes) {
        SCOPED_TRACE(shape);
        harness::BootOptions options;
        options.frameSize = frame;
        // The frame size must be in the options before the boot; sheets and texts follow it and
        // precede the scene that uses them.
        bootServices(options);
        for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        LanguageManager::getInstance()->readFile();
        engine::Scene* scene = SceneSwitcher::createScene(c.scene);
        ASSERT_NE(scene, nullptr);
        h.runScene(scene);
        const engine::Director* director = engine::Director::getInstance();
        const engine::Rect visible(director->getVisibleOrigin(), director->getVisibleSize());
        std::vector<engine::Rect> boxes;
        collectBoxes(h.runningScene(), c.pictures, boxes);
        // Tells a picture name that matched no sprite apart from a backdrop that is merely too
        // small.
        ASSERT_FALSE(boxes.empty());
        const std::optional<engine::Vec2> gap = uncovered(visible, boxes);
        // The message is evaluated only when the expectation fails, which is when gap holds a
        // value to dereference.
        EXPECT_FALSE(gap.has_value()) << "nothing behind (" << gap->x << ", " << gap->y << ") of " << visible.size.width
                                      << " x " << visible.size.height;
    }
}

// The last argument turns the scene name into the test's suffix, so scene names must be unique and
// free of punctuation.
INSTANTIATE_TEST_SUITE_P(
    Scenes, Backdrops,
    ::testing::Values(
        BackdropCase{"HomeScene", {"Home/bg_menu/BG.jpg"}}, BackdropCase{"SelectionScene", {"res/Home/sky.png"}},
        BackdropCase{"MainScene", {"NormalMode/new/bg_*", "NormalMode/new/Vehicle_choose.png"}},
        BackdropCase{"AirPlane", {"SpecialMode/BG/AP_bg.png"}}, BackdropCase{"Ship", {"SpecialMode/BG/SHIP.png"}},
        BackdropCase{"Car", {"SpecialMode/BG/car_bg.png"}}, BackdropCase{"Train", {"SpecialMode/BG/train_bg_down.png"}},
        BackdropCase{"CTT", {"SpecialMode/BG/boat_sky.png", "SpecialMode/BG/con_bg_city.png"}},
        BackdropCase{"AllVehicle", {"SpecialMode/BG/all_bg.png"}}),
    [](const ::testing::TestParamInfo<BackdropCase>& info) { return std::string(info.param.scene); });

} // namespace
