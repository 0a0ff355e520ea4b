/*
 * Builds the drawing chooser and leads from a tap to the paint scene. init creates the timer
 * sprite first, because every delayed step runs as an action on it, then the buttons and pages;
 * drawing buttons get their places in a later step. A drawing's index is its button's tag, and
 * page and slot are both worked out from it. A tap stores the choice in Lib, locks the buttons and
 * asks for an ad; the ad event, not the tap, starts the switch. Lib also carries the page number
 * from one visit to the next.
 */
#include "paint/ChoosePaintCarScene.h"

#include "app/AudioManager.h"
#include "app/GameManager.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"
#include "paint/ColouringTables.h"
#include "paint/Lib.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/Color.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "sdk/AppBridge.h"

#include <cmath>
#include <string>

using engine::Actions;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

constexpr const char* kTimerPicture = "images/cham.png";
constexpr const char* kBackgroundPicture = "images/bg_choose_paint_car.png";
constexpr const char* kFramePicture = "images/bg_button_paint.png";
constexpr const char* kMusic = "sounds/bg_music_paint_car.mp3";
constexpr const char* kDrawingFrameFormat = "%s_COLOR.png";
// Points between a corner button and the screen edges.
constexpr float kEdgeGap = 10;
// Seconds of a page turn by the page buttons.
constexpr float kPageTurnSeconds = 0.5f;
// Seconds before the home, gallery and drawing buttons act.
constexpr float kEnableDelay = 0.5f;
// Seconds from the ad event to the switch, and of the fade to the paint scene.
constexpr float kAfterAdDelay = 0.3f;
constexpr float kPaintFade = 0.4f;
constexpr int kButtonsPerPage = 4;
// Offsets of the four drawing buttons of a page from its frame's centre, in points.
const Vec2 kSlotOffsets[kButtonsPerPage] = {{-252, 132}, {247, 132}, {-252, -170}, {247, -170}};

// Puts the name in place of "%s", so "BOAT" gives "BOAT_COLOR.png". The format must keep its "%s":
// without it find returns npos and replace throws.
std::string drawingFrame(const std::string& name)
{
    std::string frame = kDrawingFrameFormat;
    return frame.replace(frame.find("%s"), 2, name);
}

} // namespace

