/*
 * Animates a label letter by letter. Each effect hands start an optional preparation, which sets a
 * letter's starting look, and a factory for its motion; start then runs a staggered sequence on
 * the letter sprites under one shared tag. That tag is how the sequences are found again, to stop
 * them or to tell whether one still runs. Stopping puts the letters back to rest, and happens
 * before a new effect and on layout.
 */
#include "engine/AnimatedLabel.h"

#include "engine/Action.h"
#include "engine/Actions.h"
#include "engine/Create.h"
#include "engine/Sprite.h"

#include <vector>

namespace engine {

AnimatedLabel* AnimatedLabel::createWithBMFont(const std::string& fontPath, const std::string& text,
                                               TextHAlignment alignment, int maxLineWidth, const Vec2& imageOffset)
{
    return createWith<AnimatedLabel>([&](AnimatedLabel* label) {
        return label->initWithBMFont(fontPath, text, alignment, maxLineWidth, imageOffset);
    });
}

void AnimatedLabel::flyInFromBottom(float duration)
{
    flyIn("flyInFromBottom", duration, Vec2(0, -kFlyDistance * getContentSize().height));
}

void AnimatedLabel::flyInFromLeft(float duration)
{
    flyIn("flyInFromLeft", duration, Vec2(-kFlyDistance * getContentSize().width, 0));
}

void AnimatedLabel::flyInFromTop(float duration)
{
    flyIn("flyInFromTop", duration, Vec2(0, kFlyDistance * getContentSize().height));
}

// The letters are first shifted by offset and then moved by its opposite, so they end where they
// stood.
void AnimatedLabel::flyIn(const char* name, float duration, const Vec2& offset)
{
    start(
        LetterAnimation{name, duration, 0},
        [offset](Sprite* letter) { letter->setPosition(letter->getPosition() + offset); },
        [offset](float part) { return Actions::moveBy(part, -offset); });
}

void AnimatedLabel::typewriter(float duration)
{
    // A hidden letter shows as soon as its stagger delay is over; the delay after it keeps the
    // sequence as long as in the other effects.
    start(
        LetterAnimation{"typewriter", duration, 0}, [](Sprite* letter) { letter->setVisible(false); },
        [](float part) { return Actions::sequence(Actions::show(), Actions::delay(part)); });
}

void AnimatedLabel::jump(float duration, float height)
{
    start(LetterAnimation{"jump", duration, height}, nullptr,
          [height](float part) { return Actions::jumpBy(part, Vec2::ZERO, height, 1); });
}

void AnimatedLabel::swell(float duration)
{
    start(LetterAnimation{"swell", duration, 0}, nullptr, [](float part) {
        return Actions::sequence(Actions::scaleTo(part / 2, kSwellScale), Actions::scaleTo(part / 2, 1.0f));
    });
}

void AnimatedLabel::start(const LetterAnimation& animation, const Preparation& prepare, const MotionFactory& motion)
{
    // flyIn adds its offset to the current position, so without this reset a repeated call would
    // start further out.
    stopAnimation();
    last_ = animation;
    std::vector<int> letters;
    for (int i = 0; i < getStringLength(); ++i)
        if (getLetter(i)) letters.push_back(i);
    if (letters.empty()) return;

    // Half of the duration spreads the starts and half is the motion. With duration 2 and 4
    // letters, part is 1 and stagger 0.25: the last letter waits 0.75 and ends at 1.75.
    float part = animation.duration / 2;
    float stagger = part / float(letters.size());
    for (size_t k = 0; k < letters.size(); ++k) {
        Sprite* letter = getLetter(letters[k]);
        if (prepare) prepare(letter);
        // The last step puts the letter exactly at rest, whatever rounding the motion left.
        Action* action = Actions::sequence(Actions::delay(stagger * float(k)), motion(part),
                                           Actions::place(getLetterRestPosition(letters[k])));
        if (!action) continue;
        action->setTag(kLetterActionTag);
        letter->runAction(action);
    }
}

void AnimatedLabel::stopAnimation()
{
    for (int i = 0; i < getStringLength(); ++i) {
        Sprite* letter = getLetter(i);
        if (!letter) continue;
        letter->stopAllActionsByTag(kLetterActionTag);
        letter->setPosition(getLetterRestPosition(i));
        // swell and typewriter, when cut short, leave scale or visibility changed, so both are
        // reset along with the position.
        letter->setScale(1.0f);
        letter->setVisible(true);
    }
}

bool AnimatedLabel::isAnimating() const
{
    for (int i = 0; i < getStringLength(); ++i) {
        Sprite* letter = getLetter(i);
        if (letter && letter->getActionByTag(kLetterActionTag)) return true;
    }
    return false;
}

// Ends a running effect, since its final place step holds a rest position read before this layout.
void AnimatedLabel::onLayout() { stopAnimation(); }

} // namespace engine
