/*
 * Derives repeatable colours from names by hashing them and spreading the hash over hue,
 * saturation and value, and offers helpers for contrast, shading and hex notation. Channels
 * computed as fractions pass through one clamping conversion to bytes.
 */
#include "Palette.h"

#include <cmath>
#include <cstdint>

namespace assetgen {

namespace {

uint32_t fnv1a(const std::string& text)
{
    uint32_t hash = 2166136261u;
    // The unsigned type keeps bytes above 127 from being sign-extended, which would give other
    // hashes on platforms where char is signed. The multiplication wraps modulo 2^32 by design.
    for (unsigned char c : text) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

uint8_t toByte(double v)
{
    // Clamping makes a shade factor above 1 stop at 255 instead of wrapping round.
    const double clamped = v < 0 ? 0 : (v > 1 ? 1 : v);
    return static_cast<uint8_t>(std::lround(clamped * 255));
}

// HSV to RGB with hue in [0, 360).
Rgba fromHsv(double hue, double saturation, double value)
{
    // Hue 90, saturation 0.5, value 0.8: c = 0.4, h = 1.5, x = 0.2, sector 1, m = 0.4, giving 153,
    // 204, 102.
    const double c = value * saturation;
    const double h = hue / 60.0;
    const double x = c * (1 - std::fabs(std::fmod(h, 2.0) - 1));
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(h)) {
    case 0:
        r = c;
        g = x;
        break;
    case 1:
        r = x;
        g = c;
        break;
    case 2:
        g = c;
        b = x;
        break;
    case 3:
        g = x;
        b = c;
        break;
    case 4:
        r = x;
        b = c;
        break;
    default:
        r = c;
        b = x;
        break;
    }
    const double m = value - c;
    return Rgba{toByte(r + m), toByte(g + m), toByte(b + m), 255};
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

} // namespace

Rgba Palette::forName(const std::string& name)
{
    const uint32_t hash = fnv1a(name);
    const double hue = (hash % 360u);
    // Shifted bits let saturation (0.35 to 0.59) and value (0.80 to 0.94) vary apart from the hue.
    // Changing any of these numbers recolours existing art.
    const double saturation = 0.35 + ((hash >> 9) % 25u) / 100.0;
    const double value = 0.80 + ((hash >> 17) % 15u) / 100.0;
    return fromHsv(hue, saturation, value);
}

Rgba Palette::textOn(const Rgba& background)
{
    const double luma = 0.299 * background.r + 0.587 * background.g + 0.114 * background.b;
    // Yellow (255, 255, 0) has luma of about 226 and gets dark text; pure blue has about 29 and
    // gets light text.
    return luma > 140 ? Rgba{20, 20, 20, 255} : Rgba{245, 245, 245, 255};
}

Rgba Palette::shade(const Rgba& c, double factor)
{
    return Rgba{toByte(c.r / 255.0 * factor), toByte(c.g / 255.0 * factor), toByte(c.b / 255.0 * factor), c.a};
}

bool Palette::parse(const std::string& text, Rgba& out)
{
    if (text.size() != 6 && text.size() != 8) {
        return false;
    }
    // Alpha starts at 255, so six digits mean opaque: "FF8000" gives 255, 128, 0, 255.
    uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = hexDigit(text[i]);
        const int lo = hexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) {
            return false;
        }
        bytes[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Rgba{bytes[0], bytes[1], bytes[2], bytes[3]};
    return true;
}

} // namespace assetgen
