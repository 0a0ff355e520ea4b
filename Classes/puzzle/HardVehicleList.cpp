/*
 * Builds and drives a thumbnail panel that drops over the round from above the screen. Creation
 * puts a backdrop, two robots and the list itself on the given layer, all in their closed places.
 * Taps on the robot are counted to tell opening from closing; both moves animate the list and the
 * visible robot, and followRobot lets the touchable robot copy the visible one's position. A
 * selected thumbnail is offered to the round's handler first, and a refusal leaves the panel as it
 * was.
 */
#include "puzzle/HardVehicleList.h"

#include "app/AudioManager.h"
#include "app/RoundScene.h"
#include "puzzle/HardCatalogue.h"

#include "engine/Actions.h"
#include "engine/Create.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/ui/RadioButton.h"

#include <utility>

using engine::Actions;
using engine::Vec2;
using engine::ui::RadioButton;

namespace {

// Z orders and tags of the panel's nodes on the layer.
constexpr int kBackdropZ = 104;
constexpr int kListZ = 167;
constexpr int kRobotZ = 168;
constexpr int kBackdropTag = 104;
constexpr int kRobotTag = 167;
constexpr int kTouchableRobotTag = 168;

// The robot the child sees; the touchable one (kTouchableRobotName) follows it.
constexpr const char* kRobotName = "skeletonNode";
constexpr const char* kListName = "scrollView";
constexpr const char* kBackdropPicture = "NormalMode/new/shadow_bg.png";
constexpr const char* kTouchableRobotPicture = "HardMode/BtnClose/robot2.png";
constexpr const char* kRobotPicture = "HardMode/BtnClose/robot_1.png";
constexpr const char* kListBackground = "HardMode/BtnClose/bg_listCar.png";
constexpr const char* kClickSound = "Music/click.mp3";

// Seconds.
constexpr float kMoveSeconds = 0.15f;
constexpr float kScrollSeconds = 3.0f;

} // namespace

HardVehicleList* HardVehicleList::create(engine::Node* layer, const engine::Size& visible, int current,
                                         engine::EventListenerTouchOneByOne* dispatcher, PickHandler onPick)
{
    if (!layer) return nullptr;
    return engine::createWith<HardVehicleList>([&](HardVehicleList* list) {
        if (!list->init()) return false;
        // The fields are filled before the three builders run, because these read layer_ and
        // visible_.
        list->layer_ = layer;
        list->visible_ = visible;
        list->current_ = current;
        list->onPick_ = std::move(onPick);
        list->buildBackdrop(dispatcher);
        list->buildRobots(dispatcher);
        list->buildList();
        return true;
    });
}

void HardVehicleList::listen(engine::EventListenerTouchOneByOne* dispatcher, engine::Node* node)
{
    // Each node gets its own copy, so one template can serve both the backdrop and the touchable
    // robot. Without a template the panel is still built, but its nodes take no touches from here.
    if (!dispatcher) return;
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(dispatcher->clone(), node);
}

void HardVehicleList::buildBackdrop(engine::EventListenerTouchOneByOne* dispatcher)
{
    engine::Sprite* backdrop = engine::Sprite::create(kBackdropPicture);
    if (!backdrop) return;
    const engine::Size& size = backdrop->getContentSize();
    if (size.width > 0 && size.height > 0)
        backdrop->setScale(visible_.width / size.width, visible_.height / size.height);
    // Parked one full screen above its open place: with a height of 640 the centre is at 960 and
    // the picture covers 640 to 1280.
    backdrop->setPosition(visible_.width / 2, 1.5f * visible_.height);
    backdrop->setVisible(false);
    layer_->addChild(backdrop, kBackdropZ, kBackdropName);
    backdrop->setTag(kBackdropTag);
    listen(dispatcher, backdrop);
    backdrop_ = backdrop;
}

void HardVehicleList::buildRobots(engine::EventListenerTouchOneByOne* dispatcher)
{
    if (engine::Sprite* touchable = engine::Sprite::create(kTouchableRobotPicture)) {
        touchable->setScale(0.9f);
        touchable->setAnchorPoint(Vec2(0.5f, 0.5f));
        // Gets no position here; followRobot supplies it from the visible robot.
        touchable->setVisible(false);
        layer_->addChild(touchable, kRobotZ, kTouchableRobotName);
        touchable->setTag(kTouchableRobotTag);
        listen(dispatcher, touchable);
        touchableRobot_ = touchable;
    }
    if (engine::Sprite* robot = engine::Sprite::create(kRobotPicture)) {
        // Must be set before robotRest is called, which measures robot_.
        robot_ = robot;
        robot->setPosition(robotRest(0));
        layer_->addChild(robot, kListZ, kRobotName);
        robot->setTag(kRobotTag);
    }
}

