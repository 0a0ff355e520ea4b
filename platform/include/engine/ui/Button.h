#pragma once

#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {
class PictureSlot;
}

namespace engine::ui {

// A push button drawn from a normal picture and optional pressed and disabled pictures. Its
// content size is the normal picture's size (zero, and so never hit, when that is missing). It
// shows the pressed picture while a claimed touch is inside, the disabled picture while disabled
// (the normal one when either is missing); with the press zoom on, the picture shown while
// pressed is scaled by 1 + zoom scale about the centre (the node keeps its scale). Pictures are
// drawn centred at their own size. Anchor (0.5, 0.5); touch on.
class Button : public Widget {
public:
    static constexpr float kDefaultZoomScale = 0.1f;

    static Button* create();
    // Empty names mean no picture of that state.
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    // Also sets the content size to the picture's size (zero when missing).
    void loadTextureNormal(const std::string& normal, TextureResType type = TextureResType::LOCAL);
    void loadTexturePressed(const std::string& pressed, TextureResType type = TextureResType::LOCAL);
    void loadTextureDisabled(const std::string& disabled, TextureResType type = TextureResType::LOCAL);
    Size getNormalTextureSize() const;

    void setPressedActionEnabled(bool enabled) { pressedActionEnabled_ = enabled; }
    bool isPressedActionEnabled() const { return pressedActionEnabled_; }
    // Extra scale of the pressed picture (0.1 = 10 % larger).
    void setZoomScale(float scale) { zoomScale_ = scale; }
    float getZoomScale() const { return zoomScale_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    // The cache key of the texture of the picture shown now (tests and tree dumps).
    std::string getShownTextureKey() const;

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "Button"; }

    Button();
    ~Button() override;

private:
    // The picture for the current state.
    const PictureSlot& shownPicture() const;

    // Never null.
    std::unique_ptr<PictureSlot> normal_;
    std::unique_ptr<PictureSlot> pressed_;
    std::unique_ptr<PictureSlot> disabled_;
    bool pressedActionEnabled_ = false;
    float zoomScale_ = kDefaultZoomScale;
    bool flippedX_ = false;
};

} // namespace engine::ui
