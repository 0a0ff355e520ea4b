/*
 * Builds the carousel from the sorted list and keeps its pages, timer and taps in step. The timer
 * and the arrows only set currentPage_ and start a scroll; the page view's TURNING event then
 * leads to showPage, which lowers the weight, switches the animations and sends the impression.
 * Weights change only in the settings, so the order on screen stays as built and a later panel
 * sees the new one. The flag open_ gates taps on pages and controls, because folding hides or
 * fades them without removing them. entries_, characters_ and the pages share one index.
 */
#include "ads/MoreGamePanel.h"

#include "ads/MoreGameList.h"
#include "app/AudioManager.h"
#include "app/GameConstants.h"
#include "app/GameManager.h"
#include "app/GameUtils.h"
#include "app/Settings.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "engine/ValueMap.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RadioButton.h"
#include "spine/SkeletonAnimation.h"

#include <algorithm>

using engine::Actions;
using engine::Vec2;
using engine::ui::Widget;

namespace {

constexpr const char* kClickSound = "Music/click.mp3";
constexpr const char* kNext = "spNext";
constexpr const char* kBack = "spBack";
constexpr const char* kClose = "spClose";
// Weight steps a tap costs a game, and the tile.
constexpr int kGameTapSteps = 10;
// Counted in units of kWeightStep, which is 2: a tap costs a game 20 and the tile 6.
constexpr int kTileTapSteps = 3;
// A page and the page view, in page points; the view is shown at kPageViewScale.
const engine::Size kPageSize(600, 300);
// On screen a page measures 408 by 204.
constexpr float kPageViewScale = 0.68f;
// Half of kPageSize; the two must change together.
const Vec2 kPageCentre(300, 150);
constexpr float kHitAreaScale = 1.2f;
// The page view is added at 1, so the reopen button lies above the pages and the controls above
// both.
constexpr int kControlsZ = 100;
constexpr int kReopenZ = 20;
// Seconds of the fold and unfold animations.
constexpr float kFoldSeconds = 0.2f;
constexpr float kFoldedControlScale = 0.5f;
constexpr float kReopenScale = 1.3f;

// The reopen button's call for attention: three quick pulses.
engine::Action* pulse()
{
    // The last step ends at kReopenScale, the size the button is built with, so repeated pulses do
    // not make it drift.
    return Actions::sequence(Actions::scaleTo(0.1f, 1.4f), Actions::scaleTo(0.1f, 1.2f),
                             Actions::scaleTo(0.1f, kReopenScale));
}

} // namespace

MoreGamePanel* MoreGamePanel::create() { return engine::createWithInit<MoreGamePanel>(); }

bool MoreGamePanel::init()
{
    gameManager_ = GameManager::getInstance();
    // Must come before createMenu, which takes the page count and the page contents from entries_.
    dowloadIcon();
    createMenu();
    return true;
}

void MoreGamePanel::onEnter()
{
    engine::Layer::onEnter();
    // The page view raises no turn for the page it starts on, yet the child sees it: the first
    // page shown counts as an impression like every later one.
    if (firstPageCounted_ || pageCount_ == 0) return;
    // onEnter runs again each time the panel re-enters a running scene; the flag keeps the first
    // page from being counted twice.
    firstPageCounted_ = true;
    showPage(currentPage_);
}

void MoreGamePanel::dowloadIcon()
{
    if (loaded_) return;
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const engine::ValueMap list = files->getValueMapFromFile(files->fullPathForFilename(kListFile));
    loaded_ = true;
    entries_ = MoreGameList::read(list);
}