void HardVehicleList::buildList()
{
    setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    setTouchEnabled(true);
    setBounceEnabled(true);
    setBackGroundImage(kListBackground);
    setClippingEnabled(false);
    setScrollBarOpacity(0);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    const std::vector<std::string>& pictures = HardCatalogue::pictureNames();
    for (size_t i = 0; i < pictures.size(); ++i) {
        const std::string frame = pictures[i] + ".png";
        RadioButton* button =
            RadioButton::create(frame, frame, frame, frame, frame, engine::ui::Widget::TextureResType::PLIST);
        if (!button) continue;
        button->addEventListener([this](RadioButton* sender, RadioButton::EventType type) {
            onRadioButtonEvent(sender, static_cast<int>(type));
        });
        // The tag, not the place in buttons_, tells which vehicle was picked, so it stays right
        // even when an earlier thumbnail could not be made and was skipped.
        button->setTag(static_cast<int>(i));
        button->setAnchorPoint(Vec2(0.5f, 0.5f));
        buttons_.push_back(button);
        pushBackCustomItem(button);
    }
    // A negative margin lets neighbours overlap by 10 points.
    setItemsMargin(-10);
    setBottomPadding(40);
    setContentSize(engine::Size(visible_.width, kHeight));
    setInnerContainerSize(engine::Size(visible_.width / 2, kHeight));
    doLayout();
    // The anchor is the centre, so with a height of 640 the list waits at 885 and its lower edge
    // at 752.5, clear of the screen.
    setPosition(visible_.width / 2, visible_.height + kHeight - 20);
    layer_->addChild(this, kListZ, kListName);
}

// Needs a non-null robot_. For a robot 90 points wide on a screen 640 high, the closed place is
// (90, 580); a drop of 265 gives (90, 315).
Vec2 HardVehicleList::robotRest(float drop) const
{
    const float width = robot_->getBoundingBox().size.width;
    return Vec2(width, visible_.height - width / 1.5f - drop);
}

void HardVehicleList::playClick() const { RoundScene::playEffect(kClickSound); }

void HardVehicleList::onRobotTouched()
{
    // The first tap makes the count 1 and opens; the second makes it 2 and closes, and close sets
    // it back to 0.
    ++robotTapCount_;
    engine::log("closePlusHard %i", robotTapCount_);
    if (robotTapCount_ > 1) {
        close();
        return;
    }
    open();
    scrollToItem(current_, Vec2(0.5f, 0), Vec2(0.5f, 0), kScrollSeconds);
}

void HardVehicleList::open()
{
    playClick();
    // Ends a move still under way, so that a quick close and open do not pull the list two ways at
    // once.
    stopAllActions();
    if (robot_) robot_->stopAllActions();
    if (backdrop_) {
        backdrop_->setPosition(visible_.width / 2, visible_.height / 2);
        backdrop_->setVisible(true);
    }
    // Half the list's height below the top, so its upper edge meets the screen's: 507.5 for a
    // height of 640.
    runAction(Actions::moveTo(kMoveSeconds, Vec2(visible_.width / 2, visible_.height - kHeight / 2)));
    if (robot_) {
        // The visible robot still moves while hidden, because the touchable one takes its position
        // from it.
        robot_->runAction(Actions::moveTo(kMoveSeconds, robotRest(kHeight)));
        robot_->setVisible(false);
    }
    if (touchableRobot_) touchableRobot_->setVisible(true);
    // The flag reads the other way round from its name: false holds back the slide home of the
    // parts, true allows it.
    AudioManager::disableSetPosByAction = false;
}

void HardVehicleList::close()
{
    playClick();
    stopAllActions();
    if (robot_) robot_->stopAllActions();
    if (backdrop_) {
        backdrop_->setPosition(visible_.width / 2, 1.5f * visible_.height);
        backdrop_->setVisible(false);
    }
    if (robot_) {
        robot_->runAction(Actions::moveTo(kMoveSeconds, robotRest(0)));
        robot_->setVisible(true);
    }
    runAction(Actions::moveTo(kMoveSeconds, Vec2(visible_.width / 2, visible_.height + kHeight / 2)));
    if (touchableRobot_) touchableRobot_->setVisible(false);
    // Also needed after a pick, which closes the list without a robot tap; otherwise the next tap
    // would count as a second one and close again.
    robotTapCount_ = 0;
    AudioManager::disableSetPosByAction = true;
}

void HardVehicleList::onRadioButtonEvent(RadioButton* button, int type)
{
    if (!button || type != static_cast<int>(RadioButton::EventType::SELECTED)) return;
    const int picked = button->getTag();
    // The handler is asked before the click and the closing, so a pick that comes too late changes
    // nothing on the screen.
    if (!onPick_ || !onPick_(picked)) return;
    playClick();
    close();
    engine::log("CHUYEN SANG XE THU %ld", static_cast<long>(picked));
}

void HardVehicleList::followRobot()
{
    if (robot_ && touchableRobot_) touchableRobot_->setPosition(robot_->getPosition());
}
