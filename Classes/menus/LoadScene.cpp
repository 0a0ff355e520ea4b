/*
 * Shows a progress indicator while a timer works through the shared sheets and sounds in small
 * portions. init() builds the picture, starts the asset update and schedules loadingStep(), which
 * picks the next portion by step_ and leaves the engine free to draw between ticks. Once the
 * portions are done, finishLoading() stops the timer and plays a closing animation, whose last
 * action calls openHome(). That order matters: sheets are loaded after their key is set, and the
 * language texts are read before the home screen is opened.
 */
#include "menus/LoadScene.h"

#include "app/AudioManager.h"
#include "app/GameConfig.h"
#include "app/LanguageManager.h"
#include "app/ResourceManager.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"

#include "engine/Actions.h"
#include "engine/Create.h"
#include "engine/Device.h"
#include "engine/Director.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"
#include "engine/View.h"

#include <algorithm>

using engine::Actions;

namespace {

// Names the timer, so that finishLoading() can stop the very one init() started.
constexpr const char* kStepKey = "loadingStep";
constexpr const char* kManifest = "project.manifest";
// Seconds between 100 % and the start of the fade to the home screen.
constexpr float kFinalWait = 1.0f;
constexpr float kHomeFade = 0.4f;
// The indicator grows to this scale while it fades out.
constexpr float kFinalScale = 5.0f;
// Width of the indicator as a share of the visible width.
constexpr float kIndicatorWidth = 0.4f;

// The frame width in pixels: the view's, else the device's.
float frameWidthPixels()
{
    engine::View* view = engine::Director::getInstance()->getView();
    return view ? view->getFrameSize().width : engine::Device::getFrameSize().width;
}

void loadSheet(const char* plist, const char* texture)
{
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, texture);
}

} // namespace

engine::Scene* LoadScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    // If the loading scene cannot be created, the caller still gets a scene, but an empty one.
    if (LoadScene* layer = LoadScene::create()) scene->addChild(layer);
    return scene;
}

LoadScene* LoadScene::create() { return engine::createWithInit<LoadScene>(); }

bool LoadScene::init()
{
    if (!Scene::init()) return false;
    buildScreen();
    // Nothing here waits for the update: the loading ticks start right after this call.
    ResourceManager::getInstance()->updateAssets(kManifest);
    step_ = 0;
    schedule([this](float) { loadingStep(); }, kStepInterval, kStepKey);
    return true;
}

float LoadScene::densityFactor(float frameWidth, int dpi)
{
    float factor = std::max(static_cast<float>(dpi) / 320.0f, 0.6f);
    // The enlargement comes before the floor of 1.2 below. 160 dpi gives 0.5, raised to 0.6; a
    // frame 720 wide makes that 0.72, and one 1600 wide lifts it on to 1.2. At 320 dpi and 720
    // wide the factor stays 1.
    if (frameWidth > 640 && factor < 1) factor *= 1.2f;
    if (frameWidth > 1500) factor = std::max(factor, 1.2f);
    return factor;
}

void LoadScene::buildScreen()
{
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    background_ = engine::Sprite::create("Home/white.png");
    background_->setPosition(visible.width / 2, visible.height / 2);
    const engine::Size& picture = background_->getContentSize();
    if (picture.width > 0 && picture.height > 0)
        background_->setScale(visible.width / picture.width, visible.height / picture.height);
    addChild(background_);

    loading_ = engine::Sprite::create("Home/loading.png");
    loading_->setNormalizedPosition(engine::Vec2(0.5f, 0.5f));
    addChild(loading_);

    // Added after the loading picture, so the indicator is drawn over it.
    progress_ = engine::ProgressTimer::create(engine::Sprite::create("Home/loadingImg.png"));
    progress_->setNormalizedPosition(engine::Vec2(0.5f, 0.5f));
    progress_->setType(engine::ProgressTimer::Type::RADIAL);
    progress_->setRotation(180);
    progress_->setPercentage(0);
    float indicatorWidth = progress_->getContentSize().width;
    // Sets the drawn width whatever the picture's size: a picture 200 wide on a screen 1000 wide
    // gets 0.4 * 1000 / 200 = 2.
    if (indicatorWidth > 0) progress_->setScale(kIndicatorWidth * visible.width / indicatorWidth);
    addChild(progress_);

    float factor = densityFactor(frameWidthPixels(), engine::Device::getDPI());
    // Must follow the indicator's scaling, which is the upper limit here: a factor of 1.2 beside
    // an indicator scale of 0.9 gives 0.9.
    loading_->setScale(std::min(factor, progress_->getScale()));
}

