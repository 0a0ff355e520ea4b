#pragma once

#include "engine/Color.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <vector>

namespace engine {
inline std::ostream& operator<<(std::ostream& out, const Color4B& c)
{
    return out << "(" << int(c.r) << ", " << int(c.g) << ", " << int(c.b) << ", " << int(c.a) << ")";
}
} // namespace engine

namespace gfxtest {

using engine::Color4B;

inline constexpr Color4B kRed{255, 0, 0, 255};
inline constexpr Color4B kGreen{0, 255, 0, 255};
inline constexpr Color4B kBlue{0, 0, 255, 255};
inline constexpr Color4B kWhite{255, 255, 255, 255};
inline constexpr Color4B kBlack{0, 0, 0, 255};
inline constexpr Color4B kClear{0, 0, 0, 0};

// RGBA bytes of `colors` listed row by row from the top.
inline std::vector<uint8_t> rgba(std::initializer_list<Color4B> colors)
{
    std::vector<uint8_t> bytes;
    for (const Color4B& c : colors) bytes.insert(bytes.end(), {c.r, c.g, c.b, c.a});
    return bytes;
}

// An autoreleased texture of `colors` (rows from the top).
inline engine::Texture2D* texture(int width, int height, std::initializer_list<Color4B> colors)
{
    std::vector<uint8_t> bytes = rgba(colors);
    engine::Image* image = engine::Image::createWithRawData(bytes.data(), bytes.size(), width, height);
    return engine::Texture2D::createWithImage(image);
}

// A buffer of width x height pixels of one colour, rows top-first.
inline std::vector<uint8_t> surface(int width, int height, const Color4B& color)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < width * height; ++i) bytes.insert(bytes.end(), {color.r, color.g, color.b, color.a});
    return bytes;
}

// Pixel (x, y) counted from the bottom-left of a buffer with rows top-first.
inline Color4B pixel(const uint8_t* data, int width, int height, int x, int y)
{
    const uint8_t* p = data + (size_t(height - 1 - y) * size_t(width) + size_t(x)) * 4;
    return Color4B(p[0], p[1], p[2], p[3]);
}

inline Color4B pixel(const engine::Image& image, int x, int y)
{
    return pixel(image.getData(), image.getWidth(), image.getHeight(), x, y);
}

} // namespace gfxtest
