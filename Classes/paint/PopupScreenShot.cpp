/*
 * Builds the popup once, hidden, and afterwards changes only what is visible and which preview
 * sprite it holds. Opening it turns the frame and buttons on, captures the canvas into a texture
 * and hangs a sprite of it behind the frame. Either save button hides the contents and starts two
 * delayed actions on the timer sprite, one for the save and one for hiding the popup. A save
 * captures the canvas anew and does not reuse the preview, so the canvas has to be set before the
 * popup is opened.
 */
#include "paint/PopupScreenShot.h"

#include "app/GameManager.h"
#include "paint/CanvasSnapshot.h"
#include "paint/GallerySave.h"
#include "paint/Lib.h"

#include "engine/Actions.h"
#include "engine/Create.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"

using engine::Actions;
using engine::Vec2;

namespace {

// The preview lies above the background, which has z 0, and below the frame and the buttons.
constexpr int kContentZ = 10;
constexpr int kPreviewZ = 1;
// Seconds from a save tap to the save itself, and to the popup hiding.
constexpr float kSaveDelay = 0.1f;
// Both hide delays count from the tap, not from the save: with the save at 0.1 s, the album's
// popup goes 1.9 s after the save began.
constexpr float kAlbumHideDelay = 2.0f;
constexpr float kGalleryHideDelay = 1.5f;

} // namespace

PopupScreenShot* PopupScreenShot::create()
{
    return engine::createWith<PopupScreenShot>([](PopupScreenShot* popup) { return popup->build(); });
}

PopupScreenShot* PopupScreenShot::createFor(engine::Node* canvas, float iconScale)
{
    PopupScreenShot* popup = create();
    if (popup) popup->setCanvas(canvas, iconScale);
    return popup;
}

bool PopupScreenShot::build()
{
    if (!Layer::init()) return false;
    setName("popup");
    // The size is read once, so Lib::window_object must be filled in before the popup is created.
    w_ = Lib::window_object.width;
    h_ = Lib::window_object.height;
    // With w = 1326 and h = 646 the preview scale is 500 / 1000 = 0.5 and the frame's y scale 646
    // x 0.5 / 323 = 1. A preview as high as the screen thus measures 323 times the frame's y
    // scale, and the two stretch together.
    previewScale_ = 500 / (w_ - 326);
    frameScaleY_ = h_ * previewScale_ / 323;

    // The delayed actions run on this sprite; being invisible does not stop a node's actions.
    timer_ = engine::Sprite::create("images/cham.png");
    timer_->setVisible(false);
    addChild(timer_);

    background_ = engine::Sprite::create("images/opacity_bg.png");
    engine::Size backgroundSize = background_->getContentSize();
    // A picture without a size would make the scale a division by zero; the background then keeps
    // its own scale.
    if (backgroundSize.width > 0 && backgroundSize.height > 0) {
        background_->setScaleX(w_ / backgroundSize.width);
        background_->setScaleY(h_ / backgroundSize.height);
    }
    background_->setPosition(Vec2(w_ / 2, h_ / 2));
    addChild(background_);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onBackgroundTouch(touch, event);
    };
    // Scene graph priority asks the buttons, drawn above the background, before this listener, so
    // they still work although it swallows touches.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, background_);

    frame_ = engine::Sprite::create("images/bg_screen_shot.png");
    frame_->setScaleY(frameScaleY_);
    frame_->setPosition(Vec2(w_ / 2, h_ / 2));
    addChild(frame_, kContentZ);

    // The frame is stretched in y only, so the y offsets from its centre take its scale and the x
    // offsets do not: at scale 1.2 the cancel button sits 226 x 1.2 = 271.2 points up.
    Vec2 at = frame_->getPosition();
    cancelButton_ = addButton("cancel_bt.png", at.x + 317, at.y + frameScaleY_ * 226);
    cancelButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        Lib::playSoundClick();
        setVisible(false);
    });
    saveButton_ = addButton("save_bt.png", at.x + 93, at.y - frameScaleY_ * 221);
    saveButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN) saveSnapshot();
    });
    galleryButton_ = addButton("gallery_screen_bt.png", at.x - 93, at.y - frameScaleY_ * 221);
    galleryButton_->addTouchEventListener([this](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::BEGAN) saveToGallery();
    });
    setVisible(false);
    return true;
}

