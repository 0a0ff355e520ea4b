#pragma once

#include "engine/ui/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class PictureSlot;
}

namespace engine::ui {

class RadioButtonGroup;

// A selectable button: a background picture with a cross picture drawn over it while selected
// (optional pressed background and disabled pictures). Its content size is the background's.
// Selection by code raises no event; a tap released inside an unselected button selects it and
// raises SELECTED (after the widget's ENDED touch event); a tap on a selected button changes
// nothing. In a group, selecting one silently deselects the others. Pictures are drawn centred
// at their own size. Anchor (0.5, 0.5); touch on.
class RadioButton : public Widget {
public:
    // UNSELECTED is part of the listener's vocabulary; taps never deselect, so it is not raised.
    enum class EventType { SELECTED, UNSELECTED };
    using ccRadioButtonCallback = std::function<void(RadioButton* button, EventType type)>;

    static RadioButton* create();
    // Empty names mean no picture.
    static RadioButton* create(const std::string& background, const std::string& cross,
                               TextureResType type = TextureResType::LOCAL);
    static RadioButton* create(const std::string& background, const std::string& backgroundSelected,
                               const std::string& cross, const std::string& backgroundDisabled,
                               const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled, TextureResType type);

    // Also sets the content size to the picture's size (zero when missing).
    void loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    // Raises no event; inside a group, selecting deselects the group's other buttons.
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }

    // Replaces the selection listener; an empty function removes it.
    void addEventListener(const ccRadioButtonCallback& callback) { selectCallback_ = callback; }

    // The group holding this button, or nullptr.
    RadioButtonGroup* getGroup() const { return group_; }

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "RadioButton"; }

    RadioButton();
    ~RadioButton() override;

protected:
    void releaseUpEvent() override;

private:
    friend class RadioButtonGroup;

    // Never null.
    std::unique_ptr<PictureSlot> background_;
    std::unique_ptr<PictureSlot> backgroundSelected_;
    std::unique_ptr<PictureSlot> cross_;
    std::unique_ptr<PictureSlot> backgroundDisabled_;
    std::unique_ptr<PictureSlot> crossDisabled_;
    bool selected_ = false;
    ccRadioButtonCallback selectCallback_;
    // Not owned: the group holds this button and clears the pointer when it lets go.
    RadioButtonGroup* group_ = nullptr;
};

} // namespace engine::ui