engine::Scene* ChoosePaintCarScene::createScene()
{
    ChoosePaintCarScene* layer = engine::createWithInit<ChoosePaintCarScene>();
    if (!layer) {
        engine::log("ChoosePaintCarScene: the layer could not be made");
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::create();
    if (scene) scene->addChild(layer);
    return scene;
}

ChoosePaintCarScene::ChoosePaintCarScene() = default;

ChoosePaintCarScene::~ChoosePaintCarScene() = default;

bool ChoosePaintCarScene::init()
{
    engine::Random::srand(static_cast<unsigned>(engine::Clock::now().seconds));
    Lib::clearCacheFirst();
    sdk::AppBridge::setKeepScreenOn(true);
    soundBg();
    if (!AdsScene::initWithColor(engine::Color4B::WHITE)) return false;

    // Taken before the first update, which writes the page on show back to the same Lib field.
    currentPage_ = Lib::index_pageview_car_paint;
    timerSprite_ = engine::Sprite::create(kTimerPicture);
    // later() uses the sprite without a null check, so an empty sprite stands in when the picture
    // is missing. It is never seen; it only carries actions.
    if (!timerSprite_) timerSprite_ = engine::Sprite::create();
    timerSprite_->setVisible(false);
    addChild(timerSprite_);

    buildBackground();
    buildButtons();
    buildPages();

    // Runs as an action after init, when buildPages has filled drawingButtons_ and set
    // frameSprite_. The page boxes are HORIZONTAL layouts, so the slot positions are set
    // explicitly in this separate step.
    later(0, [this] { positionForButton(); });
    later(kEnableDelay, [this] { buttonsEnabled_ = true; });
    initAdsScene();
    scheduleUpdate();
    return true;
}

void ChoosePaintCarScene::soundBg()
{
    if (!Settings::store()->getBoolForKey(SettingKeys::kMusic)) return;
    setSceneMusicId(engine::AudioEngine::play2d(kMusic, true, AudioManager::volumeBgMusic));
}

void ChoosePaintCarScene::later(float delay, std::function<void()> step)
{
    // Each call starts its own sequence, so steps with different delays wait side by side. Needs
    // timerSprite_, hence not to be called before init has made it.
    timerSprite_->runAction(Actions::sequence(Actions::delay(delay), Actions::call(std::move(step))));
}

void ChoosePaintCarScene::buildBackground()
{
    const engine::Size& visible = Lib::window_object;
    background_ = engine::Sprite::create(kBackgroundPicture);
    if (!background_) return;
    const engine::Size& size = background_->getContentSize();
    // Width and height are stretched separately to fill the screen, whatever the picture's
    // proportions; an empty size would mean dividing by zero.
    if (size.width > 0 && size.height > 0) {
        background_->setScaleX(visible.width / size.width);
        background_->setScaleY(visible.height / size.height);
    }
    background_->setPosition(visible.width / 2, visible.height / 2);
    addChild(background_, 0);
}

Button* ChoosePaintCarScene::addFrameButton(const char* frame)
{
    Button* button = Button::create(frame, "", "", Widget::TextureResType::PLIST);
    // The frame name doubles as the node name. The order 500 keeps these buttons above the page
    // view (400), which covers the whole screen.
    if (button) addChild(button, buttonZOrder_, frame);
    return button;
}

void ChoosePaintCarScene::buildButtons()
{
    const float w = Lib::window_object.width;
    const float h = Lib::window_object.height;
    homeButton_ = addFrameButton("home_bt.png");
    galleryButton_ = addFrameButton("gallery_bt.png");
    prevButton_ = addFrameButton("prev_bt.png");
    nextButton_ = addFrameButton("next_bt.png");
    // Shared by the home and gallery buttons so that their centres line up. With a screen 640 high
    // and a home button 100 high it is 640 - (50 + 10) = 580.
    float topY = h;
    if (homeButton_) {
        const engine::Size& size = homeButton_->getContentSize();
        topY = h - (size.height / 2 + kEdgeGap);
        homeButton_->setPosition(size.width / 2 + kEdgeGap, topY);
        homeButton_->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) goHome();
        });
    }
    if (galleryButton_) {
        galleryButton_->setPosition(w - (galleryButton_->getContentSize().width / 2 + kEdgeGap), topY);
        galleryButton_->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) goToGallery();
        });
    }
    if (prevButton_) {
        prevButton_->setPosition(prevButton_->getContentSize().width / 2 + kEdgeGap, h / 2);
        prevButton_->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) turnPage(-1);
        });
    }
    if (nextButton_) {
        nextButton_->setPosition(w - (nextButton_->getContentSize().width / 2 + kEdgeGap), h / 2);
        nextButton_->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) turnPage(1);
        });
    }
}

void ChoosePaintCarScene::buildPages()
{
    const engine::Size& visible = Lib::window_object;
    pageView_ = engine::ui::PageView::create();
    pageView_->setContentSize(visible);
    pageView_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    pageView_->setPosition(Vec2(visible.width / 2, visible.height / 2));
    pageView_->setName("pageView");

    const int drawings = static_cast<int>(car_paint_list.size());
    // Rounds up so that a last, partly filled page counts too: 32 drawings make 8 pages, 33 would
    // make 9.
    pageCount_ = static_cast<int>(std::ceil(drawings * 0.25));
    // Centres the frame in the height left above the ad strip, less 5 points. For a height of 640
    // and an ads_height of 90 that is 545 / 2 + 90 = 362.5.
    const Vec2 framePosition(visible.width / 2, (visible.height - Lib::ads_height - 5) / 2 + Lib::ads_height);
    for (int page = 0; page < pageCount_; ++page) {
        engine::ui::Layout* box = engine::ui::Layout::create();
        box->setLayoutType(engine::ui::Layout::Type::HORIZONTAL);
        box->setContentSize(visible);
        // Overwritten for each page, so after the loop it holds the last page's frame, from which
        // positionForButton reads the common centre.
        frameSprite_ = engine::Sprite::create(kFramePicture);
        if (frameSprite_) frameSprite_->setPosition(framePosition);
        for (int index = page * kButtonsPerPage; index < (page + 1) * kButtonsPerPage && index < drawings; ++index) {
            const std::string frame = drawingFrame(car_paint_list[static_cast<size_t>(index)]);
            Button* button = Button::create(frame, frame, frame, Widget::TextureResType::PLIST);
            // A drawing without a button is skipped and leaves no gap in drawingButtons_, so the
            // tag, not the place in the vector, tells which drawing a button stands for.
            if (!button) continue;
            button->setTag(index);
            button->setName(frame);
            button->addTouchEventListener([this, button](engine::Ref*, Widget::TouchEventType type) {
                onButtonChosenPaintClicked(button, type);
            });
            drawingButtons_.emplace_back(button);
            box->addChild(button);
        }
        if (frameSprite_) box->addChild(frameSprite_);
        pageView_->insertPage(box, page);
    }
    addChild(pageView_, pageViewZOrder_);
    // Comes after the loop, since the remembered page has to be in the view before it can be
    // selected.
    pageView_->setCurrentPageIndex(currentPage_);
}