void MoreGamePanel::createMenu()
{
    pageView_ = engine::ui::PageView::create();
    // Pages turn only through advance and goBack, which keep currentPage_ in step with the scroll.
    pageView_->setTouchEnabled(false);
    pageView_->setContentSize(kPageSize);
    pageView_->setPosition(0, 0);
    pageView_->setAnchorPoint(Vec2(0.5f, 0.5f));
    pageView_->setCascadeOpacityEnabled(true);
    addChild(pageView_, 1, "pageView");
    pageView_->addEventListener(
        [this](engine::Ref* sender, engine::ui::PageView::EventType type) { pageViewEvent(sender, type); });
    pageView_->setIndicatorEnabled(false);
    pageView_->setScale(kPageViewScale);

    // entries_ is sorted, so the cut keeps the heaviest. Three games and the tile give 4 pages;
    // nine games and the tile give 5, and the tile is among them only if its weight is high
    // enough.
    pageCount_ = std::min(kMaxPages, static_cast<int>(entries_.size()));
    for (int i = 0; i < pageCount_; ++i) buildPage(i);
    pageView_->scrollToPage(currentPage_);
    startAutoAdvance();
    buildControls();
    buildReopenButton();
}

void MoreGamePanel::buildPage(int index)
{
    const ICON& entry = entries_[index];
    auto* page = engine::ui::Layout::create();
    page->setContentSize(kPageSize);
    page->setBackGroundColor(engine::Color3B::RED);
    page->setBackGroundColorOpacity(255);
    pageView_->addPage(page);

    // Fully transparent, the button serves only as a touch area over the character.
    auto* hitArea = engine::ui::RadioButton::create("WheelieMosaic/ourgame.png", "");
    hitArea->setOpacity(0);
    hitArea->setPosition(kPageCentre);
    // The tag tells the tap handler which kind of entry was hit: an index into entries_, or
    // kTileTag, which lies far above any page index.
    hitArea->setTag(entry.isMoreGamesTile ? kTileTag : index);
    // The name doubles as the settings key under which a tap lowers the weight.
    hitArea->setName(entry.NAME);
    hitArea->setColor(engine::Color3B::GREEN);
    hitArea->setScale(kHitAreaScale);
    page->addChild(hitArea, 1);
    hitArea->addTouchEventListener([this, hitArea](engine::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::BEGAN) onChangedRadioButtonSelect(hitArea);
    });

    skeleton::SkeletonAnimation* character = nullptr;
    if (!entry.URL.empty())
        character = skeleton::SkeletonAnimation::createWithJsonFile(
            GameUtils::fill("WheelieMosaic/Spine/%s.json", entry.URL),
            GameUtils::fill("WheelieMosaic/Spine/%s.atlas", entry.URL), 1);
    // A skeleton object without content counts as not loaded, so the page is built without it.
    if (character && character->isEmpty()) character = nullptr;
    if (character) {
        character->setScale(1);
        character->setPosition(kPageCentre);
        character->setAnimation(0, "idle", true);
        page->addChild(character, 0, "saGame");
    } else {
        engine::log("more games: %s has no character, its page shows none", entry.NAME.c_str());
    }
    // Pushed even when null: runAnim finds a character by page index, and a missing slot would
    // shift the later ones. For the same reason pages must be built in ascending order.
    characters_.push_back(character);
}

void MoreGamePanel::buildControls()
{
    struct Control {
        const char* name;
        const char* picture;
        Vec2 position;
    };
    const Control table[] = {{kNext, "WheelieMosaic/ourgame_next.png", Vec2(220, 0)},
                             {kBack, "WheelieMosaic/ourgame_back.png", Vec2(-220, 0)},
                             {kClose, "WheelieMosaic/moregamex.png", Vec2(200, 90)}};
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // One handler serves all three controls and tells them apart by node name.
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onControlTouchBegan(touch, event);
    };
    for (const Control& entry : table) {
        engine::Sprite* control = engine::Sprite::create(entry.picture);
        control->setPosition(entry.position);
        addChild(control, kControlsZ, entry.name);
        // The first control takes the listener itself, the others copies of it.
        engine::EventListener* own = controls_.empty() ? listener : listener->clone();
        getEventDispatcher()->addEventListenerWithSceneGraphPriority(own, control);
        controls_.push_back(control);
    }
}

