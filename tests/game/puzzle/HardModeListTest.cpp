// Hard mode's vehicle list: the robot opens and closes it, the backdrop closes it, and a pick
// plays the picked vehicle next through the interstitial rhythm.

#include "HardModeFixture.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "puzzle/HardMode.h"

#include "engine/Sprite.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RadioButton.h"
#include "sdk/testing/AdsScript.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::Vec2;
using harness::Harness;

namespace {

constexpr int kAmbulance = 30;
constexpr float kWidth = 1334;
constexpr float kHeight = 750;

} // namespace

class HardList : public HardModeFixture {
protected:
    // Ads are set to manual before the scene opens. A failed assertion here makes the test
    // framework skip the test body, so the tests can use scene without checking it.
    void SetUp() override
    {
        bootHard();
        sdk::testing::AdsScript::setMode(sdk::testing::AdsScript::Mode::MANUAL);
        scene = openAndWait(kAmbulance);
        ASSERT_NE(scene, nullptr);
    }

    // Looks the list up on each call instead of keeping a pointer, which would dangle once another
    // scene replaces this one.
    engine::ui::ListView* list() const { return &h.get<engine::ui::ListView>("scrollView"); }

    // Serves for both opening and closing. The robot node is hidden while the list is open, but a
    // tap at its centre still has to close the list.
    void tapRobot()
    {
        h.tap(Harness::worldCentre(&h.get("skeletonNode")));
        h.run(0.2f);
    }

    HardMode* scene = nullptr;
};

TEST_F(HardList, TheRobotOpensTheListOnTheCurrentVehicleAndClosesItAgain)
{
    // Noted before the first tap, as the close button is placed relative to it and the robot has
    // to be back here after closing.
    const Vec2 robotHome = h.get("skeletonNode").getPosition();
    tapRobot();
    EXPECT_FALSE(AudioManager::disableSetPosByAction);
    EXPECT_TRUE(h.get("bg_sd").isVisible());
    EXPECT_EQ(h.get("bg_sd").getPosition(), Vec2(kWidth / 2, kHeight / 2));
    EXPECT_EQ(Harness::worldBox(list()).getMaxY(), kHeight) << "the list hangs from the top";
    EXPECT_FALSE(h.get("skeletonNode").isVisible());
    EXPECT_TRUE(h.get("btnClose").isVisible());
    EXPECT_EQ(h.get("btnClose").getPosition(), robotHome - Vec2(0, 265));
    // Gives the list time to finish scrolling to the current vehicle before its button is
    // measured.
    h.run(3.0f);
    EXPECT_NEAR(Harness::worldCentre(scene->getListButtons().at(kAmbulance)).x, kWidth / 2, 1)
        << "the current vehicle is centred";

    tapRobot();
    EXPECT_TRUE(AudioManager::disableSetPosByAction);
    EXPECT_FALSE(h.get("bg_sd").isVisible());
    // Closed means moved up, not hidden: the list's lower edge lies at or above the screen's top
    // edge at 750.
    EXPECT_GE(Harness::worldBox(list()).getMinY(), kHeight) << "the list is out of sight";
    EXPECT_TRUE(h.get("skeletonNode").isVisible());
    EXPECT_EQ(h.get("skeletonNode").getPosition(), robotHome);

    tapRobot();
    // A point low on the screen, clear of the list that hangs from the top, so the backdrop
    // receives the tap.
    h.tap(Vec2(kWidth / 2, 100));
    h.run(0.2f);
    EXPECT_TRUE(AudioManager::disableSetPosByAction) << "a tap on the backdrop closes the list";
    EXPECT_FALSE(h.get("bg_sd").isVisible());
}

