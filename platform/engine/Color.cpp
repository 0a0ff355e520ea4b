/*
 * Converts colors between 0-255 bytes and floats where 1.0 is full intensity; the float-to-byte
 * direction rounds and clamps through colorFloatToByte.
 */
#include "engine/Color.h"

#include <cmath>

namespace engine {

uint8_t colorFloatToByte(float c)
{
    float scaled = std::round(c * 255.0f);
    // Negated so that NaN, which fails every comparison, also gives 0 and never reaches the cast.
    if (!(scaled > 0)) return 0;
    if (scaled >= 255) return 255;
    return static_cast<uint8_t>(scaled);
}

Color4B::Color4B(const Color4F& c)
    : r(colorFloatToByte(c.r)), g(colorFloatToByte(c.g)), b(colorFloatToByte(c.b)), a(colorFloatToByte(c.a))
{
}

Color4F::Color4F(const Color4B& c)
    : r(float(c.r) / 255.0f), g(float(c.g) / 255.0f), b(float(c.b) / 255.0f), a(float(c.a) / 255.0f)
{
}

Color4F::Color4F(const Color3B& c, float alpha)
    : r(float(c.r) / 255.0f), g(float(c.g) / 255.0f), b(float(c.b) / 255.0f), a(alpha)
{
}

} // namespace engine
