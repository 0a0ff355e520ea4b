#pragma once

#include "engine/ui/Widget.h"

#include <memory>
#include <string>

namespace engine {
class PictureSlot;
}

namespace engine::ui {

// A widget showing one picture, stretched over its content size, which loading a picture sets
// to the picture's size (zero when missing). Anchor (0.5, 0.5); touch off.
class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    virtual bool init(const std::string& name, TextureResType type);

    void loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    // The cache key of the picture's texture; empty without a picture.
    std::string getTextureKey() const;

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "ImageView"; }

    ImageView();
    ~ImageView() override;

private:
    // Never null.
    std::unique_ptr<PictureSlot> picture_;
    bool flippedX_ = false;
};

} // namespace engine::ui
