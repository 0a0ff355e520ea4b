// The one way out of every round scene: exactly one scene change follows any mix of home, next
// and a vehicle pick, home is never undone, and home cancels whatever step is waiting (a pick's
// 0.2 s delay, a next waiting for its interstitial or for the 0.4 s after it). One table over the
// five puzzle variants and the boat ride, online and offline.

#include "RoundFixture.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "puzzle/HardMode.h"

#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/RadioButton.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

using engine::Vec2;
using harness::Harness;

namespace {

enum class Sequence {
    // A vehicle picked from hard mode's list, then home `homeAfter` seconds later.
    PICK_THEN_HOME,
    // Home, then in the same frame a pick of the open list.
    HOME_THEN_PICK,
    // Next on a count that asks for an ad, then home `homeAfter` seconds later: online the ad is
    // still showing; offline the event came inside the call and the continuation waits.
    NEXT_THEN_HOME,
    // Online: next, the ad is shown and closed, then home `homeAfter` seconds into the
    // continuation.
    AD_OVER_THEN_HOME,
    // Home, then in the same frame next.
    HOME_THEN_NEXT,
};

using Mode = RoundMode;

struct ExitCase {
    std::string name;
    Mode mode;
    Sequence sequence;
    float homeAfter;
    bool online;
};

void PrintTo(const ExitCase& c, std::ostream* out) { *out << c.name; }

// Every sequence in every mode that has it, online and offline (the ad's own close only online).
std::vector<ExitCase> allCases()
{
    const std::pair<Mode, const char*> modes[] = {{Mode::EASY, "Easy"},         {Mode::NORMAL, "Normal"},
                                                  {Mode::HARD, "Hard"},         {Mode::HARDEST, "Hardest"},
                                                  {Mode::ROTATION, "Rotation"}, {Mode::RIDE, "Ride"}};
    struct Step {
        Sequence sequence;
        float homeAfter;
        const char* name;
        bool hardOnly;
    };
    const Step steps[] = {{Sequence::PICK_THEN_HOME, 0.05f, "PickThenHomeAt0_05", true},
                          {Sequence::PICK_THEN_HOME, 0.15f, "PickThenHomeAt0_15", true},
                          {Sequence::PICK_THEN_HOME, 0.19f, "PickThenHomeAt0_19", true},
                          {Sequence::HOME_THEN_PICK, 0, "HomeThenPick", true},
                          {Sequence::NEXT_THEN_HOME, 0.2f, "NextThenHome", false},
                          {Sequence::AD_OVER_THEN_HOME, 0.2f, "AdOverThenHome", false},
                          {Sequence::HOME_THEN_NEXT, 0, "HomeThenNext", false}};
    std::vector<ExitCase> cases;
    for (const auto& [mode, modeName] : modes)
        for (const Step& step : steps)
            for (const bool online : {true, false}) {
                if (step.hardOnly && !isHardMode(mode)) continue;
                if (step.sequence == Sequence::AD_OVER_THEN_HOME && !online) continue;
                cases.push_back({std::string(modeName) + step.name + (online ? "Online" : "Offline"), mode,
                                 step.sequence, step.homeAfter, online});
            }
    return cases;
}

constexpr int kPicked = 40;

// The raised counter value that asks for an ad: every third in easy and normal mode, every even
// one in hard mode and the rides.
int counterBeforeAnAd(Mode mode) { return mode == Mode::EASY || mode == Mode::NORMAL ? 2 : 1; }

class LeavingARound : public RoundFixture, public ::testing::WithParamInterface<ExitCase> {
protected:
    void SetUp() override
    {
        bootRound(GetParam().online);
        recordEvents({"admobInterstialEvent"});
        ASSERT_TRUE(openRound(GetParam().mode));
        if (GetParam().online) loadInterstitial();
    }

    void TearDown() override
    {
        engine::Director::getInstance()->setSceneObserver(nullptr);
        RoundFixture::TearDown();
    }

