/*
 * Keeps at most one of its buttons selected. A button reports its selection through
 * onButtonSelected(), which clears the others; the setSelectedButton() overloads only call the
 * button's setSelected() and so take the same path. Each member points back to its group through
 * group_, which is set on adding and cleared on every way out.
 */
#include "engine/ui/RadioButtonGroup.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/ui/RadioButton.h"

#include <algorithm>

namespace engine::ui {

RadioButtonGroup::RadioButtonGroup() = default;

RadioButtonGroup::~RadioButtonGroup()
{
    for (const RefPtr<RadioButton>& button : buttons_) button->group_ = nullptr;
}

RadioButtonGroup* RadioButtonGroup::create() { return createWithInit<RadioButtonGroup>(); }

void RadioButtonGroup::addRadioButton(RadioButton* button)
{
    if (!button || button->group_ == this) return;
    // A button belongs to one group at a time, so it leaves the old one first.
    if (button->group_) button->group_->removeRadioButton(button);
    buttons_.emplace_back(button);
    button->group_ = this;
    // A button that arrives selected wins over the member selected so far.
    if (button->isSelected()) onButtonSelected(button);
}

void RadioButtonGroup::removeRadioButton(RadioButton* button)
{
    auto it = std::find_if(buttons_.begin(), buttons_.end(),
                           [button](const RefPtr<RadioButton>& held) { return held.get() == button; });
    if (it == buttons_.end()) return;
    // Cleared before the erase, which may drop the last reference to the button.
    button->group_ = nullptr;
    buttons_.erase(it);
}

void RadioButtonGroup::removeAllRadioButtons()
{
    for (const RefPtr<RadioButton>& button : buttons_) button->group_ = nullptr;
    buttons_.clear();
}

RadioButton* RadioButtonGroup::getRadioButtonByIndex(long index) const
{
    if (index < 0 || index >= getNumberOfRadioButtons()) return nullptr;
    return buttons_[static_cast<size_t>(index)].get();
}

void RadioButtonGroup::setSelectedButton(long index)
{
    RadioButton* button = getRadioButtonByIndex(index);
    if (!button) {
        log("RadioButtonGroup: no button %ld to select", index);
        return;
    }
    button->setSelected(true);
}

void RadioButtonGroup::setSelectedButton(RadioButton* button)
{
    if (!button || button->group_ != this) {
        log("RadioButtonGroup: the button to select is not in the group");
        return;
    }
    button->setSelected(true);
}

long RadioButtonGroup::getSelectedButtonIndex() const
{
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i]->isSelected()) return static_cast<long>(i);
    return -1;
}

void RadioButtonGroup::onButtonSelected(RadioButton* selected)
{
    // The flag is written directly, so deselected buttons raise no callback.
    for (const RefPtr<RadioButton>& button : buttons_)
        if (button.get() != selected) button->selected_ = false;
}

} // namespace engine::ui
