#include "engine/RenderTexture.h"

#include "engine/Create.h"
#include "engine/DrawItem.h"
#include "engine/DrawList.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Rasterizer.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <new>
#include <vector>

namespace engine {

namespace {

// Canvases between begin() and end(), innermost last; not owned.
std::vector<RenderTexture*>& drawingStack()
{
    static std::vector<RenderTexture*> stack;
    return stack;
}

} // namespace

RenderTexture::RenderTexture() { anchorPoint_ = Vec2(0.5f, 0.5f); }

RenderTexture::~RenderTexture()
{
    // The stack holds plain pointers, so a canvas destroyed between begin() and end() must take
    // itself off or a dangling pointer would stay behind.
    std::vector<RenderTexture*>& stack = drawingStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

RenderTexture* RenderTexture::create(int width, int height)
{
    return createWith<RenderTexture>([&](RenderTexture* canvas) { return canvas->initWithSize(width, height); });
}

bool RenderTexture::initWithSize(int width, int height)
{
    // Starts fully transparent. A failure here stops the setup, since the size and pixel getters
    // use the texture without a null test.
    texture_ = Texture2D::createWithColor(width, height, Color4B(0, 0, 0, 0));
    if (!texture_) return false;
    setContentSize(texture_->getContentSize());
    return init();
}

void RenderTexture::resetDrawingStack() { drawingStack().clear(); }

int RenderTexture::getPixelsWide() const { return texture_->getPixelsWide(); }

int RenderTexture::getPixelsHigh() const { return texture_->getPixelsHigh(); }

void RenderTexture::clear(float r, float g, float b, float a) { clear(Color4F(r, g, b, a)); }

// Needs no begin(), and replaces every pixel, alpha included, instead of blending.
void RenderTexture::clear(const Color4F& color)
{
    Rasterizer(texture_->getMutablePixels(), getPixelsWide(), getPixelsHigh()).clear(Color4B(color));
}

void RenderTexture::begin()
{
    // Keeps a canvas on the stack at most once, so a single end() is enough to close it.
    if (isDrawing()) {
        log("RenderTexture::begin: already drawing, ignored");
        return;
    }
    drawingStack().push_back(this);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a)
{
    clear(r, g, b, a);
    begin();
}

void RenderTexture::end()
{
    std::vector<RenderTexture*>& stack = drawingStack();
    auto it = std::find(stack.begin(), stack.end(), this);
    if (it == stack.end()) {
        log("RenderTexture::end without begin, ignored");
        return;
    }
    if (it + 1 != stack.end()) log("RenderTexture::end: a canvas begun later is still drawing");
    // Removes this canvas wherever it sits: with A then B begun, ending A leaves B drawing.
    stack.erase(it);
}

bool RenderTexture::isDrawing() const
{
    const std::vector<RenderTexture*>& stack = drawingStack();
    return std::find(stack.begin(), stack.end(), this) != stack.end();
}

void RenderTexture::drawNode(Node* node)
{
    if (!node) return;
    if (!isDrawing()) {
        log("RenderTexture::drawNode outside begin/end, nothing drawn");
        return;
    }
    // The target is this canvas's own texture, whichever canvas was begun last. The visit first
    // collects draw items from the node's tree, and drawAll then paints them.
    Rasterizer rasterizer(texture_->getMutablePixels(), getPixelsWide(), getPixelsHigh());
    DrawList list;
    node->visit(list, AffineTransform::identity(), nullptr);
    list.drawAll(rasterizer);
}

Color4B RenderTexture::getPixel(int x, int y) const
{
    int width = getPixelsWide();
    int height = getPixelsHigh();
    if (x < 0 || y < 0 || x >= width || y >= height) return Color4B(0, 0, 0, 0);
    // Rows are stored from the top while y counts from the bottom: in a canvas 4 pixels high, y =
    // 0 reads stored row 3.
    const uint8_t* p = texture_->getPixels() + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

Image* RenderTexture::newImage() const
{
    // Comes from plain new and is not autoreleased here, so the caller must dispose of it.
    Image* image = new (std::nothrow) Image();
    if (!image) return nullptr;
    const uint8_t* pixels = texture_->getPixels();
    size_t length = size_t(getPixelsWide()) * size_t(getPixelsHigh()) * 4;
    image->initWithRawData(pixels, pixels ? length : 0, getPixelsWide(), getPixelsHigh());
    return image;
}

void RenderTexture::draw(Renderer& renderer, const DrawItem& item)
{
    Renderer::Picture picture;
    picture.texture = texture_.get();
    picture.rect = Rect(Vec2::ZERO, texture_->getContentSize());
    // The whole texture is stretched over the node's content size, so changing that size scales
    // the picture.
    renderer.drawPicture(item, picture, Rect(Vec2::ZERO, contentSize_), BlendMode::NORMAL);
}

} // namespace engine