void LoadScene::loadingStep()
{
    switch (step_) {
    case 0: loadSheetsAndSoundsStep0(); break;
    case 1: loadSheetsStep1(); break;
    case 2: loadSheetsStep2(); break;
    case 3: loadSheetsStep3(); break;
    // Step 4 and beyond. finishLoading() unschedules the timer, so this branch is reached once.
    default: finishLoading(); break;
    }
    ++step_;
}

void LoadScene::loadSheetsAndSoundsStep0()
{
    // The sheet key must be in place before the first sheet loads.
    const auto& key = GameConfig::getInstance()->getSheetKey();
    for (size_t piece = 0; piece < key.size(); ++piece)
        engine::TextureCache::getInstance()->setSheetKeyPart(static_cast<int>(piece), key[piece]);
    loadSheet("HardMode/HARD9.plist", "HardMode/HARD9.pvr.ccz");
    loadSheet("HardMode/HARD7.plist", "HardMode/HARD7.pvr.ccz");
    loadSheet("HardMode/HARD6.plist", "HardMode/HARD6.pvr.ccz");
    // A picture, not a sheet: it adds no frame (the frame "cham.png" comes from a real sheet).
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("HardMode/cham.png");
    AudioManager::getInstance()->preloadSound(AudioManager::_soundVehicle1, "Music/CarSound");
    // The percentages are fixed figures, not measured shares: 30, 60, 80, 90 and then 100. A new
    // value becomes visible when the next frame is drawn after the tick.
    progress_->setPercentage(30);
}

void LoadScene::loadSheetsStep1()
{
    loadSheet("HardMode/HARD5.plist", "HardMode/HARD5.pvr.ccz");
    loadSheet("HardMode/HARD4.plist", "HardMode/HARD4.pvr.ccz");
    progress_->setPercentage(60);
    AudioManager::getInstance()->preloadSound(AudioManager::_soundEffect, "Music");
}

void LoadScene::loadSheetsStep2()
{
    loadSheet("NormalMode/CAR.plist", "NormalMode/CAR.pvr.ccz");
    loadSheet("NormalMode/AIR_BOAT.plist", "NormalMode/AIR_BOAT.pvr.ccz");
    loadSheet("NormalMode/CTT_TRAIN.plist", "NormalMode/CTT_TRAIN.pvr.ccz");
    progress_->setPercentage(80);
}

void LoadScene::loadSheetsStep3()
{
    loadSheet("Home/ballDeal.plist", "Home/ballDeal.pvr.ccz");
    loadSheet("Home/spriteSmall.plist", "Home/spriteSmall.png");
    loadSheet("images/uigame.plist", "images/uigame.png");
    loadSheet("images/carcolor.plist", "images/carcolor.png");
    progress_->setPercentage(90);
}

void LoadScene::finishLoading()
{
    progress_->setPercentage(100);
    // Without this the next tick would reach finishLoading() again and start a second animation
    // and a second scene change.
    unschedule(kStepKey);
    // The first action only starts the fades and returns at once, so the delay runs alongside
    // them. Both last kFinalWait, and the home screen opens just as the two pictures have
    // vanished.
    progress_->runAction(Actions::sequence(Actions::call([this] {
                                               progress_->runAction(
                                                   Actions::spawn(Actions::scaleTo(kFinalWait, kFinalScale),
                                                                  Actions::fadeOut(kFinalWait)));
                                               loading_->runAction(Actions::fadeOut(kFinalWait));
                                           }),
                                           Actions::delay(kFinalWait), Actions::call([this] { openHome(); })));
}

void LoadScene::openHome()
{
    // Read before the switch, so the texts are there when the home screen is built.
    LanguageManager::getInstance()->readFile();
    SceneSwitcher::switchTo(SceneNames::kHome, SceneSwitcher::Transition::FADE, kHomeFade);
}
