/*
 * Checks the parent gate, a multiplication question with four answer buttons, by reading the
 * numbers from the digit pictures on screen and comparing them with what the gate reports. SetUp()
 * places a fresh gate in a running scene and starts recording its two events. The tests then ask
 * for new questions directly or tap buttons at their world positions. A tap's effect is read from
 * the recorded events, the click sounds and whether the gate is still attached to its parent.
 */
#include "GameFixture.h"

#include "ads/ParentGate.h"
#include "app/AudioManager.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/testing/AudioLog.h"
#include "engine/ui/Button.h"

#include <set>

namespace {

using engine::testing::AudioLog;
using engine::ui::Button;

// A gate from the generated asset pack, shown full size in the running scene.
class ParentGateTest : public GameFixture {
protected:
    // The scene must be running before the gate is added to it, and recording starts before any
    // test taps, so that no event is missed.
    void SetUp() override
    {
        bootServices();
        runLayer(nullptr);
        gate = ParentGate::create();
        ASSERT_NE(gate, nullptr);
        h.runningScene()->addChild(gate);
        recordEvents({ParentGate::OK_TRIGGER.c_str(), ParentGate::CANCEL_TRIGGER.c_str()});
        engine::Size visible = engine::Director::getInstance()->getVisibleSize();
        centre = engine::Vec2(visible.width / 2, visible.height / 2);
    }

    // The numbers the four buttons answer, read back from their digit pictures.
    std::vector<int> shownNumbers() const
    {
        std::vector<int> numbers;
        numbers.reserve(ParentGate::kAnswers);
        for (int k = 0; k < ParentGate::kAnswers; ++k) numbers.push_back(shownNumber(gate->getAnswerButton(k)));
        return numbers;
    }

    // Expects the children to be digit sprites only, highest digit first. The character five from
    // the end of the picture's name is the digit before ".png": 4.png then 5.png gives 0 * 10 + 4
    // = 4, then 4 * 10 + 5 = 45.
    static int shownNumber(Button* button)
    {
        int number = 0;
        for (engine::Node* child : button->getChildren()) {
            std::string key = static_cast<engine::Sprite*>(child)->getTextureKey();
            number = number * 10 + (key[key.size() - 5] - '0');
        }
        return number;
    }

    // Goes by the number shown, not by the gate's own record of its buttons. Null if no button
    // shows the answer.
    Button* rightButton() const
    {
        for (int k = 0; k < ParentGate::kAnswers; ++k)
            if (shownNumber(gate->getAnswerButton(k)) == gate->getAnswer()) return gate->getAnswerButton(k);
        return nullptr;
    }

    Button* wrongButton() const
    {
        for (int k = 0; k < ParentGate::kAnswers; ++k)
            if (shownNumber(gate->getAnswerButton(k)) != gate->getAnswer()) return gate->getAnswerButton(k);
        return nullptr;
    }

    // New questions until the answer is `answer` (bounded).
    bool questionWithAnswer(int answer)
    {
        // Asks for nothing new if the answer already fits. The limit turns an answer that never
        // comes up into a failed test instead of an endless loop.
        for (int i = 0; i < 500 && gate->getAnswer() != answer; ++i) gate->createQuestionMoreGame();
        return gate->getAnswer() == answer;
    }

    // Other sounds are left out, so the count holds even if something else plays.
    size_t clicks() const
    {
        size_t count = 0;
        for (const auto& play : AudioLog::plays())
            if (play.path == "Music/click.mp3") ++count;
        return count;
    }

