/*
 * Checks how a Menu turns touches into item callbacks and which picture a MenuItemImage shows. The
 * fixture puts a menu with two items into the scene; each callback adds its item's name to calls,
 * while caughtBelow counts the touches that the menu let through. A gesture is thus judged from
 * both sides: which callback ran, and whether the touch was claimed. The remaining tests cover hit
 * areas, pictures, and menus that are removed or outlive the Director.
 */
#include "UiFixture.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Menu.h"
#include "engine/MenuItemImage.h"
#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <ostream>
#include <string>
#include <vector>

using engine::Menu;
using engine::MenuItemImage;
using engine::Size;
using engine::Vec2;
using Strings = std::vector<std::string>;

namespace {

// A menu with two 100 x 60 image items: "home" at (200, 200) and "fast" at (400, 200). Callbacks
// are recorded by item name.
class MenuTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The pictures are written before the items that name them are made, since the items take
        // their size from the normal picture.
        writePicture("home.png", 100, 60);
        writePicture("home2.png", 100, 60);
        writePicture("grey.png", 50, 30);
        home = makeItem("home", Vec2(200, 200));
        fast = makeItem("fast", Vec2(400, 200));
        // The list of items ends with nullptr, which marks the end of the variable arguments.
        menu = Menu::create(home, fast, nullptr);
        scene->addChild(menu, 100);
    }

    MenuItemImage* makeItem(const std::string& name, const Vec2& position)
    {
        // The name is captured by value because the callback outlives this call. A missing sender
        // changes the recorded text, so a plain comparison of calls also checks that a sender was
        // passed.
        MenuItemImage* item = MenuItemImage::create("home.png", "home2.png", [this, name](engine::Ref* sender) {
            calls.push_back(name + (sender == nullptr ? " without sender" : ""));
        });
        item->setName(name);
        item->setPosition(position);
        return item;
    }

    Menu* menu = nullptr;
    MenuItemImage* home = nullptr;
    MenuItemImage* fast = nullptr;
    Strings calls;
};

