#pragma once

#include "app/CustomListenerSet.h"

#include "engine/Layer.h"

namespace engine {
class EventCustom;
}

// Layer base of the two menu scenes. While entered it hears the parent-gate events: it shows
// the gate as a modal popup on "moreGameTrigger", removes it on "okTrigger" (then runs the
// action GameManager keeps for after the gate) and on "cancelTrigger".
// Invariant: the three listeners exist exactly between enter and exit.
class BaseScene : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;

    // "okTrigger": the gate was answered.
    void okHandle(engine::EventCustom* event);
    // "cancelTrigger": the gate was closed.
    void cancelHandle(engine::EventCustom* event);
    // "moreGameTrigger": shows the gate.
    void moreGameHandle(engine::EventCustom* event);
    // Shows a new parent gate through the popup manager.
    void showParentGate();

private:
    // The three gate listeners: registered on enter, removed on exit.
    CustomListenerSet listeners_;
};
