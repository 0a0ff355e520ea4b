/*
 * Builds a multiplication popup and turns touches into one of two custom events. initWithOption
 * lays out the fixed pictures around the screen centre, then createQuestionMoreGame draws the
 * factor and sets answer_, values_ and buttons_ together, so the three describe the same question.
 * A released answer button calls guessNumber, which raises the OK event or asks for another
 * question; the close button raises the cancel event. Closing the popup is left to whoever
 * listens.
 */
#include "ads/ParentGate.h"

#include "app/AudioManager.h"

#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/LayerColor.h"
#include "engine/Random.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>

using engine::ui::Button;
using engine::ui::Widget;

const std::string ParentGate::OK_TRIGGER = "okTrigger";
const std::string ParentGate::CANCEL_TRIGGER = "cancelTrigger";

namespace {

constexpr const char* kClickSound = "Music/click.mp3";
constexpr const char* kAnswerPicture = "parentGate/button_selected_number.png";
constexpr const char* kClosePicture = "parentGate/close_popup_moregame.png";
// Horizontal offsets of the answer buttons from the centre, in button order, and their height.
constexpr float kAnswerOffsets[ParentGate::kAnswers] = {-246, -83, 83, 259.5f};
constexpr float kAnswerRow = -160;
// The question row (five, times sign, c, equals sign).
constexpr float kQuestionRow = 30;
constexpr int kFactor = 5;

// One picture per digit, so `digit` must be 0..9; insertNumberToButton splits larger numbers
// before calling it.
std::string digitPicture(int digit) { return "parentGate/" + std::to_string(digit) + ".png"; }

} // namespace

ParentGate* ParentGate::create()
{
    return engine::createWith<ParentGate>([](ParentGate* gate) { return gate->initWithOption(); });
}

bool ParentGate::initWithOption()
{
    if (!engine::ui::Layout::init()) return false;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    w_ = visible.width;
    h_ = visible.height;
    // The centre must be known before the first addPicture or answer button, since both are placed
    // relative to it.
    cx_ = w_ / 2;
    cy_ = h_ / 2;

    scrollView_ = engine::ui::ScrollView::create();
    if (!scrollView_) return false;
    scrollView_->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    scrollView_->setContentSize(visible);
    // An inner area as large as the view, with bouncing off, leaves nothing to scroll.
    scrollView_->setInnerContainerSize(visible);
    scrollView_->setBounceEnabled(false);
    scrollView_->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    scrollView_->setPosition(cx_, cy_);
    scrollView_->setTouchEnabled(true);
    scrollView_->setScrollBarEnabled(false);

    // Fully transparent: it serves as the common parent of the pictures and buttons, not as a
    // visible shade.
    backdrop_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    if (!backdrop_) return false;
    scrollView_->addChild(backdrop_, 1);

    addPicture("parentGate/bang_chinh.png", 0, 0);
    Button* close = Button::create(kClosePicture, kClosePicture);
    if (close) {
        close->setPosition(cx_ + 291, cy_ + 285);
        close->addTouchEventListener([this](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) closeParentGate();
        });
        backdrop_->addChild(close, 1);
    }
    addPicture("parentGate/label_popup_morgame.png", 0, 176);
    addPicture(digitPicture(kFactor), -181, kQuestionRow);
    addPicture("parentGate/multiplicat.png", -106, kQuestionRow);
    addPicture("parentGate/equal.png", 120, kQuestionRow);

    // Needs the backdrop and the centre, both set above.
    createQuestionMoreGame();
    addChild(scrollView_);
    setContentSize(visible);
    return true;
}

// Returns nullptr when the picture cannot be made; the rest of the board is still built, without
// that picture.
engine::Sprite* ParentGate::addPicture(const std::string& picture, float dx, float dy)
{
    engine::Sprite* sprite = engine::Sprite::create(picture);
    if (!sprite) return nullptr;
    sprite->setPosition(cx_ + dx, cy_ + dy);
    backdrop_->addChild(sprite, 1);
    return sprite;
}

