/*
 * Shows one of three pictures for a menu item, according to its state. Each picture has its own
 * slot, filled from a file or a sprite frame, and shownPicture makes the choice for both draw and
 * getShownTextureKey, so the two agree. The content size follows the normal picture alone.
 */
#include "engine/MenuItemImage.h"

#include "engine/Create.h"
#include "ui/PictureSlot.h"

namespace engine {

// The slots exist from construction on, so the setters and shownPicture use them without null
// checks.
MenuItemImage::MenuItemImage()
    : normal_(std::make_unique<PictureSlot>()), selected_(std::make_unique<PictureSlot>()),
      disabled_(std::make_unique<PictureSlot>())
{
}

// Defined here, where PictureSlot is a complete type, as unique_ptr needs to delete it.
MenuItemImage::~MenuItemImage() = default;

MenuItemImage* MenuItemImage::create() { return createWithInit<MenuItemImage>(); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const ccMenuCallback& callback)
{
    return create(normal, selected, "", callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const ccMenuCallback& callback)
{
    return createWith<MenuItemImage>(
        [&](MenuItemImage* item) { return item->initWithFiles(normal, selected, disabled, callback); });
}

bool MenuItemImage::init() { return MenuItem::init(); }

bool MenuItemImage::initWithFiles(const std::string& normal, const std::string& selected, const std::string& disabled,
                                  const ccMenuCallback& callback)
{
    if (!init()) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCallback(callback);
    return true;
}

void MenuItemImage::adoptNormalSize() { setContentSize(normal_->size()); }

void MenuItemImage::setNormalImage(const std::string& file)
{
    normal_->load(file, false);
    // Run after each change of the normal picture; the other setters leave the size alone.
    adoptNormalSize();
}

void MenuItemImage::setSelectedImage(const std::string& file) { selected_->load(file, false); }

void MenuItemImage::setDisabledImage(const std::string& file) { disabled_->load(file, false); }

void MenuItemImage::setNormalSpriteFrame(SpriteFrame* frame)
{
    normal_->setFrame(frame);
    adoptNormalSize();
}

void MenuItemImage::setSelectedSpriteFrame(SpriteFrame* frame) { selected_->setFrame(frame); }

void MenuItemImage::setDisabledSpriteFrame(SpriteFrame* frame) { disabled_->setFrame(frame); }

const PictureSlot& MenuItemImage::shownPicture() const
{
    // Disabled is decided before selected, so a disabled item without its own picture shows the
    // normal one even while selected. The normal slot is the last resort and is returned even when
    // empty.
    if (!isEnabled()) return disabled_->empty() ? *normal_ : *disabled_;
    if (isSelected() && !selected_->empty()) return *selected_;
    return *normal_;
}

std::string MenuItemImage::getShownTextureKey() const { return shownPicture().textureKey(); }

void MenuItemImage::draw(Renderer& renderer, const DrawItem& item)
{
    shownPicture().drawCentred(renderer, item, Vec2(contentSize_.width / 2, contentSize_.height / 2), 1, false);
}

} // namespace engine
