// The snapshot popup over a stand-in paint scene: preview, touch blocking, album and gallery saves.

#include "GalleryFixture.h"

#include "paint/DataManager.h"
#include "paint/GallerySave.h"
#include "paint/PaintCarScene.h"
#include "paint/PopupScreenShot.h"

#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Layer.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/FileFaults.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Vec2;

namespace {

// A paint scene stand-in: the canvas container (zoomed 2.5, as a pinch leaves it), a touch
// listener under everything that counts the touches it gets, and the popup at z 1500.
class PopupTest : public GalleryFixture {
protected:
    void SetUp() override
    {
        GalleryFixture::SetUp();
        engine::UserDefault::getInstance()->setBoolForKey("bSpeaker", true);
        engine::Layer* paint = engine::Layer::create();
        canvas_ = makeCanvas(3);
        canvas_->setPosition(Vec2(300, 200));
        // The zoom makes a wrong snapshot easy to tell: the canvas is 400 x 240 at scale 1 and
        // would come out 1000 x 600 if it were captured as zoomed.
        canvas_->setScale(2.5f);
        paint->addChild(canvas_);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning true claims the touch. The popup sits above this layer, so the count stays put
        // for as long as the popup swallows what lands on it.
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++touchesBelow_;
            return true;
        };
        paint->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, paint);
        // A 400-pixel-wide canvas times this ratio gives an icon 330 pixels wide; the float
        // literal keeps the division from truncating to 0.
        popup_ = PopupScreenShot::createFor(canvas_, 330.0f / 400);
        ASSERT_NE(popup_, nullptr);
        paint->addChild(popup_, 1500);
        runLayer(paint);
    }

    void tapNode(const std::string& name) { h.tap(harness::Harness::worldCentre(h.find(name))); }
    engine::Node* preview() const { return popup_->getChildByTag(PopupScreenShot::kPreviewTag); }
    size_t albumCalls() const { return bridgeCalls("saveToAlbum").size(); }

    // Plain pointers to nodes added to the paint layer, good only as long as that layer keeps
    // them.
    engine::Node* canvas_ = nullptr;
    PopupScreenShot* popup_ = nullptr;
    int touchesBelow_ = 0;
};

TEST_F(PopupTest, TheSnapshotPreviewsTheCanvasAtScaleOneAndTakesEveryTouchTillCancel)
{
    EXPECT_FALSE(popup_->isVisible());
    popup_->openSnapshot();
    EXPECT_TRUE(h.logged("actionSnapshot"));
    ASSERT_NE(preview(), nullptr);
    auto* sprite = dynamic_cast<engine::Sprite*>(preview());
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture()->getPixelsWide(), 400);
    EXPECT_EQ(sprite->getTexture()->getPixelsHigh(), 240);
    EXPECT_FLOAT_EQ(sprite->getScale(), 500.0f / (kWidth - 326));
    // The preview's scale applied to the screen height, divided by 323, gives the vertical frame
    // scale; the preview is then expected 188 frame units, scaled by it, above the middle of the
    // screen.
    float frameScaleY = kHeight * (500.0f / (kWidth - 326)) / 323;
    EXPECT_FLOAT_EQ(sprite->getPositionY(), kHeight / 2 + frameScaleY * 188);
    // Taking the snapshot must leave the player's zoom as it was.
    EXPECT_FLOAT_EQ(canvas_->getScale(), 2.5f);

    // Two points near opposite corners and the middle, so that blocking only the popup's own area
    // would not pass.
    for (Vec2 point : {Vec2(10, 10), Vec2(667, 375), Vec2(1300, 700)}) h.tap(point);
    EXPECT_EQ(touchesBelow_, 0);

    // A second snapshot replaces the preview.
    popup_->openSnapshot();
    // A preview left over from the first snapshot would make this eight.
    EXPECT_EQ(popup_->getChildren().size(), 7u);

    // Forget the earlier sounds, so that the count below covers the cancel tap alone.
    engine::testing::AudioLog::reset();
    tapNode("cancel_bt.png");
    EXPECT_FALSE(popup_->isVisible());
    ASSERT_EQ(engine::testing::AudioLog::plays().size(), 1u);
    EXPECT_EQ(engine::testing::AudioLog::plays()[0].path, "Music/click.mp3");
    h.tap(Vec2(667, 375));
    EXPECT_EQ(touchesBelow_, 1);
}

// The preview is cached under the snapshot's path; each snapshot drops it first, so a changed
// canvas shows as it is now.
TEST_F(PopupTest, ASecondSnapshotPreviewsTheCanvasAsItIsNow)
{
    // Red byte of column 200, row 120 in the 400-wide RGBA preview: (120 * 400 + 200) * 4 =
    // 192800. Without a preview it gives -1, which no byte can equal, so the comparison fails
    // instead of crashing.
    auto stripeRed = [this] {
        auto* sprite = dynamic_cast<engine::Sprite*>(preview());
        if (!sprite) return -1;
        return int(sprite->getTexture()->getPixels()[size_t(120 * 400 + 200) * 4]);
    };
    auto* stripe = dynamic_cast<engine::LayerColor*>(canvas_->getChildren().front());
    ASSERT_NE(stripe, nullptr);
    // The two reds, 10 and 240, lie far apart: a stale preview would still read 10 after the
    // second snapshot.
    stripe->setColor(engine::Color3B(10, 30, 200));
    popup_->openSnapshot();
    EXPECT_EQ(stripeRed(), 10);
    stripe->setColor(engine::Color3B(240, 30, 20));
    popup_->openSnapshot();
    EXPECT_EQ(stripeRed(), 240);
}