void ParentGate::createQuestionMoreGame()
{
    if (questionDigit_) questionDigit_->removeFromParent();
    int c = engine::Random::randomInt(1, 9);
    questionDigit_ = addPicture(digitPicture(c), -30, kQuestionRow);
    answer_ = kFactor * c;
    values_ = drawValues(c);

    for (Button*& button : buttons_) {
        if (button) button->removeFromParent();
        button = nullptr;
    }
    for (int k = 0; k < kAnswers; ++k) buttons_[k] = createAnswerButton(values_[k], kAnswerOffsets[k]);
    for (Button* button : buttons_)
        if (button) backdrop_->addChild(button, 1);
}

// The zeros behind the filled part are never compared, because the search stops at k. For c = 7
// the array starts as {7, 0, 0, 0}; draws of 2, 7, 9 and 4 reject the second 7 and give {7, 2, 9,
// 4}, so the buttons offer 35, 10, 45 and 20 in shuffled order. At most three of the nine values
// are taken at any draw, so a free one is always left.
std::array<int, ParentGate::kAnswers> ParentGate::drawValues(int c) const
{
    std::array<int, kAnswers> values{c};
    for (int k = 1; k < kAnswers; ++k) {
        int value = 0;
        do {
            value = engine::Random::randomInt(1, 9);
        } while (std::find(values.begin(), values.begin() + k, value) != values.begin() + k);
        values[k] = value;
    }
    // Without the shuffle the right answer would sit on the first button every time.
    std::shuffle(values.begin(), values.end(), engine::Random::sharedEngine());
    return values;
}

Button* ParentGate::createAnswerButton(int value, float dx)
{
    Button* button = Button::create(kAnswerPicture, kAnswerPicture);
    if (!button) return nullptr;
    button->setPosition(cx_ + dx, cy_ + kAnswerRow);
    // Captured by value, so the handler answers with the number drawn on its own button.
    int number = kFactor * value;
    button->addTouchEventListener([this, number](engine::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) guessNumber(number);
    });
    insertNumberToButton(button, number);
    return button;
}

// Handles 0..99; the answer buttons use 5..45. The two digits are centred as one block: on a
// button 100 wide with digits 20 and 30 wide, the margin is 25, the tens digit is centred at 35
// and the units digit at 60.
void ParentGate::insertNumberToButton(Button* button, int n)
{
    if (!button) return;
    const engine::Size& size = button->getContentSize();
    if (n <= 9) {
        engine::Sprite* digit = engine::Sprite::create(digitPicture(n));
        if (!digit) return;
        digit->setPosition(size.width / 2, size.height / 2);
        button->addChild(digit);
        return;
    }
    engine::Sprite* tens = engine::Sprite::create(digitPicture(n / 10));
    engine::Sprite* units = engine::Sprite::create(digitPicture(n % 10));
    // With either digit missing the button stays blank rather than showing a wrong number.
    if (!tens || !units) return;
    float t = tens->getContentSize().width;
    float u = units->getContentSize().width;
    float margin = (size.width - (t + u)) / 2;
    tens->setPosition(margin + t / 2, size.height / 2);
    units->setPosition(margin + t + u / 2, size.height / 2);
    button->addChild(tens);
    button->addChild(units);
}

void ParentGate::guessNumber(int n)
{
    playClick();
    if (n == answer_) {
        getEventDispatcher()->dispatchCustomEvent(OK_TRIGGER);
        return;
    }
    createQuestionMoreGame();
}

void ParentGate::closeParentGate()
{
    playClick();
    getEventDispatcher()->dispatchCustomEvent(CANCEL_TRIGGER);
}

void ParentGate::playClick() const { engine::AudioEngine::play2d(kClickSound, false, AudioManager::volume); }

Button* ParentGate::getAnswerButton(int k) const { return k >= 0 && k < kAnswers ? buttons_[k] : nullptr; }

int ParentGate::getAnswerNumber(int k) const { return k >= 0 && k < kAnswers ? kFactor * values_[k] : 0; }
