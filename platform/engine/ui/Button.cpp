/*
 * Draws one of three pictures according to the control's state and takes its size from the normal
 * one. Loading fills the slots, and each draw chooses among them anew, so a change of state needs
 * no call here to swap the picture. The reported texture key goes through the same choice and
 * therefore matches what is drawn.
 */
#include "engine/ui/Button.h"

#include "engine/Create.h"
#include "ui/PictureSlot.h"

namespace engine::ui {

Button::Button()
    : normal_(std::make_unique<PictureSlot>()), pressed_(std::make_unique<PictureSlot>()),
      disabled_(std::make_unique<PictureSlot>())
{
    setTouchEnabled(true);
}

Button::~Button() = default;

Button* Button::create() { return createWithInit<Button>(); }

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type)
{
    return createWith<Button>([&](Button* button) { return button->init(normal, pressed, disabled, type); });
}

bool Button::init() { return Widget::init(); }

bool Button::init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                  TextureResType type)
{
    if (!init()) return false;
    // Load results are ignored, so a missing picture leaves its slot empty but doesn't fail the
    // creation.
    loadTextures(normal, pressed, disabled, type);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type)
{
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& normal, TextureResType type)
{
    normal_->load(normal, type == TextureResType::PLIST);
    // The other two pictures don't affect the size; they are centred on this box even when larger
    // or smaller.
    setContentSize(normal_->size());
}

void Button::loadTexturePressed(const std::string& pressed, TextureResType type)
{
    pressed_->load(pressed, type == TextureResType::PLIST);
}

void Button::loadTextureDisabled(const std::string& disabled, TextureResType type)
{
    disabled_->load(disabled, type == TextureResType::PLIST);
}

Size Button::getNormalTextureSize() const { return normal_->size(); }

const PictureSlot& Button::shownPicture() const
{
    // Disabled wins over highlighted, and a state without its own picture falls back to the normal
    // one.
    if (!isEnabled()) return disabled_->empty() ? *normal_ : *disabled_;
    if (isHighlighted() && !pressed_->empty()) return *pressed_;
    return *normal_;
}

std::string Button::getShownTextureKey() const { return shownPicture().textureKey(); }

void Button::draw(Renderer& renderer, const DrawItem& item)
{
    // A zoomScale_ of 0.1 draws a pressed button at 1.1 times its size; the content size stays as
    // it is.
    float scale = isEnabled() && isHighlighted() && pressedActionEnabled_ ? 1 + zoomScale_ : 1;
    shownPicture().drawCentred(renderer, item, Vec2(contentSize_.width / 2, contentSize_.height / 2), scale, flippedX_);
}

} // namespace engine::ui
