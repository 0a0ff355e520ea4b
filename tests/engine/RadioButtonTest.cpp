/*
 * Drives radio buttons by code and by simulated touches, and checks selection, events and drawing.
 * The fixture places each button in two structures: the scene, which delivers touches and draws,
 * and a group, which keeps at most one member selected. Listeners on the buttons append to one
 * shared list, so a test can compare the exact order of touch and selection events. Selection by
 * code is expected to leave that list empty, while a tap fills it.
 */
#include "UiFixture.h"

#include "engine/RefPtr.h"
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"

#include <string>
#include <vector>

using engine::RefPtr;
using engine::Size;
using engine::Vec2;
using engine::ui::RadioButton;
using engine::ui::RadioButtonGroup;
using Strings = std::vector<std::string>;

namespace {

// Three 60 x 40 radio buttons side by side at y 300 (x 100, 200, 300), in one group that is not
// part of the tree. Every touch and selection event is recorded as "<tag> <event>".
class RadioButtonTest : public uitest::UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        // The pictures must exist before the buttons are created from their names.
        writePicture("flag.png", 60, 40);
        writePicture("tick.png", 20, 20);
        group = RadioButtonGroup::create();
        for (int i = 0; i < 3; ++i) {
            RadioButton* button = RadioButton::create("flag.png", "tick.png");
            // The selection listener below identifies its sender by this tag, while the touch
            // listener captures the index itself; both must give the same number for the event
            // strings to match.
            button->setTag(i);
            button->setPosition(Vec2(100.0f + 100.0f * float(i), 300));
            button->addEventListener([this](RadioButton* sender, RadioButton::EventType type) {
                events.push_back(std::to_string(sender->getTag()) +
                                 (type == RadioButton::EventType::SELECTED ? " SELECTED" : " UNSELECTED"));
            });
            button->addTouchEventListener([this, i](engine::Ref*, uitest::TouchType type) {
                events.push_back(std::to_string(i) + " " + uitest::touchName(type));
            });
            scene->addChild(button);
            group->addRadioButton(button);
            buttons.push_back(button);
        }
    }

    // Reads the flags from the buttons themselves, in order of creation, so it holds even for a
    // button that has left the group.
    std::vector<bool> selection() const
    {
        std::vector<bool> out;
        for (RadioButton* button : buttons) out.push_back(button->isSelected());
        return out;
    }

    // No node holds the group, so the fixture must keep a reference. The buttons are plain
    // pointers because the scene they were added to keeps them.
    RefPtr<RadioButtonGroup> group;
    std::vector<RadioButton*> buttons;
    Strings events;
};

