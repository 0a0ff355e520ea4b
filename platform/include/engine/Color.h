/*
 * Holds colours as plain values in three forms: RGB bytes, RGBA bytes and RGBA floats. Code widens
 * an RGB colour by supplying an alpha, and crosses between bytes and floats through explicit
 * constructors, so a rounding step is never taken silently. The named constants are declared
 * inside each struct and defined at the end.
 */
#pragma once

#include <cstdint>

namespace engine {

// Declared early because Color4B's converting constructor takes a Color4F before that struct is
// defined.
struct Color4F;

// An RGB colour in bytes.
struct Color3B {
    uint8_t r = 255, g = 255, b = 255;

    constexpr Color3B() = default;
    constexpr Color3B(uint8_t red, uint8_t green, uint8_t blue) : r(red), g(green), b(blue) {}
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(const Color3B& o) const { return !(*this == o); }

    // Only declared here, since a struct is still incomplete inside its own body and cannot yet
    // have constexpr objects of its type.
    static const Color3B WHITE, BLACK, RED, GREEN, BLUE, YELLOW, ORANGE, GRAY, MAGENTA;
};

// An RGBA colour in bytes (straight alpha).
struct Color4B {
    // Defaults to fully transparent black, whereas a default Color3B is white.
    uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Color4B() = default;
    constexpr Color4B(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha) : r(red), g(green), b(blue), a(alpha) {}
    constexpr Color4B(const Color3B& c, uint8_t alpha) : r(c.r), g(c.g), b(c.b), a(alpha) {}
    explicit Color4B(const Color4F& c);
    constexpr bool operator==(const Color4B& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color4B& o) const { return !(*this == o); }

    static const Color4B WHITE, BLACK;
};

// An RGBA colour in floats 0..1 (straight alpha). Converting to bytes rounds c x 255 half away
// from zero and clamps.
struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color4F() = default;
    constexpr Color4F(float red, float green, float blue, float alpha) : r(red), g(green), b(blue), a(alpha) {}
    explicit Color4F(const Color4B& c);
    explicit Color4F(const Color3B& c, float alpha = 1.0f);
    // Compares floats exactly, so colours that round to the same bytes can still differ, and a NaN
    // channel makes a colour unequal to itself.
    constexpr bool operator==(const Color4F& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }

    static const Color4F WHITE, BLACK;
};

// float 0..1 to byte: round(c x 255), half away from zero, clamped to 0..255.
uint8_t colorFloatToByte(float c);

inline constexpr Color3B Color3B::WHITE{255, 255, 255};
inline constexpr Color3B Color3B::BLACK{0, 0, 0};
inline constexpr Color3B Color3B::RED{255, 0, 0};
inline constexpr Color3B Color3B::GREEN{0, 255, 0};
inline constexpr Color3B Color3B::BLUE{0, 0, 255};
inline constexpr Color3B Color3B::YELLOW{255, 255, 0};
// Green 127 is just under half: a float channel of 0.5 gives 127.5, which rounds to 128.
inline constexpr Color3B Color3B::ORANGE{255, 127, 0};
inline constexpr Color3B Color3B::GRAY{166, 166, 166};
inline constexpr Color3B Color3B::MAGENTA{255, 0, 255};
inline constexpr Color4B Color4B::WHITE{255, 255, 255, 255};
// Opaque, so it does not equal a default Color4B, whose alpha is 0.
inline constexpr Color4B Color4B::BLACK{0, 0, 0, 255};
inline constexpr Color4F Color4F::WHITE{1, 1, 1, 1};
inline constexpr Color4F Color4F::BLACK{0, 0, 0, 1};

} // namespace engine
