#include "GameFixture.h"
#include "MenuTestSupport.h"

#include "app/AppDelegate.h"
#include "menus/HomeScene.h"
#include "menus/LoadScene.h"
#include "menus/SelectionScene.h"
#include "puzzle/MainScene.h"

#include "engine/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

namespace {

using engine::Director;
using engine::Vec2;

// The way into the game as a child takes it: launch, loading, home, mode list, normal mode.
class MenuFlowTest : public GameFixture {
protected:
    // Launches the application with the HTTP requests held (no network), as the host does.
    void launch()
    {
        bootServices();
        installHttp();
        app.initGLContextAttrs();
        ASSERT_TRUE(app.applicationDidFinishLaunching());
    }

    template <class Layer> bool runsInto(float maxSeconds)
    {
        return h.runUntil(
            [] {
                return !Director::getInstance()->getRunningTransition() &&
                       menutest::first<Layer>(Director::getInstance()->getRunningScene()) != nullptr;
            },
            maxSeconds);
    }

    AppDelegate app;
};

TEST_F(MenuFlowTest, LaunchReachesNormalModeThroughLoadingHomeAndTheModeList)
{
    launch();
    h.step();
    ASSERT_NE(menutest::first<LoadScene>(h.runningScene()), nullptr);
    // Five ticks, the 1.0 s wait and the 0.4 s fade.
    ASSERT_TRUE(runsInto<HomeScene>(2.0f));

    engine::Node* play = h.find("btnPlay");
    ASSERT_NE(play, nullptr);
    h.tap(harness::Harness::worldCentre(play));
    ASSERT_TRUE(runsInto<SelectionScene>(0.5f));

    h.run(3.0f);
    auto* list = static_cast<engine::ui::ListView*>(h.find("lview"));
    ASSERT_NE(list, nullptr);
    list->jumpToItem(1, Vec2(0.5f, 0.5f), Vec2(0.5f, 0.5f));
    engine::Node* normal = list->getChildByName("LEVEL2")->getChildByName("LEVEL2");
    h.tap(harness::Harness::worldCentre(normal));
    ASSERT_TRUE(runsInto<MainScene>(1.0f));
    EXPECT_EQ(settings()["LEVEL"], "1");
    EXPECT_EQ(settings()["LEVEL2"], "true");
}

} // namespace