TEST_F(RadioButtonTest, StartsUnselectedWithTheBackgroundSize)
{
    EXPECT_EQ(buttons[0]->getContentSize(), Size(60, 40));
    EXPECT_EQ(buttons[0]->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(buttons[0]->isTouchEnabled());
    EXPECT_EQ(group->getNumberOfRadioButtons(), 3);
    // An index of -1 means that no member is selected.
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
}

TEST_F(RadioButtonTest, SelectionByCodeRaisesNoEventAndDeselectsTheOthers)
{
    // The function takes an index or a button. The long literal selects the index form, and the
    // pointer form follows below.
    group->setSelectedButton(1L);
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
    buttons[2]->setSelected(true);
    EXPECT_EQ(selection(), (std::vector<bool>{false, false, true}));
    group->setSelectedButton(buttons[0]);
    EXPECT_EQ(group->getSelectedButtonIndex(), 0);
    EXPECT_TRUE(events.empty());
}

TEST_F(RadioButtonTest, ATapOnAnUnselectedButtonSelectsItAfterTheTouchEvent)
{
    buttons[0]->setSelected(true);
    h.tap(Vec2(200, 300));
    // The touch ends first and the selection is reported after it. Button 0 loses its selection
    // here without an UNSELECTED event.
    EXPECT_EQ(events, (Strings{"1 BEGAN", "1 ENDED", "1 SELECTED"}));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
}

TEST_F(RadioButtonTest, ATapOnTheSelectedButtonChangesNothing)
{
    buttons[1]->setSelected(true);
    // A second tap neither switches the button off nor repeats SELECTED; a radio button is left by
    // choosing another one.
    h.tap(Vec2(200, 300));
    EXPECT_EQ(events, (Strings{"1 BEGAN", "1 ENDED"}));
    EXPECT_EQ(selection(), (std::vector<bool>{false, true, false}));
}

TEST_F(RadioButtonTest, ALiftOutsideSelectsNothing)
{
    h.touchDown(Vec2(200, 300));
    // The button spans y 280 to 320, so 500 is far outside. The lift is then reported as CANCELED,
    // not ENDED, and selects nothing.
    h.touchMove(Vec2(200, 500));
    h.touchUp(Vec2(200, 500));
    EXPECT_EQ(events, (Strings{"1 BEGAN", "1 MOVED", "1 CANCELED"}));
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
}

TEST_F(RadioButtonTest, GroupMembershipAndBadRequests)
{
    // An index past the end is logged and otherwise ignored.
    group->setSelectedButton(7L);
    EXPECT_TRUE(h.logged("RadioButtonGroup: no button 7 to select"));
    RadioButton* stranger = RadioButton::create("flag.png", "tick.png");
    // A button that is not a member is ignored as well and stays unselected.
    group->setSelectedButton(stranger);
    EXPECT_FALSE(stranger->isSelected());
    buttons[1]->setSelected(true);
    // Removing the selected member leaves the group with no selection and moves later members
    // down, so button 2 is found at index 1 afterwards.
    group->removeRadioButton(buttons[1]);
    EXPECT_EQ(group->getNumberOfRadioButtons(), 2);
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
    EXPECT_EQ(buttons[1]->getGroup(), nullptr);
    EXPECT_EQ(group->getRadioButtonByIndex(1), buttons[2]);

    RefPtr<RadioButtonGroup> other(RadioButtonGroup::create());
    // A button belongs to one group at a time: joining another takes it out of the first, whose
    // count falls from 2 to 1.
    other->addRadioButton(buttons[0]);
    EXPECT_EQ(group->getNumberOfRadioButtons(), 1);
    EXPECT_EQ(buttons[0]->getGroup(), other.get());
}

TEST_F(RadioButtonTest, AButtonOutlivesItsGroup)
{
    buttons[0]->setSelected(true);
    // Gives up the fixture's reference. The buttons must then report no group, and since nothing
    // links them any more, selecting button 1 leaves button 0 selected.
    group.reset();
    h.step();
    EXPECT_EQ(buttons[0]->getGroup(), nullptr);
    buttons[1]->setSelected(true);
    EXPECT_TRUE(buttons[0]->isSelected());
}

TEST_F(RadioButtonTest, TheCrossShowsOnlyWhileSelected)
{
    auto unselected = uitest::RecordingRenderer::render(buttons[0]);
    ASSERT_EQ(unselected.size(), 1u);
    EXPECT_EQ(unselected[0].textureKey, "flag.png");
    buttons[0]->setSelected(true);
    // The background is drawn first and the 20 x 20 cross on top, centred on the button at (100,
    // 300), so its box begins at (90, 290).
    auto selected = uitest::RecordingRenderer::render(buttons[0]);
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[1].textureKey, "tick.png");
    EXPECT_EQ(selected[1].box, engine::Rect(90, 290, 20, 20));
}

TEST_F(RadioButtonTest, AnInvisibleHitAreaStillTakesTouches)
{
    // With no cross picture, zero opacity and no group, the button is still hit by touches and a
    // tap still selects it. Its position is well clear of the three fixture buttons.
    RadioButton* area = RadioButton::create("flag.png", "");
    area->setOpacity(0);
    area->setPosition(Vec2(600, 600));
    scene->addChild(area);
    Strings seen;
    record(area, seen);
    h.tap(Vec2(600, 600));
    EXPECT_EQ(seen, (Strings{"BEGAN", "ENDED"}));
    EXPECT_TRUE(area->isSelected());
}

} // namespace
