#pragma once

#include "engine/EventListenerCustom.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"

namespace engine {
class EventCustom;
}

// Layer base of the two menu scenes. While entered it hears the parent-gate events: it shows
// the gate as a modal popup on "moreGameTrigger", removes it on "okTrigger" (then runs the
// action GameManager keeps for after the gate) and on "cancelTrigger".
// Invariant: the three listeners exist exactly between enter and exit.
class BaseScene : public engine::Layer {
public:
    ~BaseScene() override;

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
    void removeListeners();

    // Registered on enter, removed on exit. Null while not entered.
    engine::RefPtr<engine::EventListenerCustom> okListener_;
    engine::RefPtr<engine::EventListenerCustom> cancelListener_;
    engine::RefPtr<engine::EventListenerCustom> moreGameListener_;
};
