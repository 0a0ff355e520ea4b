/*
 * Draws a background and, while selected, a cross over it, choosing the pictures for the current
 * state at each draw. A tap can select the button but not deselect it; that takes
 * setSelected(false). Both ways of selecting pass through setSelected(), which informs the group,
 * but only a tap raises the callback.
 */
#include "engine/ui/RadioButton.h"

#include "engine/Create.h"
#include "engine/ui/RadioButtonGroup.h"
#include "ui/PictureSlot.h"

namespace engine::ui {

RadioButton::RadioButton()
    : background_(std::make_unique<PictureSlot>()), backgroundSelected_(std::make_unique<PictureSlot>()),
      cross_(std::make_unique<PictureSlot>()), backgroundDisabled_(std::make_unique<PictureSlot>()),
      crossDisabled_(std::make_unique<PictureSlot>())
{
    setTouchEnabled(true);
}

RadioButton::~RadioButton() = default;

RadioButton* RadioButton::create() { return createWithInit<RadioButton>(); }

RadioButton* RadioButton::create(const std::string& background, const std::string& cross, TextureResType type)
{
    // The short form leaves three slots empty, so draw() falls back to the plain background and
    // cross in each state.
    return create(background, "", cross, "", "", type);
}

RadioButton* RadioButton::create(const std::string& background, const std::string& backgroundSelected,
                                 const std::string& cross, const std::string& backgroundDisabled,
                                 const std::string& crossDisabled, TextureResType type)
{
    return createWith<RadioButton>([&](RadioButton* button) {
        return button->init(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    });
}

bool RadioButton::init() { return Widget::init(); }

bool RadioButton::init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                       const std::string& backgroundDisabled, const std::string& crossDisabled, TextureResType type)
{
    if (!init()) return false;
    // Load results are ignored, so missing pictures leave empty slots and the creation still
    // succeeds.
    loadTextureBackGround(background, type);
    loadTextureBackGroundSelected(backgroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backgroundDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
    return true;
}

void RadioButton::loadTextureBackGround(const std::string& name, TextureResType type)
{
    background_->load(name, type == TextureResType::PLIST);
    // Only the plain background sets the size; the cross and the other backgrounds are centred on
    // this box, whatever their own size.
    setContentSize(background_->size());
}

void RadioButton::loadTextureBackGroundSelected(const std::string& name, TextureResType type)
{
    backgroundSelected_->load(name, type == TextureResType::PLIST);
}

void RadioButton::loadTextureFrontCross(const std::string& name, TextureResType type)
{
    cross_->load(name, type == TextureResType::PLIST);
}

void RadioButton::loadTextureBackGroundDisabled(const std::string& name, TextureResType type)
{
    backgroundDisabled_->load(name, type == TextureResType::PLIST);
}

void RadioButton::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type)
{
    crossDisabled_->load(name, type == TextureResType::PLIST);
}

void RadioButton::setSelected(bool selected)
{
    // Set before the group is told, so the group finds this button already selected. Deselecting
    // isn't reported to it.
    selected_ = selected;
    if (selected && group_) group_->onButtonSelected(this);
}

void RadioButton::releaseUpEvent()
{
    Widget::releaseUpEvent();
    // Tapping a selected button changes nothing and raises no event.
    if (selected_) return;
    // The flag and the group are brought up to date before the callback, so a handler reads the
    // new selection.
    setSelected(true);
    if (!selectCallback_) return;
    // Called through a copy, because the handler may replace selectCallback_ and so destroy the
    // function that is running.
    ccRadioButtonCallback callback = selectCallback_;
    callback(this, EventType::SELECTED);
}

void RadioButton::draw(Renderer& renderer, const DrawItem& item)
{
    bool disabled = !isEnabled();
    const PictureSlot* back = background_.get();
    // The highlight counts only while the button is enabled, and a state without its own picture
    // keeps the plain background.
    if (disabled && !backgroundDisabled_->empty())
        back = backgroundDisabled_.get();
    else if (!disabled && isHighlighted() && !backgroundSelected_->empty())
        back = backgroundSelected_.get();
    Vec2 centre(contentSize_.width / 2, contentSize_.height / 2);
    back->drawCentred(renderer, item, centre, 1, false);
    if (!selected_) return;
    // Falls back separately from the background, so a disabled button may combine its own disabled
    // background with the ordinary cross.
    const PictureSlot* cross = disabled && !crossDisabled_->empty() ? crossDisabled_.get() : cross_.get();
    cross->drawCentred(renderer, item, centre, 1, false);
}

} // namespace engine::ui