TEST_F(HardList, APickPlaysThePickedVehicleNextAndTheOrderGoesOn)
{
    // The order and position are kept from before the pick. If the position is 1, the picked
    // vehicle uses up order[1] and the round after it shows order[2], which is the position + 1
    // checked at the end.
    const std::vector<int> order = AudioManager::_ranTrafic1;
    const int position = AudioManager::current_hard_index;
    tapRobot();
    // The button has to be on screen for a real tap to hit it, and the step after the jump lets
    // the list take its new position.
    list()->jumpToItem(40, Vec2(0.5f, 0), Vec2(0.5f, 0));
    h.step();
    // Set after the list was opened, so the sounds of the robot's tap are not counted.
    const size_t mark = playMark();
    h.tap(Harness::worldCentre(scene->getListButtons().at(40)));
    EXPECT_EQ(playedSince(mark), (std::vector<std::string>{"Music/click.mp3", "Music/click.mp3"}));
    EXPECT_TRUE(AudioManager::disableSetPosByAction) << "the pick closes the list";
    EXPECT_TRUE(h.logged("CHUYEN SANG XE THU 40"));
    // A second pick while the first is under way is ignored.
    scene->onChangedRadioButtonSelect(scene->getListButtons().at(41), 0);
    h.run(0.1f);
    EXPECT_EQ(GameManager::getInstance()->getNumberOfInterstitialShow(), 0) << "next waits 0.2 s";
    // 0.1 + 0.12 makes 0.22 s, just past the 0.2 s wait, so the two counter checks enclose the
    // moment it changes.
    h.run(0.12f);
    EXPECT_EQ(GameManager::getInstance()->getNumberOfInterstitialShow(), 1);
    h.run(0.5f);
    ASSERT_NE(hardScene(), nullptr);
    EXPECT_EQ(hardScene()->getVehicleIndex(), 40);

    // The counter is now even: no ad is loaded, so the event comes at once and 0.4 s later the
    // order's next vehicle follows.
    hardScene()->imageNextButton();
    // One second covers the 0.4 s delay and the change of scene.
    h.run(1.0f);
    ASSERT_NE(hardScene(), nullptr);
    EXPECT_EQ(hardScene()->getVehicleIndex(), order[static_cast<size_t>(position + 1)]);
}

TEST_F(HardList, ANewSceneSlidesPartsHomeEvenIfTheListWasLeftOpen)
{
    // Leaves the list open on purpose. The switch is static and outlives the scene, so the new
    // scene has to set it back to true, or its parts would not slide home.
    tapRobot();
    ASSERT_FALSE(AudioManager::disableSetPosByAction);
    HardMode* next = openAndWait(kAmbulance);
    EXPECT_TRUE(AudioManager::disableSetPosByAction);
    engine::Sprite* part = next->getParts().front();
    const Vec2 slot = part->getPosition();
    // Drops the part near the top edge, away from its home, so it has to return to its slot. The
    // position is compared exactly, so the slide must end on the slot and not merely near it.
    h.drag(Harness::worldCentre(part), Vec2(kWidth / 2, kHeight - 60));
    h.run(kSettle);
    EXPECT_EQ(part->getPosition(), slot);
}

TEST_F(HardList, ThePanelLiesOnTheRoundsLayerAboveTheRound)
{
    struct PanelNode {
        const char* name;
        int z;
        int tag;
    };
    // The backdrop covers the parts, the balloons (z 101) and the rotate buttons (z 100); the list
    // draws over the robot the child sees, and the touchable robot over both.
    for (const PanelNode& node :
         {PanelNode{"bg_sd", 104, 104}, PanelNode{"btnClose", 168, 168}, PanelNode{"skeletonNode", 167, 167},
          PanelNode{"scrollView", 167, engine::Node::INVALID_TAG}}) {
        SCOPED_TRACE(node.name);
        const engine::Node& found = h.get(node.name);
        // The lookup by name does not say where a node hangs, and z orders compare just among
        // siblings, so the parent is checked as well.
        EXPECT_EQ(found.getParent(), scene);
        EXPECT_EQ(found.getLocalZOrder(), node.z);
        EXPECT_EQ(found.getTag(), node.tag);
    }
    const auto& layer = scene->getChildren();
    // Returns a position in the child list, so two results can be compared with <. The loop above
    // has already found both names, so neither search runs off the end.
    const auto at = [&layer](const char* name) {
        return std::find_if(layer.begin(), layer.end(), [name](engine::Node* n) { return n->getName() == name; });
    };
    EXPECT_LT(at("skeletonNode"), at("scrollView")) << "at one z, the list comes after the robot";
}