void MoreGamePanel::buildReopenButton()
{
    reopenButton_ = engine::ui::Button::create("WheelieMosaic/moregameIcon.png");
    reopenButton_->setOpacity(0);
    reopenButton_->setScale(kReopenScale);
    // The panel starts open, so the button begins invisible and disabled until fold enables it.
    reopenButton_->setEnabled(false);
    addChild(reopenButton_, kReopenZ, "btnMoreGame");
    reopenButton_->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) unfold();
    });
}

void MoreGamePanel::startAutoAdvance()
{
    // Without the stop, each restart would add another endless timer and pages would turn too
    // often. Stopping first also gives the reader a full 10 s after a tap on a control.
    pageView_->stopAllActions();
    pageView_->runAction(Actions::repeatForever(
        Actions::sequence(Actions::delay(kAutoAdvanceSeconds), Actions::call([this] { advance(); }))));
}

void MoreGamePanel::advance()
{
    // With 5 pages 3 goes to 4 and 4 to 0; a single page stays at 0. The index moves before the
    // scroll settles, so two quick taps advance two pages.
    currentPage_ = currentPage_ < pageCount_ - 1 ? currentPage_ + 1 : 0;
    pageView_->scrollToPage(currentPage_);
}

void MoreGamePanel::goBack()
{
    // With 5 pages 0 goes to 4. A count of 0 would give -1, but the list read always contains the
    // tile, so there is at least one page.
    currentPage_ = currentPage_ >= 1 ? currentPage_ - 1 : pageCount_ - 1;
    pageView_->scrollToPage(currentPage_);
}

// --- pages ----------------------------------------------------------------------------------------

void MoreGamePanel::pageViewEvent(engine::Ref*, engine::ui::PageView::EventType type)
{
    if (type != engine::ui::PageView::EventType::TURNING) return;
    long page = pageView_->getCurrentPageIndex();
    engine::log("page = %ld", page);
    // The index is used on entries_ unchecked in showPage, so anything outside the built pages is
    // dropped here.
    if (page < 0 || page >= pageCount_) return;
    showPage(static_cast<int>(page));
}

void MoreGamePanel::showPage(int page)
{
    currentPage_ = page;
    const std::string& name = entries_[page].NAME;
    lowerWeight(name, kWeightStep);
    runAnim(page);
    HandleShowGame(name);
}

void MoreGamePanel::lowerWeight(const std::string& name, int loss)
{
    engine::UserDefault* settings = Settings::store();
    // A game at 15 that is tapped (loss 20) is stored as 0, and the next read of the list gives it
    // its "WEIGH" again; the tile at 0 stays there.
    int weight = settings->getIntegerForKey(name, 0);
    // Written so that no stored weight, however low, can overflow.
    settings->setIntegerForKey(name, weight > loss ? weight - loss : 0);
}

void MoreGamePanel::runAnim(int index)
{
    for (int i = 0; i < static_cast<int>(characters_.size()); ++i) {
        // Pages without a character keep a null slot.
        if (!characters_[i]) continue;
        if (i == index)
            characters_[i]->setAnimation(0, "action", true);
        else
            characters_[i]->setAnimation(0, "idle", false);
    }
}

void MoreGamePanel::HandleShowGame(const std::string& name)
{
    // Shares its prefix with the log line of HandleClickGame; "GAME IS SHOWING" marks the
    // impression.
    engine::log("HandleClickGame CALLED - GAME IS SHOWING : %s", name.c_str());
    const std::string event = "MGShow_" + name;
    if (gameManager_) gameManager_->setLogEvent(event, event, event);
}

void MoreGamePanel::HandleClickGame(const std::string& name)
{
    engine::log("HandleClickGame CALLED - CLICKED GAME : %s", name.c_str());
    const std::string event = "MGClick_" + name;
    if (gameManager_) gameManager_->setLogEvent(event, event, event);
}

