/*
 * Checks which picture a button shows, how large it is drawn and which touches it takes. The
 * fixture writes small pictures to files, the harness sends touches in scene coordinates, and a
 * recording renderer returns the draw calls, so a test can compare a picture's key and box without
 * reading pixels. Most placed widgets are centred at (400, 300), which is where the expected boxes
 * come from. A tap that the widget does not take shows up in caughtBelow.
 */
#include "UiFixture.h"

#include "engine/RefPtr.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

#include <ostream>
#include <string>
#include <vector>

using engine::Rect;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Widget;
using Strings = std::vector<std::string>;

namespace {

// Pictures for each button state: normal 80 x 40, pressed 60 x 30, disabled 40 x 20.
class ButtonTest : public uitest::UiFixture {
protected:
    // The three pictures differ in size, so a drawn box or a content size also tells which picture
    // was used.
    void SetUp() override
    {
        UiFixture::SetUp();
        writePicture("normal.png", 80, 40);
        writePicture("pressed.png", 60, 30);
        writePicture("disabled.png", 40, 20);
    }

    // A button centred at (400, 300) in the running scene.
    Button* place(Button* button)
    {
        button->setPosition(Vec2(400, 300));
        scene->addChild(button);
        return button;
    }

    // The one picture the button draws now.
    uitest::RecordingRenderer::Call drawn(Button* button)
    {
        auto calls = uitest::RecordingRenderer::render(button);
        EXPECT_EQ(calls.size(), 1u);
        // ASSERT macros cannot be used in a function that returns a value, so a wrong count is
        // recorded as a failure and an empty list is answered with a blank call.
        return calls.empty() ? uitest::RecordingRenderer::Call() : calls[0];
    }
};

TEST_F(ButtonTest, SizeIsTheNormalPictureAndTouchIsOn)
{
    Button* button = Button::create("normal.png", "pressed.png", "disabled.png");
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    EXPECT_EQ(button->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(button->isTouchEnabled());
    // The default zoom adds a tenth to the scale while pressed, once the press action is switched
    // on.
    EXPECT_FLOAT_EQ(button->getZoomScale(), 0.1f);
}

TEST_F(ButtonTest, AMissingNormalPictureGivesAButtonThatCannotBeHit)
{
    Button* button = place(Button::create("nothing.png"));
    Strings events;
    record(button, events);
    EXPECT_EQ(button->getContentSize(), Size::ZERO);
    EXPECT_TRUE(h.logged("missing asset: nothing.png"));
    // With a size of zero there is no area to hit, so the tap passes the button by and is counted
    // below it.
    h.tap(Vec2(400, 300));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(caughtBelow, 1);
    EXPECT_TRUE(uitest::RecordingRenderer::render(button).empty());
}

// One row of the state table. fingerInside tells where the finger goes after touching down on the
// button, and shown is the picture expected while it is still down.
struct StateCase {
    const char* name;
    bool withPressed;
    bool withDisabled;
    bool enabled;
    bool fingerInside;
    const char* shown;
};

// GoogleTest finds this by argument-dependent lookup and prints a case by its name instead of its
// raw bytes.
void PrintTo(const StateCase& c, std::ostream* out) { *out << c.name; }

class ButtonStateTest : public ButtonTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(ButtonStateTest, ShowsThePictureOfItsState)
{
    const StateCase& c = GetParam();
    // An empty name leaves that picture out, and the button then shows the normal one in its
    // place.
    Button* button =
        place(Button::create("normal.png", c.withPressed ? "pressed.png" : "", c.withDisabled ? "disabled.png" : ""));
    button->setEnabled(c.enabled);
    h.touchDown(Vec2(400, 300));
    // The button covers 360 to 440 by 280 to 320, so (401, 301) stays inside and (700, 700) is
    // well outside.
    h.touchMove(c.fingerInside ? Vec2(401, 301) : Vec2(700, 700));
    EXPECT_EQ(button->getShownTextureKey(), c.shown);
    EXPECT_EQ(drawn(button).textureKey, c.shown);
    h.touchUp(Vec2(700, 700));
    // After the release an enabled button is back to normal, while a disabled one keeps the
    // picture it had, since the touch never changed it.
    EXPECT_EQ(button->getShownTextureKey(), c.enabled ? "normal.png" : c.shown);
}

// The last argument names each test after its case. GoogleTest needs those names to be unique and
// made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    States, ButtonStateTest,
    ::testing::Values(StateCase{"PressedInside", true, true, true, true, "pressed.png"},
                      StateCase{"PressedButMovedOut", true, true, true, false, "normal.png"},
                      StateCase{"PressedWithoutPressedPicture", false, true, true, true, "normal.png"},
                      StateCase{"Disabled", true, true, false, true, "disabled.png"},
                      StateCase{"DisabledWithoutDisabledPicture", true, false, false, true, "normal.png"}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(ButtonTest, PressZoomScalesThePictureNotTheNode)
{
    Button* button = place(Button::create("normal.png"));
    button->setPressedActionEnabled(true);
    h.touchDown(Vec2(400, 300));
    // The 80 x 40 picture grows by 1.1 to 88 x 44 about its centre, so its corner is at 400 - 44 =
    // 356 and 300 - 22 = 278. The node's own scale and content size stay as they were, and so does
    // any layout built on them.
    EXPECT_EQ(drawn(button).box, Rect(356, 278, 88, 44));
    EXPECT_FLOAT_EQ(button->getScale(), 1);
    EXPECT_EQ(button->getContentSize(), Size(80, 40));
    h.touchUp(Vec2(400, 300));
    EXPECT_EQ(drawn(button).box, Rect(360, 280, 80, 40));
}

TEST_F(ButtonTest, WithoutPressZoomThePressedPictureKeepsItsOwnSizeCentred)
{
    Button* button = place(Button::create("normal.png", "pressed.png"));
    h.touchDown(Vec2(400, 300));
    // The pressed picture is not stretched to the button's 80 x 40: at 60 x 30 its corner is at
    // 400 - 30 and 300 - 15.
    EXPECT_EQ(drawn(button).box, Rect(370, 285, 60, 30));
}

TEST_F(ButtonTest, AButtonTakenOutWhilePressedComesBackUnpressed)
{
    Button* button = place(Button::create("normal.png", "pressed.png"));
    // Holds the button while it is out of the scene, since removal drops the parent's reference.
    engine::RefPtr<Button> held(button);
    h.touchDown(Vec2(400, 300));
    button->removeFromParent();
    // The finger lifts while the button is outside the scene, so the pressed state has to be
    // cleared without this release reaching it.
    h.touchUp(Vec2(400, 300));
    scene->addChild(button);
    EXPECT_FALSE(button->isHighlighted());
    EXPECT_EQ(button->getShownTextureKey(), "normal.png");
    Strings events;
    record(button, events);
    h.tap(Vec2(400, 300));
    // Recording started after the button came back, so these two events belong to the new tap and
    // show that no earlier touch is still held.
    EXPECT_EQ(events, (Strings{"BEGAN", "ENDED"}));
}

TEST_F(ButtonTest, FlippedXMirrorsThePicture)
{
    Button* button = place(Button::create("normal.png"));
    button->setFlippedX(true);
    EXPECT_TRUE(drawn(button).flipX);
    // Mirroring happens within the same box; the picture does not move.
    EXPECT_EQ(drawn(button).box, Rect(360, 280, 80, 40));
}

TEST_F(ButtonTest, PicturesFromSpriteFrames)
{
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage("normal.png");
    ASSERT_NE(texture, nullptr);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, Rect(0, 0, 30, 20)), "part.png");
    // With PLIST the names are looked up in the sprite frame cache instead of as files. The button
    // takes the 30 x 20 of the frame, not the 80 x 40 of the texture it is cut from.
    Button* button = Button::create("part.png", "", "", Widget::TextureResType::PLIST);
    EXPECT_EQ(button->getContentSize(), Size(30, 20));
    Button* missing = Button::create("absent.png", "", "", Widget::TextureResType::PLIST);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    EXPECT_TRUE(h.logged("missing asset: absent.png"));
}

TEST_F(ButtonTest, LoadingANewNormalPictureAdoptsItsSize)
{
    Button* button = Button::create("normal.png");
    // The button starts at 80 x 40, so a size of 40 x 20 can only come from the newly loaded
    // picture.
    button->loadTextureNormal("disabled.png");
    EXPECT_EQ(button->getContentSize(), Size(40, 20));
    EXPECT_EQ(button->getNormalTextureSize(), Size(40, 20));
}

TEST_F(ButtonTest, AnImageViewTakesThePictureSizeAndNoTouches)
{
    ImageView* view = ImageView::create("pressed.png");
    view->setPosition(Vec2(400, 300));
    scene->addChild(view);
    EXPECT_EQ(view->getContentSize(), Size(60, 30));
    EXPECT_EQ(view->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_FALSE(view->isTouchEnabled());
    h.tap(Vec2(400, 300));
    EXPECT_EQ(caughtBelow, 1);
    // Unlike a button's pressed picture, the view's picture is stretched to a content size set by
    // hand: 120 wide about x = 400 starts at 340.
    view->setContentSize(Size(120, 30));
    auto calls = uitest::RecordingRenderer::render(view);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].box, Rect(340, 285, 120, 30));
    EXPECT_EQ(view->getTextureKey(), "pressed.png");
}

} // namespace
