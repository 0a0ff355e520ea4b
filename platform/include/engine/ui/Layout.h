#pragma once

#include "engine/Color.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {
class PictureSlot;
}

namespace engine::ui {

// A container widget with a size, an optional solid background colour and background picture,
// and optional clipping of its subtree (drawing and hit tests) to its content rect. It never
// moves its children: the layout type is recorded only. Anchor (0, 0); touch off.
class Layout : public Widget {
public:
    enum class Type { ABSOLUTE, VERTICAL, HORIZONTAL };
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();

    void setLayoutType(Type type) { layoutType_ = type; }
    Type getLayoutType() const { return layoutType_; }

    void setBackGroundColorType(BackGroundColorType type) { backGroundColorType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backGroundColorType_; }
    void setBackGroundColor(const Color3B& color) { backGroundColor_ = color; }
    const Color3B& getBackGroundColor() const { return backGroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backGroundColorOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backGroundColorOpacity_; }

    // The picture drawn centred at its own size behind the children; an empty name removes it.
    void setBackGroundImage(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void removeBackGroundImage();
    // Zero when there is no background picture.
    Size getBackGroundImageTextureSize() const;

    virtual void setClippingEnabled(bool enabled) { clippingEnabled_ = enabled; }
    bool isClippingEnabled() const { return clippingEnabled_; }

    void draw(Renderer& renderer, const DrawItem& item) override;
    bool getClipRectInTarget(const AffineTransform& nodeToTarget, Rect& clipOut) const override;
    std::string getDescription() const override { return "Layout"; }

    Layout();
    ~Layout() override;

private:
    Type layoutType_ = Type::ABSOLUTE;
    BackGroundColorType backGroundColorType_ = BackGroundColorType::NONE;
    Color3B backGroundColor_ = Color3B::WHITE;
    uint8_t backGroundColorOpacity_ = 255;
    // Never null.
    std::unique_ptr<PictureSlot> backGroundImage_;
    bool clippingEnabled_ = false;
};

} // namespace engine::ui
