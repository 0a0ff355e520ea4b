#pragma once

#include "engine/Color.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <string>
#include <vector>

// A tiny bitmap font written into a test folder, with metrics that are easy to add up:
// line height 12; every glyph (A-Z, a-z, e-acute) is 8 x 10 with x offset 1, y offset 1 and
// advance 10; space advances 5 and has no picture; the pair "AV" kerns by -2. The page is an
// opaque white 64 x 16 picture, so captured letters show the colours they are drawn in.
namespace fontfixture {

inline constexpr float kLineHeight = 12;
inline constexpr float kGlyphWidth = 8;
inline constexpr float kGlyphHeight = 10;
inline constexpr float kOffset = 1;
inline constexpr float kAdvance = 10;
inline constexpr float kSpaceAdvance = 5;
inline constexpr float kKerningAV = -2;
inline constexpr int kPageWidth = 64;
inline constexpr int kPageHeight = 16;

inline std::string charLine(uint32_t id, int x)
{
    return "char id=" + std::to_string(id) + " x=" + std::to_string(x) +
           " y=2 width=8 height=10 xoffset=1 yoffset=1 xadvance=10 page=0 chnl=15\n";
}

// The .fnt text naming the page picture `pageFile`.
inline std::string fontText(const std::string& pageFile)
{
    std::string text = "info face=\"Fixture Sans\" size=12 bold=0 italic=0 padding=0,0,0,0 spacing=1,1\n"
                       "common lineHeight=12 base=10 scaleW=64 scaleH=16 pages=1 packed=0\n"
                       "page id=0 file=\"" +
                       pageFile +
                       "\"\n"
                       "chars count=54\n"
                       "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=5 page=0 chnl=15\n";
    int x = 0;
    for (uint32_t c = 'A'; c <= 'Z'; ++c, x = (x + 8) % 56) text += charLine(c, x);
    for (uint32_t c = 'a'; c <= 'z'; ++c, x = (x + 8) % 56) text += charLine(c, x);
    text += charLine(0xE9, 0);
    text += "kernings count=1\nkerning first=65 second=86 amount=-2\n";
    return text;
}

// Writes "<folder>/<name>.fnt" and, unless `withPage` is false, its page "<name>.png";
// returns the font's full path. `folder` ends in "/".
inline std::string write(const std::string& folder, const std::string& name = "fixture", bool withPage = true)
{
    std::string pageFile = name + ".png";
    std::string fnt = folder + name + ".fnt";
    engine::FileUtils::getInstance()->writeStringToFile(fontText(pageFile), fnt);
    if (withPage) {
        std::vector<uint8_t> white(size_t(kPageWidth) * kPageHeight * 4, 255);
        engine::RefPtr<engine::Image> page =
            engine::Image::createWithRawData(white.data(), white.size(), kPageWidth, kPageHeight);
        page->saveToFile(folder + pageFile);
    }
    return fnt;
}

// Pixel (x, y) from the bottom-left of an image whose rows run top-first.
inline engine::Color4B pixel(const engine::Image& image, int x, int y)
{
    const uint8_t* p = image.getData() + (size_t(image.getHeight() - 1 - y) * size_t(image.getWidth()) + size_t(x)) * 4;
    return engine::Color4B(p[0], p[1], p[2], p[3]);
}

} // namespace fontfixture
