/*
 * Times the releases of the back key, ending the application on two quick ones and otherwise
 * showing a toast.
 */
#include "menus/BackKeyExit.h"

#include "engine/Actions.h"
#include "engine/Clock.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using engine::Actions;

namespace {

constexpr const char* kToastPicture = "Home/tabExit.png";
constexpr float kToastScale = 0.8f;
constexpr int kToastZ = 100;
// Seconds the toast takes to fade out before it is removed.
constexpr float kToastFade = 0.5f;

} // namespace

BackKeyExit::Outcome BackKeyExit::onBackReleased(engine::Node* host, float width, float height)
{
    int64_t now = engine::Clock::nowMilliseconds();
    // Releases at 1000 and 1250 ms quit, being 250 ms apart; at 1000 and 1400 they do not, and the
    // window starts again from 1400.
    if (hasPress_ && now - lastPressMs_ <= kQuitWindowMs) {
        engine::Director::getInstance()->end();
        engine::log("CLICK2");
        return Outcome::QUIT;
    }
    // Must read hasPress_ before the next line sets it.
    Outcome outcome = hasPress_ ? Outcome::PRESS_AGAIN : Outcome::FIRST_PRESS;
    hasPress_ = true;
    lastPressMs_ = now;
    showToast(host, width, height);
    return outcome;
}

void BackKeyExit::showToast(engine::Node* host, float width, float height)
{
    engine::Sprite* toast = engine::Sprite::create(kToastPicture);
    // Without the picture the press still counts.
    if (!toast) return;
    toast->setPosition(width / 2, height / 4);
    toast->setScale(kToastScale);
    host->addChild(toast, kToastZ);
    // Removing the toast after its fade keeps repeated presses from piling up invisible sprites.
    toast->runAction(Actions::sequence(Actions::fadeOut(kToastFade), Actions::removeSelf()));
}
