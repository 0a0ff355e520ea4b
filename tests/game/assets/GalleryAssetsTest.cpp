// The snapshot popup and the gallery find what they show: their pictures are files of the pack
// with a size, their buttons frames of the sheet the loading scene loads, and their music plays.

#include "GameFixture.h"

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace {

class GalleryAssets : public GameFixture {};

TEST_F(GalleryAssets, PicturesFramesAndMusicOfThePopupAndTheGalleryAreInThePack)
{
    bootServices();
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/uigame.plist");
    for (const char* picture : {"images/cham.png", "images/opacity_bg.png", "images/bg_screen_shot.png",
                                "images/bg_gallery.png", "images/bg_gallery_down.png", "images/bg_gallery_item.png",
                                "images/gallery_frame.png", "images/frame_picture.png"}) {
        engine::Sprite* sprite = engine::Sprite::create(picture);
        ASSERT_NE(sprite, nullptr) << picture;
        EXPECT_GT(sprite->getContentSize().width, 0) << picture;
    }
    for (const char* frame : {"cancel_bt.png", "save_bt.png", "gallery_screen_bt.png", "home_bt.png", "prev_bt.png",
                              "next_bt.png", "back_bt.png", "recycle_bt.png"}) {
        EXPECT_NE(engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame), nullptr) << frame;
    }
    for (const char* sound : {"sounds/bg_music_paint_car.mp3", "Music/click.mp3"})
        EXPECT_TRUE(engine::FileUtils::getInstance()->isFileExist(sound)) << sound;
    EXPECT_FALSE(h.logged("missing asset"));
}

} // namespace
