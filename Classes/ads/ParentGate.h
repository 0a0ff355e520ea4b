#pragma once

#include "engine/ui/Layout.h"

#include <array>
#include <string>

namespace engine {
class LayerColor;
class Sprite;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine

// A full-screen popup asking "5 x c =" (c in 1..9) with four answer buttons showing distinct
// multiples of 5, exactly one of them right. A right answer raises "okTrigger", a wrong one
// draws a new question, the close button raises "cancelTrigger"; the gate never removes
// itself. Invariant: the four answer values are distinct, in 1..9, and one of them is c.
class ParentGate : public engine::ui::Layout {
public:
    static const std::string OK_TRIGGER;
    static const std::string CANCEL_TRIGGER;
    // Number of answer buttons.
    static constexpr int kAnswers = 4;

    static ParentGate* create();
    // Builds the board, its pictures and buttons and the first question; false only when the
    // layout cannot be initialised.
    bool initWithOption();

    // Draws c, shows it and replaces the four answer buttons.
    void createQuestionMoreGame();
    // Shows `n` on `button` with one or two digit pictures, centred.
    void insertNumberToButton(engine::ui::Button* button, int n);
    // Answer handler: the click, then "okTrigger" for the right number, else a new question.
    void guessNumber(int n);
    // Close handler: the click, then "cancelTrigger".
    void closeParentGate();

    // 5 x c of the question shown.
    int getAnswer() const { return answer_; }
    // The number answer button k (0..3) answers, 5 x value k; 0 outside that range.
    int getAnswerNumber(int k) const;
    // Answer button k (0..3) of the question shown; nullptr outside that range.
    engine::ui::Button* getAnswerButton(int k) const;

    std::string getDescription() const override { return "ParentGate"; }

private:
    // Adds a sprite of `picture` to the backdrop at (cx + dx, cy + dy).
    engine::Sprite* addPicture(const std::string& picture, float dx, float dy);
    // A new answer button showing and answering 5 x `value` at (cx + dx, cy - 160).
    engine::ui::Button* createAnswerButton(int value, float dx);
    // c and three more distinct values in 1..9, shuffled.
    std::array<int, kAnswers> drawValues(int c) const;
    void playClick() const;

    // Visible size in points, copied at creation; (cx, cy) is its centre.
    float w_ = 0;
    float h_ = 0;
    float cx_ = 0;
    float cy_ = 0;
    // Answer values 1..9 in button order.
    std::array<int, kAnswers> values_{};
    // Holds every visible part of the gate at z 1; a child of the scroll view.
    engine::LayerColor* backdrop_ = nullptr;
    // The picture of c; replaced by every question. Owned by the backdrop.
    engine::Sprite* questionDigit_ = nullptr;
    // 5 x c.
    int answer_ = 0;
    // The answer buttons of the question shown; owned by the backdrop.
    std::array<engine::ui::Button*, kAnswers> buttons_{};
    // Fills the screen and swallows touches, so the gate is modal.
    engine::ui::ScrollView* scrollView_ = nullptr;
};
