#include "paint/OverwriteRenderTexture.h"

#include "engine/Create.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cstring>

OverwriteRenderTexture* OverwriteRenderTexture::create(int width, int height)
{
    return engine::createWith<OverwriteRenderTexture>(
        [&](OverwriteRenderTexture* canvas) { return canvas->initWithSize(width, height); });
}

void OverwriteRenderTexture::writeDot(int x, int y, const engine::Color4B& color) { writeDotRow(x, x, y, color); }

void OverwriteRenderTexture::writeDotRow(int x0, int x1, int y, const engine::Color4B& color)
{
    const int width = getPixelsWide();
    const int height = getPixelsHigh();
    const int left = std::max(x0 - 1, 0);
    const int right = std::min(x1, width - 1);
    if (left > right) return;
    const uint32_t packed = pack(color);
    for (int row = std::max(y - 1, 0); row <= std::min(y, height - 1); ++row) writePixels(left, right, row, packed);
}

void OverwriteRenderTexture::writePixels(int x0, int x1, int row, uint32_t packed)
{
    uint8_t* pixels = getTexture()->getMutablePixels();
    const size_t width = size_t(getPixelsWide());
    uint8_t* at = pixels + ((size_t(getPixelsHigh() - 1 - row)) * width + size_t(x0)) * 4;
    uint32_t* out = reinterpret_cast<uint32_t*>(at);
    std::fill(out, out + (x1 - x0 + 1), packed);
}

uint32_t OverwriteRenderTexture::pack(const engine::Color4B& color)
{
    const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    uint32_t packed = 0;
    std::memcpy(&packed, bytes, sizeof packed);
    return packed;
}
