/*
 * Brings the program up and carries it through pauses. Launching configures the director and its
 * view, creates the SDK app that ads and analytics are initialised with, registers the scene
 * factories and then runs the loading scene. The background and foreground handlers work as a pair
 * on animation and sound. Other code can open scenes by name through SceneSwitcher without
 * including their headers.
 */
#include "app/AppDelegate.h"

#include "app/AudioManager.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"
#include "menus/HomeScene.h"
#include "menus/LoadScene.h"
#include "menus/SelectionScene.h"
#include "paint/ChoosePaintCarScene.h"
#include "paint/GalleryScene.h"
#include "paint/PaintCarScene.h"
#include "puzzle/EasyMode.h"
#include "puzzle/HardMode.h"
#include "puzzle/MainScene.h"
#include "ride/AirPlane.h"
#include "ride/AllVehicle.h"
#include "ride/CTT.h"
#include "ride/Car.h"
#include "ride/Ship.h"
#include "ride/Train.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/View.h"
#include "sdk/Ads.h"
#include "sdk/Analytics.h"
#include "sdk/App.h"

namespace {

constexpr const char* kViewName = "Lomvexa";
// Seconds per frame: 50 frames a second.
constexpr double kFrameInterval = 0.02;
// Design resolution in points; the height follows the screen's shape.
constexpr float kDesignWidth = 1334;
constexpr float kDesignHeight = 750;

} // namespace

void AppDelegate::initGLContextAttrs()
{
    engine::GLContextAttrs attrs;
    attrs.redBits = 8;
    attrs.greenBits = 8;
    attrs.blueBits = 8;
    attrs.alphaBits = 8;
    attrs.depthBits = 24;
    attrs.stencilBits = 8;
    attrs.multisamplingCount = 0;
    setGLContextAttrs(attrs);
}

bool AppDelegate::applicationDidFinishLaunching()
{
    engine::Director* director = engine::Director::getInstance();
    // A view that is already set is kept; a new one is created only when there is none.
    if (!director->getView()) director->setView(engine::View::create(kViewName));
    director->setDisplayStats(false);
    director->setAnimationInterval(kFrameInterval);
    // With FIXED_WIDTH the width stays 1334 points and the height is derived from the screen: a
    // 2:1 screen gets 667 points, not 750, so layouts must not count on 750.
    if (engine::View* view = director->getView())
        view->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FIXED_WIDTH);

    // The host handles stand for the native environment and activity of the platform glue,
    // which the desktop host does not have.
    sdk::App* app = sdk::App::create(sdk::AppOptions(), nullptr, nullptr);
    sdk::ads::initialize(*app);
    sdk::analytics::initialize(*app);

    // Registration comes before the first scene runs, so that a switch by name finds its factory
    // from the start.
    registerScenes();
    director->runWithScene(LoadScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    engine::Director::getInstance()->stopAnimation();
    // Pausing rather than stopping keeps the sound ids valid, and playback can go on from the same
    // place.
    engine::AudioEngine::pauseAll();
}

void AppDelegate::applicationWillEnterForeground()
{
    engine::Director::getInstance()->startAnimation();
    // The music switch decides for every sound here: while it is off, whatever was paused on
    // leaving stays paused.
    if (AudioManager::bMusic) engine::AudioEngine::resumeAll();
}

void AppDelegate::registerScenes()
{
    // Each lambda builds its scene only when called, so registering creates none. Constant and
    // class differ in places: kNormal opens MainScene and kConstruction opens CTT.
    SceneSwitcher::registerScene(SceneNames::kHome, [] { return HomeScene::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kSelection, [] { return SelectionScene::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kNormal, [] { return MainScene::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kHard, [] { return HardMode::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kPaintChooser, [] { return ChoosePaintCarScene::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kPaint, [] { return PaintCarScene::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kGallery, [] { return GalleryScene::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kShip, [] { return Ship::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kAirPlane, [] { return AirPlane::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kCar, [] { return Car::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kAllVehicle, [] { return AllVehicle::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kTrain, [] { return Train::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kConstruction, [] { return CTT::createScene(); });
    SceneSwitcher::registerScene(SceneNames::kEasy, [] { return EasyMode::createScene(); });
}