void MoreGamePanel::onChangedRadioButtonSelect(engine::ui::RadioButton* button)
{
    // Page taps are refused while folded, whatever the state of the page view.
    if (!open_) return;
    const std::string& name = button->getName();
    HandleClickGame(name);
    const int tag = button->getTag();
    if (tag == kTileTag) {
        lowerWeight(name, kTileTapSteps * kWeightStep);
        // For the tile the action is only set, not run here; a game's action is set and run in the
        // branch below.
        if (gameManager_) gameManager_->setActionAfterParentGate(OPEN_MORE_GAME, "", "");
    } else if (tag >= 0 && tag < pageCount_) {
        const ICON& entry = entries_[tag];
        // Without a store id nothing is opened, yet the tap is still logged, costs weight and
        // raises the click event.
        if (entry.LINK_ANDROID.empty()) {
            engine::log("more games: %s has no store page to open", name.c_str());
        } else if (gameManager_) {
            gameManager_->setActionAfterParentGate(OPEN_APP_ON_STORE, entry.LINK_ANDROID, entry.LINK_IOS);
            gameManager_->runActionAfterParentGate();
        }
        lowerWeight(name, kGameTapSteps * kWeightStep);
    }
    getEventDispatcher()->dispatchCustomEvent(MORE_GAME_CLICK_EVENT);
}

// --- controls -------------------------------------------------------------------------------------

bool MoreGamePanel::onControlTouchBegan(engine::Touch* touch, engine::Event* event)
{
    engine::Node* control = event->getCurrentTarget();
    const engine::Size& size = control->getContentSize();
    // Testing in the control's own space takes its current scale and position into account, so the
    // test holds during the bounce too.
    const Vec2 local = control->convertToNodeSpace(touch->getLocation());
    // Returning false leaves the touch to whatever lies below.
    if (!open_ || !engine::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    engine::AudioEngine::play2d(kClickSound, false, AudioManager::volume);
    // Ends a bounce left from an earlier tap, so two scalings do not compete; the new one finishes
    // at 1.0.
    control->stopAllActions();
    control->runAction(
        Actions::sequence(Actions::scaleTo(0.2f, 0.9f), Actions::scaleTo(0.2f, 1.1f), Actions::scaleTo(0.2f, 1.0f)));
    const std::string& name = control->getName();
    if (name == kNext) {
        engine::log("NEXT");
        advance();
    } else if (name == kBack) {
        engine::log("BACK");
        goBack();
    } else if (name == kClose) {
        engine::log("CLOSE");
        fold();
    }
    startAutoAdvance();
    // Claims the touch; as the listener swallows touches, a page under the control does not
    // receive it.
    return true;
}

void MoreGamePanel::fold()
{
    reopenButton_->setEnabled(true);
    // The controls are only faded and keep their listeners, so this flag is what makes them ignore
    // touches.
    open_ = false;
    for (engine::Node* control : controls_) {
        control->runAction(
            Actions::spawn(Actions::scaleTo(kFoldSeconds, kFoldedControlScale), Actions::fadeOut(kFoldSeconds)));
    }
    pageView_->setVisible(false);
    reopenButton_->runAction(Actions::fadeIn(kFoldSeconds));
    // Runs beside the fade-in and waits as long as it takes, so the pulses start at 0.2 s and,
    // after 0.3 s of pulsing and a pause of 1 s, again at 1.5 s.
    reopenButton_->runAction(Actions::sequence(Actions::delay(0.2f), pulse(), Actions::delay(1.0f), pulse()));
}

void MoreGamePanel::unfold()
{
    open_ = true;
    for (engine::Node* control : controls_)
        control->runAction(Actions::spawn(Actions::scaleTo(kFoldSeconds, 1.0f), Actions::fadeIn(kFoldSeconds)));
    // currentPage_ is not reset, so the panel reopens on the page that is current now.
    pageView_->setVisible(true);
    reopenButton_->runAction(Actions::fadeOut(kFoldSeconds));
    // Left enabled, the invisible button over the page centre would take the taps meant for
    // the game pages.
    reopenButton_->setEnabled(false);
}
