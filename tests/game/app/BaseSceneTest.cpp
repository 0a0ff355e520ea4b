/*
 * Checks how the menu scene opens and closes the parent gate in answer to custom events. The
 * trigger event adds a gate and a mask as children of the menu; cancelling removes both, and a
 * right answer also runs the action that the fixture stored in GameManager beforehand. That action
 * is visible as a "shareSheet" bridge call, so counting those calls tells whether it ran.
 */
#include "GameFixture.h"

#include "ads/ParentGate.h"
#include "app/BaseScene.h"
#include "app/GameConstants.h"
#include "app/GameManager.h"
#include "app/PopupManager.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"

namespace {

class BaseSceneTest : public GameFixture {
protected:
    void SetUp() override
    {
        bootServices();
        menu = engine::createWithInit<BaseScene>();
        runLayer(menu);
        // Stored for all tests, so the ones that expect no bridge call really have an action that
        // could run.
        GameManager::getInstance()->setActionAfterParentGate(SHARE_SOCIAL, "", "");
    }

    static void raise(const std::string& event)
    {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(event);
    }

    ParentGate* shownGate() const
    {
        // The gate is found by its type among the direct children, and null means that none is
        // shown.
        for (engine::Node* child : menu->getChildren())
            if (auto* gate = dynamic_cast<ParentGate*>(child)) return gate;
        return nullptr;
    }

    BaseScene* menu = nullptr;
};

TEST_F(BaseSceneTest, MoreGameTriggerShowsTheGateOverAMask)
{
    raise(MORE_GAME_TRIGGER_EVENT);
    EXPECT_TRUE(h.logged("showParentGate"));
    ASSERT_NE(shownGate(), nullptr);
    EXPECT_NE(menu->getChildByTag(PopupManager::kMaskTag), nullptr);
}

TEST_F(BaseSceneTest, CancelRemovesTheGateAndRunsNothing)
{
    raise(MORE_GAME_TRIGGER_EVENT);
    raise(ParentGate::CANCEL_TRIGGER);
    EXPECT_EQ(shownGate(), nullptr);
    // The mask has to go together with the gate.
    EXPECT_EQ(menu->getChildByTag(PopupManager::kMaskTag), nullptr);
    EXPECT_TRUE(bridgeCalls("shareSheet").empty());
}

TEST_F(BaseSceneTest, ARightAnswerRemovesTheGateAndRunsTheKeptAction)
{
    raise(MORE_GAME_TRIGGER_EVENT);
    h.run(0.6f);
    ParentGate* gate = shownGate();
    ASSERT_NE(gate, nullptr);
    // The right number is looked for by comparing each button with the answer, and the matching
    // button is tapped at its centre.
    for (int k = 0; k < ParentGate::kAnswers; ++k)
        if (gate->getAnswerNumber(k) == gate->getAnswer())
            h.tap(harness::Harness::worldCentre(gate->getAnswerButton(k)));
    EXPECT_EQ(shownGate(), nullptr);
    EXPECT_EQ(bridgeCalls("shareSheet").size(), 1u);
}

TEST_F(BaseSceneTest, ASecondTriggerKeepsTheFirstGate)
{
    raise(MORE_GAME_TRIGGER_EVENT);
    ParentGate* first = shownGate();
    raise(MORE_GAME_TRIGGER_EVENT);
    EXPECT_EQ(shownGate(), first);
    // The pointer check alone would miss a second gate added behind the first, so the gates are
    // counted too.
    size_t gates = 0;
    for (engine::Node* child : menu->getChildren())
        if (dynamic_cast<ParentGate*>(child)) ++gates;
    EXPECT_EQ(gates, 1u);
}

TEST_F(BaseSceneTest, AfterLeavingTheEventsReachNobody)
{
    // Keeps the menu alive, so the silence shows that it stopped listening on leaving and not that
    // it was destroyed.
    engine::RefPtr<BaseScene> kept(menu);
    runLayer(nullptr);
    raise(MORE_GAME_TRIGGER_EVENT);
    raise(ParentGate::OK_TRIGGER);
    EXPECT_FALSE(h.logged("showParentGate"));
    EXPECT_TRUE(bridgeCalls("shareSheet").empty());
}

TEST_F(BaseSceneTest, AGateLeftOpenOnASceneChangeDoesNotBlockTheNextMenu)
{
    // This gate is never answered. The scene change must clear whatever marks it as open, or the
    // second trigger would be ignored like a repeated one.
    raise(MORE_GAME_TRIGGER_EVENT);
    BaseScene* next = engine::createWithInit<BaseScene>();
    runLayer(next);
    raise(MORE_GAME_TRIGGER_EVENT);
    bool shownOnNext = false;
    for (engine::Node* child : next->getChildren())
        if (dynamic_cast<ParentGate*>(child)) shownOnNext = true;
    EXPECT_TRUE(shownOnNext);
}

} // namespace