    ParentGate* gate = nullptr;
    engine::Vec2 centre;
};

// The answer is 5 times c, so it runs from 5 to 45 in steps of 5. Counting the answer among the
// shown numbers proves that exactly one button is right.
TEST_F(ParentGateTest, EveryQuestionHasFourDistinctMultiplesOfFiveAndOneRightAnswer)
{
    std::set<int> answersSeen;
    for (int question = 0; question < 200; ++question) {
        gate->createQuestionMoreGame();
        std::vector<int> numbers = shownNumbers();
        std::set<int> distinct(numbers.begin(), numbers.end());
        EXPECT_EQ(distinct.size(), 4u);
        EXPECT_EQ(std::count(numbers.begin(), numbers.end(), gate->getAnswer()), 1);
        for (int k = 0; k < ParentGate::kAnswers; ++k) EXPECT_EQ(gate->getAnswerNumber(k), numbers[k]);
        for (int n : numbers) {
            EXPECT_EQ(n % 5, 0);
            EXPECT_GE(n, 5);
            EXPECT_LE(n, 45);
        }
        answersSeen.insert(gate->getAnswer());
    }
    EXPECT_EQ(answersSeen.size(), 9u) << "c takes every value from 1 to 9";
}

// 5 is the only multiple in the range with a single digit. As the four numbers are distinct, the
// other three are 10 or more and need two pictures.
TEST_F(ParentGateTest, FiveShowsOneCentredDigitAndTheOthersTwo)
{
    ASSERT_TRUE(questionWithAnswer(5));
    Button* right = rightButton();
    ASSERT_EQ(right->getChildrenCount(), 1u);
    const engine::Size& size = right->getContentSize();
    EXPECT_EQ(right->getChildren()[0]->getPosition(), engine::Vec2(size.width / 2, size.height / 2));
    for (int k = 0; k < ParentGate::kAnswers; ++k) {
        if (gate->getAnswerButton(k) == right) continue;
        EXPECT_EQ(gate->getAnswerButton(k)->getChildrenCount(), 2u);
    }
}

TEST_F(ParentGateTest, TwoDigitsSitSideBySideInTheMiddle)
{
    ASSERT_TRUE(questionWithAnswer(45));
    Button* right = rightButton();
    EXPECT_EQ(shownNumber(right), 45);
    ASSERT_EQ(right->getChildrenCount(), 2u);
    engine::Node* tens = right->getChildren()[0];
    engine::Node* units = right->getChildren()[1];
    float w = right->getContentSize().width;
    float t = tens->getContentSize().width;
    float u = units->getContentSize().width;
    // The free width is halved, so the pair is centred as a whole even when the digits differ in
    // width. With w = 100 and both digits 20 wide, the margin is 30 and the centres lie at 40 and
    // 60.
    float margin = (w - (t + u)) / 2;
    EXPECT_FLOAT_EQ(tens->getPositionX(), margin + t / 2);
    EXPECT_FLOAT_EQ(units->getPositionX(), margin + t + u / 2);
    EXPECT_FLOAT_EQ(tens->getPositionY(), right->getContentSize().height / 2);

    std::vector<int> others;
    for (int n : shownNumbers())
        if (n != 45) others.push_back(n);
    // Three left over means 45 stood on just one button; being the largest possible answer, it
    // leaves at most 40 for the rest.
    ASSERT_EQ(others.size(), 3u);
    for (int n : others) EXPECT_LE(n, 40);
}

TEST_F(ParentGateTest, TheQuestionAndButtonsSitWhereTheBoardExpectsThem)
{
    // The gaps are uneven (163, 166 and 176.5), so the positions are listed instead of computed
    // from a step.
    const float offsets[] = {-246, -83, 83, 259.5f};
    for (int k = 0; k < ParentGate::kAnswers; ++k)
        EXPECT_EQ(gate->getAnswerButton(k)->getPosition(), centre + engine::Vec2(offsets[k], -160)) << k;
    engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    EXPECT_EQ(gate->getContentSize(), visible);
}

// Pictures of the board (not of the buttons) as "picture @ offset from the centre", sorted.
std::vector<std::string> boardPictures(ParentGate* gate, engine::Vec2 centre)
{
    std::vector<std::string> placed;
    // The board's pictures sit at a fixed depth: gate, scroll view, container, backdrop, picture.
    // Another layer in between would make this walk miss them.
    engine::Node* scrollView = gate->getChildren().at(0);
    for (engine::Node* container : scrollView->getChildren()) {
        for (engine::Node* backdropChild : container->getChildren()) {
            for (engine::Node* child : backdropChild->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(child);
                if (!sprite) continue;
                std::string key = sprite->getTextureKey();
                // Cuts off whatever folder precedes parentGate/. The key must contain that folder,
                // as substr throws when find reports no match.
                std::string picture = key.substr(key.find("parentGate/"));
                engine::Vec2 offset = child->getPosition() - centre;
                // The cast drops the fraction, so offsets are compared in whole units.
                placed.push_back(picture + " @ " + std::to_string(static_cast<int>(offset.x)) + "," +
                                 std::to_string(static_cast<int>(offset.y)));
            }
        }
    }
    std::sort(placed.begin(), placed.end());
    return placed;
}

TEST_F(ParentGateTest, TheBoardShowsFiveTimesTheQuestionDigitEqualsInARow)
{
    for (int question = 0; question < 3; ++question) {
        gate->createQuestionMoreGame();
        // The last entry is the digit c: an answer of 35 gives 7.png. For 25 the picture 5.png
        // appears twice, at -181 and at -30, so the lists have to keep duplicates.
        std::vector<std::string> expected = {
            "parentGate/bang_chinh.png @ 0,0", "parentGate/label_popup_morgame.png @ 0,176",
            "parentGate/5.png @ -181,30",      "parentGate/multiplicat.png @ -106,30",
            "parentGate/equal.png @ 120,30",   "parentGate/" + std::to_string(gate->getAnswer() / 5) + ".png @ -30,30",
        };
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(boardPictures(gate, centre), expected) << "the old question digit is gone";
    }
}

TEST_F(ParentGateTest, AWrongTapClicksAndShowsANewQuestion)
{
    h.run(0.1f);
    // The reference keeps the button alive after the gate drops it, so its parent can still be
    // read after the tap.
    engine::RefPtr<Button> wrong(wrongButton());
    h.tap(harness::Harness::worldCentre(wrong.get()));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_TRUE(recordedEvents().empty());
    EXPECT_EQ(wrong->getParent(), nullptr) << "the old buttons are gone";
    EXPECT_NE(gate->getAnswerButton(0), nullptr);
    EXPECT_NE(gate->getParent(), nullptr) << "the gate stays open";
}

// The gate only reports the result; taking it off the screen is left to whoever listens for the
// event.
TEST_F(ParentGateTest, ARightTapClicksAndRaisesOkOnce)
{
    h.run(0.1f);
    h.tap(harness::Harness::worldCentre(rightButton()));
    EXPECT_EQ(clicks(), 1u);
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{"okTrigger"});
    EXPECT_NE(gate->getParent(), nullptr) << "the gate never removes itself";
}

TEST_F(ParentGateTest, TheCloseButtonRaisesCancelOnly)
{
    h.run(0.1f);
    h.tap(centre + engine::Vec2(291, 285));
    EXPECT_EQ(recordedEvents(), std::vector<std::string>{"cancelTrigger"});
    EXPECT_EQ(clicks(), 1u);
    EXPECT_NE(gate->getParent(), nullptr);
}

TEST_F(ParentGateTest, ATapBesideTheButtonsDoesNothing)
{
    h.run(0.1f);
    h.tap(engine::Vec2(10, 10));
    EXPECT_TRUE(recordedEvents().empty());
    EXPECT_EQ(clicks(), 0u);
}

// At volume 0 the click is still played, silently, so one play is expected and not none. The close
// method is called directly, as no tap is needed for this.
TEST_F(ParentGateTest, TheClickPlaysAtTheEffectVolume)
{
    AudioManager::volume = 0.0f;
    gate->closeParentGate();
    ASSERT_EQ(AudioLog::plays().size(), 1u);
    EXPECT_FLOAT_EQ(AudioLog::plays()[0].volume, 0.0f);
}

} // namespace
