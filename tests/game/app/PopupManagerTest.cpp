/*
 * Checks that the PopupManager shows at most one popup at a time, above a mask that covers the
 * host layer. addPopup places the mask, then the popup, on the host and starts a growing
 * animation; removePopup takes both away and lets go of the popup. The manager remembers its popup
 * between calls, so the tests also cover nodes that left the host without removePopup being
 * called.
 */
#include "GameFixture.h"

#include "app/PopupManager.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

namespace {

class PopupManagerTest : public GameFixture {
protected:
    void SetUp() override
    {
        bootServices();
        host = newHost();
    }

    // A layer in a new running scene.
    engine::Layer* newHost()
    {
        // Running a second layer replaces the scene of the first, which is how a test makes a host
        // disappear.
        engine::Layer* layer = engine::Layer::create();
        runLayer(layer);
        return layer;
    }

    // Counts instead of using getChildByTag, which gives a single node and would hide a second
    // mask.
    static size_t masksOn(engine::Node* node)
    {
        size_t count = 0;
        for (engine::Node* child : node->getChildren())
            if (child->getTag() == PopupManager::kMaskTag) ++count;
        return count;
    }

    static PopupManager* popups() { return PopupManager::getInstance(); }

    // newHost does not update this, so after a scene change it may point to a layer that is gone.
    engine::Layer* host = nullptr;
};

TEST_F(PopupManagerTest, ShowsThePopupCentredOverAScreenSizedMask)
{
    engine::Node* popup = engine::Node::create();
    popups()->addPopup(popup, host);

    auto* mask = dynamic_cast<engine::Sprite*>(host->getChildByTag(PopupManager::kMaskTag));
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->getTextureKey(), "Home/layerMask.png");
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(mask->getContentSize(), visible);
    EXPECT_EQ(mask->getAnchorPoint(), engine::Vec2(0, 0));
    ASSERT_EQ(host->getChildrenCount(), 2u);
    // Children added earlier are drawn first, so the order in this list decides what covers what.
    EXPECT_EQ(host->getChildren()[0], mask) << "the mask lies under the popup";
    EXPECT_EQ(host->getChildren()[1], popup);
    EXPECT_EQ(popup->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    EXPECT_EQ(popup->getPosition(), engine::Vec2(visible.width / 2, visible.height / 2));
    // No frame has run yet, so this is the starting size of the animation.
    EXPECT_FLOAT_EQ(popup->getScale(), 0.3f);
    EXPECT_EQ(popups()->getPopup(), popup);
}

TEST_F(PopupManagerTest, GrowsToFullSizeInHalfASecondWithAnOvershoot)
{
    engine::Node* popup = engine::Node::create();
    popups()->addPopup(popup, host);
    float largest = 0;
    // The peak is sampled on each frame because the overshoot is over by the end. The 25 frames
    // must outlast the animation, as the last check wants exactly full size.
    for (int frame = 0; frame < 25; ++frame) {
        h.step();
        largest = std::max(largest, popup->getScale());
    }
    EXPECT_GT(largest, 1.05f);
    EXPECT_FLOAT_EQ(popup->getScale(), 1.0f);
}

// The second popup is dropped, not queued, and must not leave another mask behind.
TEST_F(PopupManagerTest, ASecondPopupIsIgnoredWhileOneIsShown)
{
    engine::Node* first = engine::Node::create();
    engine::Node* second = engine::Node::create();
    popups()->addPopup(first, host);
    popups()->addPopup(second, host);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(popups()->getPopup(), first);
    EXPECT_EQ(masksOn(host), 1u);
}

TEST_F(PopupManagerTest, RemoveTakesAwayMaskAndPopupAndANewOneGetsANewMask)
{
    engine::RefPtr<engine::Node> first(engine::Node::create());
    popups()->addPopup(first.get(), host);
    // Holding the old mask keeps its memory in use. Otherwise the new mask could get the same
    // address and the final comparison would fail for no reason.
    engine::RefPtr<engine::Node> oldMask(host->getChildByTag(PopupManager::kMaskTag));

    popups()->removePopup(host);
    EXPECT_TRUE(h.logged("remove modal"));
    EXPECT_EQ(host->getChildrenCount(), 0u);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(popups()->getPopup(), nullptr);

    engine::Node* second = engine::Node::create();
    popups()->addPopup(second, host);
    EXPECT_EQ(second->getParent(), host);
    EXPECT_EQ(masksOn(host), 1u);
    EXPECT_NE(host->getChildByTag(PopupManager::kMaskTag), oldMask.get());
}

TEST_F(PopupManagerTest, APopupWhoseHostIsGoneIsDroppedByTheNextAdd)
{
    engine::RefPtr<engine::Node> stale(engine::Node::create());
    popups()->addPopup(stale.get(), host);
    engine::Layer* nextHost = newHost();
    // The step lets the scene change take effect. The manager still remembers the stale popup,
    // which the RefPtr keeps alive, and must not count it as shown.
    h.step();

    engine::Node* popup = engine::Node::create();
    popups()->addPopup(popup, nextHost);
    EXPECT_EQ(popup->getParent(), nextHost);
    EXPECT_EQ(popups()->getPopup(), popup);
}

TEST_F(PopupManagerTest, RemoveAlwaysStopsHoldingThePopup)
{
    engine::RefPtr<engine::Node> popup(engine::Node::create());
    popups()->addPopup(popup.get(), host);
    // The popup leaves the host behind the manager's back, so there is no parent link left to
    // undo, yet the manager must still forget it.
    popup->removeFromParent();
    popups()->removePopup(host);
    EXPECT_EQ(popups()->getPopup(), nullptr);
}

// An ordinary child on the host shows that the call does not clear the layer when no popup is
// held.
TEST_F(PopupManagerTest, RemoveWithNothingShownDoesNothing)
{
    engine::Node* child = engine::Node::create();
    host->addChild(child);
    popups()->removePopup(host);
    EXPECT_FALSE(h.logged("remove modal"));
    EXPECT_EQ(child->getParent(), host);
}

TEST_F(PopupManagerTest, APopupThatHasAParentAlreadyIsRefused)
{
    engine::Node* popup = engine::Node::create();
    host->addChild(popup);
    popups()->addPopup(popup, host);
    EXPECT_EQ(popups()->getPopup(), nullptr);
    // The refusal has to come before the mask is added, or the host would stay covered with
    // nothing to remove.
    EXPECT_EQ(masksOn(host), 0u);
}

} // namespace
