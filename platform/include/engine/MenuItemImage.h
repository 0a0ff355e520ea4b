#pragma once

#include "engine/MenuItem.h"

#include <memory>
#include <string>

namespace engine {

class PictureSlot;
class SpriteFrame;

// A menu item drawn from a normal picture, a selected picture shown while the menu's touch is
// inside it, and an optional disabled picture (the normal one stands in for a missing one).
// Pictures are files or sprite frames, drawn centred at their own size; the content size is
// the normal picture's (zero when it is missing).
class MenuItemImage : public MenuItem {
public:
    static MenuItemImage* create();
    static MenuItemImage* create(const std::string& normal, const std::string& selected,
                                 const ccMenuCallback& callback = nullptr);
    static MenuItemImage* create(const std::string& normal, const std::string& selected, const std::string& disabled,
                                 const ccMenuCallback& callback = nullptr);
    bool init() override;
    virtual bool initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                               const ccMenuCallback& callback);

    // Files; an empty name removes the picture.
    void setNormalImage(const std::string& file);
    void setSelectedImage(const std::string& file);
    void setDisabledImage(const std::string& file);
    // Frames; nullptr removes the picture.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

    // The cache key of the texture of the picture shown now (tests and tree dumps).
    std::string getShownTextureKey() const;

    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "MenuItemImage"; }

    MenuItemImage();
    ~MenuItemImage() override;

private:
    const PictureSlot& shownPicture() const;
    void adoptNormalSize();

    // Never null.
    std::unique_ptr<PictureSlot> normal_;
    std::unique_ptr<PictureSlot> selected_;
    std::unique_ptr<PictureSlot> disabled_;
};

} // namespace engine