TEST_F(PopupTest, TheAlbumGetsTheSavedJpegOnceAndThePopupHidesAfterTwoSeconds)
{
    popup_->openSnapshot();
    engine::Vec2 save = harness::Harness::worldCentre(h.find("save_bt.png"));
    // Down and up are sent separately because the press alone must already hide the preview and
    // the other button.
    h.touchDown(save);
    EXPECT_FALSE(harness::Harness::visibleInTree(preview()));
    EXPECT_FALSE(harness::Harness::visibleInTree(h.find("gallery_screen_bt.png")));
    h.touchUp(save);
    h.run(0.12f);
    EXPECT_EQ(bridgeCalls("saveToAlbum").at(0).args,
              (std::vector<std::string>{"RimMosaic.jpg", "Tarvik_RimMosaicGame"}));
    EXPECT_GT(engine::FileUtils::getInstance()->getFileSize(GallerySave::picturePath()), 0);
    // A second tap while the popup is still up; the album count of 1 below shows that it saved
    // nothing more.
    h.tap(save);
    // 0.12 + 1.8 = 1.92 s keeps the popup just short of two seconds; the next 0.1 s takes it to
    // 2.02 s.
    h.run(1.8f);
    EXPECT_TRUE(popup_->isVisible());
    h.run(0.1f);
    EXPECT_FALSE(popup_->isVisible());
    EXPECT_EQ(albumCalls(), 1u);
    EXPECT_TRUE(pairFiles().empty());

    // A JPEG that cannot be written reaches no album.
    popup_->openSnapshot();
    // Set after the snapshot is open, so that the fault meets the save and not the preview. The
    // album count stays at the 1 of the first save.
    engine::testing::FileFaults::failWrite();
    tapNode("save_bt.png");
    h.run(2.1f);
    EXPECT_EQ(albumCalls(), 1u);
    EXPECT_TRUE(h.logged("saveImage: nothing was handed to the album"));
    EXPECT_FALSE(popup_->isVisible());
}

TEST_F(PopupTest, TheGalleryButtonKeepsTheDrawingAsAPairAndHidesAfterOneAndAHalfSeconds)
{
    popup_->openSnapshot();
    tapNode("gallery_screen_bt.png");
    h.run(0.12f);
    EXPECT_TRUE(DataManager::pairExists(0));
    EXPECT_EQ(pictureCounter(), 1);
    EXPECT_EQ(iconCounter(), 1);
    EXPECT_EQ(albumCalls(), 0u);
    // 0.12 + 1.3 = 1.42 s is still short of the 1.5 s; another 0.1 s passes it.
    h.run(1.3f);
    EXPECT_TRUE(popup_->isVisible());
    h.run(0.1f);
    EXPECT_FALSE(popup_->isVisible());

    // A full disk: logged, nothing kept, the popup still hides and the game goes on.
    popup_->openSnapshot();
    engine::testing::FileFaults::fillDisk(0);
    tapNode("gallery_screen_bt.png");
    h.run(1.6f);
    // The fault stays on through the whole wait and is lifted before the files are counted: one
    // picture and its icon, both from the first save.
    engine::testing::FileFaults::reset();
    EXPECT_TRUE(h.logged("nothing was saved"));
    EXPECT_EQ(pictureCounter(), 1);
    EXPECT_EQ(pairFiles().size(), 2u);
    EXPECT_FALSE(popup_->isVisible());
}

// The real paint scene: its camera opens the popup over the zoomed canvas, and the gallery
// button keeps the canvas at scale 1 with a 330-pixel-wide icon.
class PaintSceneCamera : public GalleryFixture {};

TEST_F(PaintSceneCamera, TheCameraKeepsTheUnzoomedCanvasInTheGallery)
{
    // With both guide flags set the scene opens without the first-run guide.
    engine::UserDefault::getInstance()->setBoolForKey("CHECK_GUIDE", true);
    engine::UserDefault::getInstance()->setBoolForKey("CHECK_GUIDE_FILL", true);
    h.runScene(PaintCarScene::createScene());
    h.step();
    engine::Node* canvas = h.find("canvasContainer");
    ASSERT_NE(canvas, nullptr);
    canvas->setScale(2.5f);

    h.tap(harness::Harness::worldCentre(h.find("camera_bt.png")));
    auto* popup = dynamic_cast<PopupScreenShot*>(h.find("popup"));
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    auto* preview = dynamic_cast<engine::Sprite*>(popup->getChildByTag(PopupScreenShot::kPreviewTag));
    ASSERT_NE(preview, nullptr);
    // The content size ignores the node's scale, so a preview taken at the 2.5 zoom would be two
    // and a half times too wide.
    EXPECT_EQ(preview->getTexture()->getPixelsWide(), int(std::lround(canvas->getContentSize().width)));

    h.tap(harness::Harness::worldCentre(h.find("gallery_screen_bt.png")));
    h.run(1.6f);
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FLOAT_EQ(canvas->getScale(), 2.5f);
    ASSERT_TRUE(DataManager::pairExists(0));
    engine::Image icon;
    // Decoding the icon from its file checks the width that was really written.
    std::vector<uint8_t> bytes = engine::FileUtils::getInstance()->getDataFromFile(GallerySave::iconPath());
    ASSERT_TRUE(icon.initWithImageData(bytes.data(), bytes.size()));
    EXPECT_EQ(icon.getWidth(), 330);
}

} // namespace
