/*
 * Checks that a back key released twice in quick succession quits from either menu. The two menus
 * are crossed with four key runs, giving eight tests. A test boots the services, builds the scene,
 * replays the releases with fixed frame gaps, then compares the log, the toasts on screen and the
 * director's ended state.
 */
#include "GameFixture.h"
#include "MenuTestSupport.h"

#include "menus/HomeScene.h"
#include "menus/SelectionScene.h"

#include "engine/Director.h"
#include "engine/Sprite.h"

#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Director;

// A run of key releases on a menu: the key, then the frames of 0.02 s before each later release.
struct BackKeyCase {
    const char* name;
    int key;
    std::vector<int> framesBetween;
    bool quits;
    // Exit toasts on screen right after the last release (each goes 0.5 s after its press).
    size_t toasts;
};

void PrintTo(const BackKeyCase& c, std::ostream* out) { *out << c.name; }

constexpr int kBack = 6;

// The limit of 0.3 s is inclusive: 15 frames of 0.02 s quit, 16 (0.32 s) do not. With {16, 15} the
// second release is late but restarts the count. By the third, 0.62 s in, the first toast is gone,
// and a quitting release adds none, so one is left.
const BackKeyCase kCases[] = {
    {"SecondAfterExactly300Ms", kBack, {15}, true, 1},
    {"SecondAfter320Ms", kBack, {16}, false, 2},
    {"ThirdWithin300MsOfTheSecond", kBack, {16, 15}, true, 1},
    {"AnotherKeyDoesNothing", 7, {0}, false, 0},
};

size_t toastCount()
{
    size_t count = 0;
    for (engine::Sprite* sprite : menutest::all<engine::Sprite>(Director::getInstance()->getRunningScene()))
        if (sprite->getTextureKey() == "Home/tabExit.png") ++count;
    return count;
}

// The menu under test: its name and its scene factory.
struct Menu {
    const char* name;
    engine::Scene* (*createScene)();
};

void PrintTo(const Menu& m, std::ostream* out) { *out << m.name; }

const Menu kMenus[] = {{"Home", &HomeScene::createScene}, {"Selection", &SelectionScene::createScene}};

class BackKeyTest : public GameFixture, public ::testing::WithParamInterface<std::tuple<Menu, BackKeyCase>> {};

TEST_P(BackKeyTest, QuitsOnASecondReleaseWithin300MillisecondsOfTheLastAcceptedOne)
{
    const BackKeyCase& run = std::get<1>(GetParam());
    bootServices();
    installHttp();
    h.runScene(std::get<0>(GetParam()).createScene());
    h.keyDown(run.key);
    h.keyUp(run.key);
    for (int frames : run.framesBetween) {
        h.step(frames);
        h.keyDown(run.key);
        h.keyUp(run.key);
    }
    EXPECT_EQ(h.logged("CLICK2"), run.quits);
    EXPECT_EQ(toastCount(), run.toasts);
    // The log and toasts are read first, in the frame of the last release; the ended state is read
    // a frame later.
    h.step();
    EXPECT_EQ(Director::getInstance()->hasEnded(), run.quits);
}

INSTANTIATE_TEST_SUITE_P(Menus, BackKeyTest,
                         ::testing::Combine(::testing::ValuesIn(kMenus), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<BackKeyTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name;
                         });

} // namespace