TEST_F(MenuTest, TheMenuIgnoresItsAnchorAndItemsTakeTheNormalSize)
{
    // With the menu at (0, 0) and its anchor ignored, item positions are the same numbers as the
    // touch points used in these tests.
    EXPECT_EQ(menu->getPosition(), Vec2(0, 0));
    EXPECT_TRUE(menu->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(home->getContentSize(), Size(100, 60));
    EXPECT_EQ(home->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(menu->getChildrenCount(), 2u);
}

struct GestureCase {
    const char* name;
    // Steps: 'd' down on home, 'o' move outside, 'f' move onto fast, 'i' move back onto home,
    // 'u' up where the finger is, 'c' cancel.
    const char* steps;
    Strings expected;
};

void PrintTo(const GestureCase& c, std::ostream* out) { *out << c.name; }

class MenuGestureTest : public MenuTest, public ::testing::WithParamInterface<GestureCase> {};

// Plays the step letters one by one and remembers the last finger position, because the lift and
// the cancel happen where the finger was. Whatever the gesture, no item may stay selected at the
// end, and nothing may reach the layer of touches below, since the item claimed the touch when it
// went down.
TEST_P(MenuGestureTest, TheCallbackRunsOnlyWhenTheTouchEndsInsideTheSameItem)
{
    Vec2 finger(200, 200);
    for (const char* step = GetParam().steps; *step; ++step) {
        switch (*step) {
        case 'd': h.touchDown(finger = Vec2(200, 200)); break;
        case 'o': h.touchMove(finger = Vec2(700, 600)); break;
        case 'f': h.touchMove(finger = Vec2(400, 200)); break;
        // Home covers 150..250 by 170..230, so this point is just inside its top-right corner.
        case 'i': h.touchMove(finger = Vec2(249, 229)); break;
        case 'u': h.touchUp(finger); break;
        case 'c': h.touchCancel(finger); break;
        }
    }
    EXPECT_EQ(calls, GetParam().expected);
    EXPECT_FALSE(home->isSelected());
    EXPECT_FALSE(fast->isSelected());
    EXPECT_EQ(caughtBelow, 0);
}

// LiftOnAnotherItem calls neither item: the touch belongs to home, where it began, and fast cannot
// take it over. Leaving home does not end the gesture, so coming back before the lift still counts
// as a tap.
INSTANTIATE_TEST_SUITE_P(Gestures, MenuGestureTest,
                         ::testing::Values(GestureCase{"Tap", "du", {"home"}}, GestureCase{"LiftOutside", "dou", {}},
                                           GestureCase{"LiftOnAnotherItem", "dfu", {}},
                                           GestureCase{"BackInsideBeforeLift", "doiu", {"home"}},
                                           GestureCase{"Cancelled", "dc", {}}),
                         [](const ::testing::TestParamInfo<GestureCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(MenuTest, TheSelectedPictureShowsWhileTheTouchIsInside)
{
    h.touchDown(Vec2(200, 200));
    EXPECT_TRUE(home->isSelected());
    EXPECT_EQ(home->getShownTextureKey(), "home2.png");
    h.touchMove(Vec2(700, 600));
    EXPECT_EQ(home->getShownTextureKey(), "home.png");
    h.touchUp(Vec2(700, 600));
}

TEST_F(MenuTest, TheTopmostItemTakesTheTouch)
{
    // Fast now covers 200..300 and home 150..250, so x 225 lies in both. Fast wins at first, and
    // the higher z order then puts home in front.
    fast->setPosition(Vec2(250, 200));
    h.tap(Vec2(225, 200));
    home->setLocalZOrder(5);
    h.tap(Vec2(225, 200));
    EXPECT_EQ(calls, (Strings{"fast", "home"}));
}

TEST_F(MenuTest, DisabledItemsAreSkippedAndTheItemBelowTakesTheTouch)
{
    fast->setPosition(Vec2(250, 200));
    fast->setEnabled(false);
    h.tap(Vec2(225, 200));
    // Only the disabled item covers x 290, so this tap passes through the menu, while the one at
    // 225 went to home underneath.
    h.tap(Vec2(290, 200));
    EXPECT_EQ(calls, (Strings{"home"}));
    EXPECT_EQ(caughtBelow, 1);
}

// One way to make the menu refuse a touch. The step is a plain function pointer, so the lambdas in
// the table can capture nothing and get the menu and the item as arguments.
struct RefusalCase {
    const char* name;
    void (*setUp)(Menu* menu, MenuItemImage* home);
};

void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class MenuRefusalTest : public MenuTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(MenuRefusalTest, NothingIsClaimedAndTheTouchGoesOnBelow)
{
    GetParam().setUp(menu, home);
    h.tap(Vec2(200, 200));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(caughtBelow, 1);
}

// The last case hides the menu's parent and leaves the menu's own flag alone, which shows that
// visibility is checked up the tree.
INSTANTIATE_TEST_SUITE_P(
    Refusals, MenuRefusalTest,
    ::testing::Values(RefusalCase{"MenuDisabled", [](Menu* m, MenuItemImage*) { m->setEnabled(false); }},
                      RefusalCase{"MenuHidden", [](Menu* m, MenuItemImage*) { m->setVisible(false); }},
                      RefusalCase{"ItemHidden", [](Menu*, MenuItemImage* i) { i->setVisible(false); }},
                      RefusalCase{"ItemDisabled", [](Menu*, MenuItemImage* i) { i->setEnabled(false); }},
                      RefusalCase{"AncestorHidden",
                                  [](Menu* m, MenuItemImage*) { m->getParent()->setVisible(false); }}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

TEST_F(MenuTest, InvisibleOpacityDoesNotMatter)
{
    // Full transparency is not the same as being hidden: a visible item with opacity 0 still takes
    // touches.
    home->setOpacity(0);
    menu->setOpacity(0);
    h.tap(Vec2(200, 200));
    EXPECT_EQ(calls, (Strings{"home"}));
}

TEST_F(MenuTest, HitTestsFollowTheCurrentTransform)
{
    home->setScale(0.6f);
    // Scaled to 60 x 36 around its centre.
    h.tap(Vec2(235, 200));
    h.tap(Vec2(225, 200));
    // The action ends with the centre at x 300, outside the item's first area, so the second hit
    // proves that the moved position is used.
    home->runAction(engine::Actions::moveBy(1.0f, Vec2(100, 0)));
    h.run(1.0f);
    h.tap(Vec2(300, 200));
    EXPECT_EQ(calls, (Strings{"home", "home"}));
}

TEST_F(MenuTest, ADisabledItemShowsItsDisabledPicture)
{
    MenuItemImage* item = MenuItemImage::create("home.png", "home2.png", "grey.png");
    EXPECT_EQ(item->getShownTextureKey(), "home.png");
    item->setEnabled(false);
    EXPECT_EQ(item->getShownTextureKey(), "grey.png");
    // Home was made without a disabled picture and goes on showing the normal one.
    home->setEnabled(false);
    EXPECT_EQ(home->getShownTextureKey(), "home.png");
}

TEST_F(MenuTest, PicturesFromSpriteFrames)
{
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("grey.png");
    ASSERT_NE(texture, nullptr);
    MenuItemImage* item = MenuItemImage::create();
    // The frame is a 20 x 10 part of a 50 x 30 picture; the item must take the size of the frame
    // and not that of the whole texture.
    item->setNormalSpriteFrame(engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 20, 10)));
    EXPECT_EQ(item->getContentSize(), Size(20, 10));
    EXPECT_EQ(item->getShownTextureKey(), "grey.png");
}

TEST_F(MenuTest, RemovingTheMenuInTheCallbackIsSafe)
{
    // The running callback belongs to an item of the menu that it removes, so menu and item have
    // to live until the call returns.
    home->setCallback([this](engine::Ref*) {
        calls.push_back("home");
        menu->removeFromParent();
    });
    h.tap(Vec2(200, 200));
    // A frame passes before the second tap, which must then find no menu and go on below.
    h.step();
    h.tap(Vec2(200, 200));
    EXPECT_EQ(calls, (Strings{"home"}));
    EXPECT_EQ(caughtBelow, 1);
}

TEST_F(MenuTest, AMenuOutlivingTheDirectorGoesWithoutMakingANewOne)
{
    // This reference keeps the menu alive past the Director. Resetting it destroys the menu at a
    // moment when there is no Director to sign off from, and that must not bring one into being.
    engine::RefPtr<Menu> held = menu;
    engine::Director::destroyInstance();
    held.reset();
    EXPECT_EQ(engine::Director::getInstanceIfExists(), nullptr);
}

} // namespace
