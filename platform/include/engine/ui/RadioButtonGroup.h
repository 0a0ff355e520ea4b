#pragma once

#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

#include <vector>

namespace engine::ui {

class RadioButton;

// A set of radio buttons of which at most one is selected. It works whether or not it is part
// of the tree (its buttons live wherever the game puts them); it holds a reference to each of
// its buttons. Selection by code raises no event, and any selection in the group silently
// deselects the others. Invariant: a button is in at most one group, at most once.
class RadioButtonGroup : public Widget {
public:
    static RadioButtonGroup* create();

    // A button already in a group is moved here; if it is selected, the others are deselected.
    void addRadioButton(RadioButton* button);
    void removeRadioButton(RadioButton* button);
    void removeAllRadioButtons();
    long getNumberOfRadioButtons() const { return static_cast<long>(buttons_.size()); }
    // nullptr for an index outside the group.
    RadioButton* getRadioButtonByIndex(long index) const;

    // An index outside the group logs and does nothing.
    void setSelectedButton(long index);
    // A button outside the group logs and does nothing.
    void setSelectedButton(RadioButton* button);
    // -1 when none is selected.
    long getSelectedButtonIndex() const;

    std::string getDescription() const override { return "RadioButtonGroup"; }

    RadioButtonGroup();
    ~RadioButtonGroup() override;

private:
    friend class RadioButton;

    // Deselects every button but `selected`, without events.
    void onButtonSelected(RadioButton* selected);

    std::vector<RefPtr<RadioButton>> buttons_;
};

} // namespace engine::ui