void ChoosePaintCarScene::positionForButton()
{
    if (!frameSprite_) return;
    const Vec2 centre = frameSprite_->getPosition();
    // With the centre at (480, 362.5), tag 6 takes slot 2 and lands at (228, 192.5).
    for (const engine::RefPtr<Button>& button : drawingButtons_)
        button->setPosition(centre + kSlotOffsets[button->getTag() % kButtonsPerPage]);
}

void ChoosePaintCarScene::update(float dt)
{
    if (gameManager_) gameManager_->update(dt);
    // Once a tap has locked the buttons, the page it stored in Lib is no longer overwritten from
    // here.
    if (!buttonsEnabled_) return;
    const long page = pageView_->getCurrentPageIndex();
    Lib::index_pageview_car_paint = page < 0 ? 0 : static_cast<int>(page);
}

// Wraps at both ends: with 8 pages, back from page 0 sets page to 8 and scrolls to 7, and forward
// from 7 goes to 0. A negative index, meaning no current page, counts as page 0. Does not look at
// buttonsEnabled_, so pages turn even while the other buttons are locked.
void ChoosePaintCarScene::turnPage(int step)
{
    long page = pageView_->getCurrentPageIndex();
    Lib::playSoundClick();
    if (step < 0) {
        if (page <= 0) page = pageCount_;
        pageView_->scrollToPage(page - 1, kPageTurnSeconds);
        return;
    }
    if (page < 0) page = 0;
    pageView_->scrollToPage(page >= pageCount_ - 1 ? 0 : page + 1, kPageTurnSeconds);
}

void ChoosePaintCarScene::goHome()
{
    if (!buttonsEnabled_) return;
    Lib::playSoundClick();
    // Reset before the switch; goToGallery leaves this id as it is.
    AudioManager::_audioID = -1;
    buttonsEnabled_ = !SceneSwitcher::switchTo(SceneNames::kHome);
}

void ChoosePaintCarScene::goToGallery()
{
    if (!buttonsEnabled_) return;
    Lib::playSoundClick();
    buttonsEnabled_ = !SceneSwitcher::switchTo(SceneNames::kGallery);
}

void ChoosePaintCarScene::onButtonChosenPaintClicked(engine::Ref* sender, Widget::TouchEventType type)
{
    if (type != Widget::TouchEventType::ENDED || !buttonsEnabled_) return;
    const int tag = static_cast<Button*>(sender)->getTag();
    Lib::index_car_paint = tag;
    Lib::index_pageview_car_paint = tag / kButtonsPerPage;
    // Locked before the ad is requested, so a second tap cannot change the stored drawing while
    // the ad is pending.
    buttonsEnabled_ = false;
    GameManager::getInstance()->showInterstial();
}

void ChoosePaintCarScene::onAdmobInterstitialEvent(engine::EventCustom*)
{
    later(kAfterAdDelay, [this] {
        if (!SceneSwitcher::switchTo(SceneNames::kPaint, SceneSwitcher::Transition::FADE, kPaintFade))
            buttonsEnabled_ = true;
    });
}