engine::ui::Button* PopupScreenShot::addButton(const char* frame, float x, float y)
{
    auto* button = engine::ui::Button::create(frame, "", "", engine::ui::Widget::TextureResType::PLIST);
    button->setName(frame);
    button->setPosition(Vec2(x, y));
    addChild(button, kContentZ);
    return button;
}

bool PopupScreenShot::onBackgroundTouch(engine::Touch* touch, engine::Event*)
{
    // The listener stays registered while the popup is hidden; refusing the touch here lets it
    // through to the paint scene.
    if (!isVisible()) return false;
    // The bounding box is in the popup's coordinates, hence the conversion of the touch to the
    // same space.
    return background_->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

void PopupScreenShot::setCanvas(engine::Node* canvas, float iconScale)
{
    canvas_ = canvas;
    iconScale_ = iconScale;
}

void PopupScreenShot::openSnapshot()
{
    // A save leaves the frame and buttons hidden, so they are turned on again each time. The
    // hidden preview needs no such step, because actionSnapshot replaces it.
    showContentForScreenShot();
    actionSnapshot();
    setVisible(true);
}

void PopupScreenShot::showContentForScreenShot()
{
    frame_->setVisible(true);
    cancelButton_->setVisible(true);
    saveButton_->setVisible(true);
    galleryButton_->setVisible(true);
}

void PopupScreenShot::setContentVisible(bool visible)
{
    // There is no preview after a failed capture. The background is left out on purpose of this
    // switch's list: it goes on taking touches while a save is pending.
    if (engine::Node* preview = getChildByTag(kPreviewTag)) preview->setVisible(visible);
    frame_->setVisible(visible);
    cancelButton_->setVisible(visible);
    saveButton_->setVisible(visible);
    galleryButton_->setVisible(visible);
}

void PopupScreenShot::actionSnapshot()
{
    engine::log("actionSnapshot");
    std::string path = GallerySave::picturePath();
    engine::TextureCache* textures = engine::TextureCache::getInstance();
    // addImage returns the texture already cached under a key, so without this removal the preview
    // would show the previous capture.
    textures->removeTextureForKey(path);
    removeChildByTag(kPreviewTag);
    engine::Image* image = CanvasSnapshot::capture(canvas_.get(), 1.0f);
    if (!image || image->getDataLen() == 0) {
        engine::log("actionSnapshot: the canvas could not be captured");
        // The old preview is gone by now, so the popup opens with an empty frame.
        return;
    }
    engine::Sprite* preview = engine::Sprite::createWithTexture(textures->addImage(image, path));
    if (!preview) return;
    preview->setScale(previewScale_);
    preview->setAnchorPoint(Vec2(0.5f, 1.0f));
    preview->setPosition(Vec2(w_ / 2, frame_->getPositionY() + frameScaleY_ * 188));
    preview->setName("snapshotPreview");
    addChild(preview, kPreviewZ, kPreviewTag);
}

void PopupScreenShot::saveSnapshot()
{
    setContentVisible(false);
    later(kSaveDelay, [this] { saveImage(); });
    later(kAlbumHideDelay, [this] { setVisible(false); });
}

void PopupScreenShot::saveImage()
{
    std::string path = GallerySave::picturePath();
    // A texture cached under this path would be out of date once the file is written.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    if (!CanvasSnapshot::saveJpeg(canvas_.get(), 1.0f, path)) {
        engine::log("saveImage: nothing was handed to the album");
        return;
    }
    GameManager::getInstance()->saveToAlbum("RimMosaic.jpg", kAlbumName);
}

void PopupScreenShot::saveToGallery()
{
    setContentVisible(false);
    later(kSaveDelay, [this] { saveGallery(); });
    later(kGalleryHideDelay, [this] { setVisible(false); });
}

void PopupScreenShot::saveGallery() { GallerySave(canvas_.get(), iconScale_).run(); }

void PopupScreenShot::later(float seconds, std::function<void()> then)
{
    // Each call starts a sequence of its own, so the save and the hiding run side by side.
    timer_->runAction(Actions::sequence(Actions::delay(seconds), Actions::call(std::move(then))));
}
