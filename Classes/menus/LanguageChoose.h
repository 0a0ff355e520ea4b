#pragma once

#include "engine/Sprite.h"
#include "engine/ui/RadioButton.h"

#include <vector>

namespace engine {
class Event;
class EventListenerTouchOneByOne;
class Touch;
class UserDefault;
namespace ui {
class ListView;
class RadioButtonGroup;
} // namespace ui
} // namespace engine

// The modal language panel over the home screen: a scrolling list of the fifteen flags with
// the language in effect ticked, scrolled into view and shown as a logo. Picking a flag stores
// its language, points the voice folder and the fonts at it, reloads the texts and rebuilds the
// home screen; the close button rebuilds it unchanged. A sprite without a picture whose
// children stand in screen coordinates; while shown it swallows every touch its flags, list and
// close button do not take. Invariant: flag i (tag i, named after its language code) is the
// list's item i, in table order.
class LanguageChoose : public engine::Sprite {
public:
    // Languages offered, one flag each.
    static constexpr int kLanguageCount = 15;
    // Seconds of the home screen's progress transition back.
    static constexpr float kReturnSeconds = 0.2f;

    static LanguageChoose* create();
    // Builds the whole panel.
    bool init() override;

    // The flag handler: a selected flag switches to its language and returns home.
    void onChangedRadioButtonSelect(engine::ui::RadioButton* button, engine::ui::RadioButton::EventType type);
    // The panel's own listener: takes every touch so that none reaches the home screen.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);

    std::string getDescription() const override { return "LanguageChoose"; }

private:
    void buildBoard(float w, float h);
    void buildCloseButton(float w, float h);
    void buildList(float w, float h);
    // Ticks, shows and scrolls to the stored language when it is one of the fifteen.
    void showCurrentLanguage();
    // Close handler: a touch inside the close button returns home.
    bool onCloseTouchBegan(engine::Touch* touch, engine::Event* event);
    // Rebuilds the home screen and takes the panel away; the panel may be gone on return.
    void returnHome();

    // The parts of the panel that move on tall screens, owned by the tree.
    engine::Sprite* banner_ = nullptr;
    engine::ui::ListView* listView_ = nullptr;
    // Shows the language in effect; no picture while it is none of the fifteen.
    engine::Sprite* logo_ = nullptr;
    engine::Sprite* close_ = nullptr;
    // Not owned: the engine's stored settings.
    engine::UserDefault* settings_ = nullptr;
    // The fifteen flags in table order (owned by the list view).
    std::vector<engine::ui::RadioButton*> flags_;
    // Holds the flags so that one is ticked at a time; owned by the tree.
    engine::ui::RadioButtonGroup* group_ = nullptr;
    // The close button's listener; held by the dispatcher.
    engine::EventListenerTouchOneByOne* closeListener_ = nullptr;
};
