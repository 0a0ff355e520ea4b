/*
 * Implements a widget that shows one picture stretched over its content area. Creating it with a
 * name runs init() and then loadTexture(), which fills the picture slot.
 */
#include "engine/ui/ImageView.h"

#include "engine/Create.h"
#include "ui/PictureSlot.h"

namespace engine::ui {

ImageView::ImageView() : picture_(std::make_unique<PictureSlot>()) {}

ImageView::~ImageView() = default;

ImageView* ImageView::create() { return createWithInit<ImageView>(); }

ImageView* ImageView::create(const std::string& name, TextureResType type)
{
    return createWith<ImageView>([&](ImageView* view) { return view->init(name, type); });
}

bool ImageView::init() { return Widget::init(); }

bool ImageView::init(const std::string& name, TextureResType type)
{
    if (!init()) return false;
    loadTexture(name, type);
    return true;
}

void ImageView::loadTexture(const std::string& name, TextureResType type)
{
    picture_->load(name, type == TextureResType::PLIST);
    // Loading resets the content size to the picture's own, so a caller who wants another size
    // must set it after loading.
    setContentSize(picture_->size());
}

std::string ImageView::getTextureKey() const { return picture_->textureKey(); }

void ImageView::draw(Renderer& renderer, const DrawItem& item)
{
    picture_->drawStretched(renderer, item, Vec2::ZERO, contentSize_, flippedX_);
}

} // namespace engine::ui
