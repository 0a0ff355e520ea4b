/*
 * Puts one popup over a dimming mask on a host node and takes both away again. The hold in popup_
 * blocks further popups until removePopup clears it or the popup stops running. removePopup needs
 * the host given to addPopup, because it finds the mask there by tag.
 */
#include "app/PopupManager.h"

#include "engine/Actions.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

#include <new>

namespace {

constexpr const char* kMaskPicture = "Home/layerMask.png";
// The popup's start scale and growth time in seconds.
constexpr float kStartScale = 0.3f;
constexpr float kGrowSeconds = 0.5f;

} // namespace

PopupManager* PopupManager::getInstance()
{
    static PopupManager* instance = nullptr;
    if (!instance) instance = new (std::nothrow) PopupManager();
    return instance;
}

void PopupManager::addPopup(engine::Node* popup, engine::Node* host)
{
    // A held popup that is no longer running does not block; the reset below lets it go.
    if (popup_ && popup_->isRunning()) return;
    popup_.reset();
    if (!popup || !host || popup->getParent()) {
        engine::log("addPopup: needs a popup without a parent and a host");
        return;
    }
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    // A mask already on the host is reused, so masks never stack up and darken the screen further.
    if (!host->getChildByTag(kMaskTag)) {
        engine::Sprite* mask = engine::Sprite::create(kMaskPicture);
        if (mask) {
            mask->setContentSize(visible);
            mask->setAnchorPoint(engine::Vec2(0, 0));
            mask->setTag(kMaskTag);
            host->addChild(mask);
        }
    }
    popup_ = popup;
    host->addChild(popup);
    popup->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    popup->setPosition(visible.width / 2, visible.height / 2);
    popup->setScale(kStartScale);
    popup->runAction(engine::Actions::easeBackOut(engine::Actions::scaleTo(kGrowSeconds, 1.0f)));
}

void PopupManager::removePopup(engine::Node* host)
{
    engine::Node* mask = host ? host->getChildByTag(kMaskTag) : nullptr;
    if (mask && mask->getParent()) {
        engine::log("remove modal");
        mask->removeFromParentAndCleanup(true);
    }
    // Works from the popup's own parent, so the popup goes even when the host is null.
    if (popup_ && popup_->getParent()) popup_->removeFromParentAndCleanup(true);
    popup_.reset();
}