    void openList()
    {
        engine::Node* robot = h.find("skeletonNode");
        ASSERT_NE(robot, nullptr) << "no robot";
        h.tap(Harness::worldCentre(robot));
        h.run(0.2f);
        auto* list = dynamic_cast<engine::ui::ListView*>(h.find("scrollView"));
        ASSERT_NE(list, nullptr) << "no vehicle list";
        list->jumpToItem(kPicked, Vec2(0.5f, 0), Vec2(0.5f, 0));
        h.step();
    }

    engine::ui::RadioButton* listButton() const
    {
        HardMode* scene = layer<HardMode>();
        return scene ? scene->getListButtons().at(kPicked) : nullptr;
    }

    // Online: the shown interstitial closes, which raises "admobInterstialEvent".
    void closeTheAdOnline()
    {
        if (GetParam().online) closeTheAd();
    }

    // From now on every scene that becomes the running one is recorded by its layer's name.
    void recordSceneChanges()
    {
        engine::Director::getInstance()->setSceneObserver([this](engine::Scene* scene, engine::TransitionScene*) {
            const bool named = scene && !scene->getChildren().empty();
            changes.push_back(named ? scene->getChildren().front()->getDescription() : "?");
        });
    }

    static bool loggedNext()
    {
        for (const sdk::testing::CallRecord& call : analyticsCalls("logEvent"))
            if (!call.args.empty() && call.args.front().rfind("CLICK_NEXT_", 0) == 0) return true;
        return false;
    }

    std::vector<std::string> changes;
};

} // namespace

TEST_P(LeavingARound, HomeIsNeverUndoneAndExactlyOneSceneChangeFollows)
{
    const ExitCase& c = GetParam();
    int counterAfter = 0;
    switch (c.sequence) {
    case Sequence::PICK_THEN_HOME: {
        openList();
        recordSceneChanges();
        ASSERT_NE(listButton(), nullptr);
        h.tap(Harness::worldCentre(listButton()));
        ASSERT_TRUE(h.logged("CHUYEN SANG XE THU 40")) << "the pick was made";
        h.runExactly(c.homeAfter);
        pressHome();
        break;
    }
    case Sequence::HOME_THEN_PICK:
        openList();
        recordSceneChanges();
        pressHome();
        ASSERT_NE(listButton(), nullptr);
        layer<HardMode>()->onChangedRadioButtonSelect(listButton(), 0);
        break;
    case Sequence::NEXT_THEN_HOME:
    case Sequence::AD_OVER_THEN_HOME:
        reachEndControls();
        GameManager::getInstance()->setNumberOfInterstitialShow(counterBeforeAnAd(c.mode));
        counterAfter = counterBeforeAnAd(c.mode) + 1;
        recordSceneChanges();
        pressNext();
        ASSERT_EQ(counter(), counterAfter) << "next was pressed";
        if (c.sequence == Sequence::AD_OVER_THEN_HOME) closeTheAdOnline();
        ASSERT_EQ(recordedCount("admobInterstialEvent"), c.online && c.sequence == Sequence::NEXT_THEN_HOME ? 0u : 1u);
        h.runExactly(c.homeAfter);
        ASSERT_TRUE(changes.empty()) << "the next round waits";
        pressHome();
        // The ad that was still showing closes after home: its event must not move on.
        if (c.sequence == Sequence::NEXT_THEN_HOME) closeTheAdOnline();
        break;
    case Sequence::HOME_THEN_NEXT:
        reachEndControls();
        recordSceneChanges();
        pressHome();
        pressNext();
        break;
    }
    h.run(3.0f);

    EXPECT_EQ(changes, std::vector<std::string>{"HomeScene"});
    ASSERT_NE(h.runningScene(), nullptr);
    ASSERT_FALSE(h.runningScene()->getChildren().empty());
    EXPECT_EQ(h.runningScene()->getChildren().front()->getDescription(), "HomeScene");
    EXPECT_EQ(counter(), counterAfter);
    EXPECT_TRUE(AudioManager::checkChooseCar) << "a cancelled pick leaves the order alone";
    if (counterAfter == 0) {
        EXPECT_FALSE(loggedNext());
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, LeavingARound, ::testing::ValuesIn(allCases()),
                         [](const ::testing::TestParamInfo<ExitCase>& info) { return info.param.name; });
