#pragma once

#include "engine/Size.h"
#include "engine/ui/ListView.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class EventListenerTouchOneByOne;
class Node;
namespace ui {
class RadioButton;
} // namespace ui
} // namespace engine

// Hard mode's vehicle list: the horizontal list "scrollView" of the 72 thumbnails (one radio
// button per vehicle, tagged with its catalogue index) and the panel it opens over the round: the
// backdrop "bg_sd", the robot "skeletonNode" the child sees at the top left and the robot
// "btnClose" that takes its touches. The backdrop and both robots are the list's siblings on the
// round's layer, not its children, so each keeps its own z order among the round's nodes (the
// backdrop above the parts and the balloons, the robots above the list).
// States: closed (robot at the top left, list above the screen, parts slide home) and open
// (backdrop over the round, list at the top, robot just below it, AudioManager::
// disableSetPosByAction false so parts do not slide home). The robot tap count is 1 exactly
// while the list is open. A pick does not leave the scene: the round decides whether it starts.
class HardVehicleList : public engine::ui::ListView {
public:
    // Height of the list, points.
    static constexpr float kHeight = 265;
    // The backdrop and the touchable robot, as the round's button dispatcher knows them.
    static constexpr const char* kBackdropName = "bg_sd";
    static constexpr const char* kTouchableRobotName = "btnClose";

    // Asked when vehicle `vehicle` (0..71) is picked: starts the round's way to it and returns
    // true, or returns false when the round is already on its way out.
    using PickHandler = std::function<bool(int vehicle)>;

    // Builds the closed panel on `layer`, whose visible size is `visible`: the backdrop, both
    // robots and the list, in that order. `dispatcher` is the round's button listener: a copy
    // goes on the backdrop and on the touchable robot. `current` is the vehicle of this round,
    // which opening scrolls to. nullptr (nothing added) when the list cannot be allocated.
    static HardVehicleList* create(engine::Node* layer, const engine::Size& visible, int current,
                                   engine::EventListenerTouchOneByOne* dispatcher, PickHandler onPick);

    // A tap on the robot: opens the closed list (scrolling the current vehicle's thumbnail to the
    // centre in 3 s) and closes the open one.
    void onRobotTouched();
    // Drops the list from the top with the backdrop over the round.
    void open();
    // Sends the list back above the screen and the robot to the top left.
    void close();
    // A thumbnail's event: a selection asks the round to start the pick and, when it does,
    // closes the list; unselecting does nothing.
    void onRadioButtonEvent(engine::ui::RadioButton* button, int type);
    // Puts the touchable robot where the visible one is; called every frame.
    void followRobot();

    // The thumbnails, one per vehicle in index order (items of the list).
    const std::vector<engine::ui::RadioButton*>& getButtons() const { return buttons_; }

    std::string getDescription() const override { return "HardVehicleList"; }

private:
    void buildBackdrop(engine::EventListenerTouchOneByOne* dispatcher);
    void buildRobots(engine::EventListenerTouchOneByOne* dispatcher);
    void buildList();
    void listen(engine::EventListenerTouchOneByOne* dispatcher, engine::Node* node);
    void playClick() const;
    // Where the visible robot rests with the list closed; `drop` lowers it by that many points.
    engine::Vec2 robotRest(float drop) const;

    // The layer of the round, which holds the panel's nodes; set once by create.
    engine::Node* layer_ = nullptr;
    // Visible size of the round, points.
    engine::Size visible_;
    // The vehicle of this round, 0..71.
    int current_ = 0;
    PickHandler onPick_;
    // The panel's nodes beside the list (children of the layer); null when a picture is missing.
    engine::Node* backdrop_ = nullptr;
    engine::Node* robot_ = nullptr;
    engine::Node* touchableRobot_ = nullptr;
    // Robot taps since the list was last closed.
    int robotTapCount_ = 0;
    std::vector<engine::ui::RadioButton*> buttons_;
};
