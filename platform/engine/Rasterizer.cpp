#include "engine/Rasterizer.h"

#include "engine/DrawItem.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

// 32.32 fixed point for texel coordinates stepped along a row.
constexpr double kFixedOne = 4294967296.0;

// Transform coefficients this close to 0 or +-1 are taken as exact, so that quarter turns and
// products such as 2 x 0.5 keep whole-texel mappings.
constexpr double kSnap = 1e-6;

// A double-precision affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Affine {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine from(const AffineTransform& t) { return {t.a, t.b, t.c, t.d, t.tx, t.ty}; }
    double x(double px, double py) const { return a * px + c * py + tx; }
    double y(double px, double py) const { return b * px + d * py + ty; }
    double determinant() const { return a * d - b * c; }
    // this x o: applies o first.
    Affine operator*(const Affine& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Affine inverse() const
    {
        double det = determinant();
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    void snapLinearPart()
    {
        for (double* v : {&a, &b, &c, &d}) {
            double nearest = std::round(*v);
            if (std::fabs(nearest) <= 1 && std::fabs(*v - nearest) < kSnap) *v = nearest;
        }
    }
};

// A half-open range of pixel columns and rows.
struct PixelBounds {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

// First pixel index whose centre is at or after `edge`, clamped to [lo, hi].
int firstCentreAtOrAfter(double edge, int lo, int hi)
{
    double index = std::ceil(edge - 0.5);
    if (!(index > lo)) return lo;
    if (index >= hi) return hi;
    return int(index);
}

// The item's displayed colour and opacity as multipliers (255 = unchanged).
struct Tint {
    uint32_t r, g, b, a;

    explicit Tint(const DrawItem& item) : r(item.color.r), g(item.color.g), b(item.color.b), a(item.opacity) {}
    bool identity() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// x x y / 255, rounded.
inline uint32_t mul255(uint32_t x, uint32_t y) { return (x * y + 127) / 255; }

// Straight-alpha "over" of (r, g, b, a) onto the pixel at d.
inline void blendOver(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    if (a == 0) return;
    uint32_t da = d[3];
    if (a == 255 || da == 0) {
        d[0] = uint8_t(r);
        d[1] = uint8_t(g);
        d[2] = uint8_t(b);
        d[3] = uint8_t(a);
        return;
    }
    uint32_t keep = 255 - a;
    if (da == 255) {
        d[0] = uint8_t((r * a + d[0] * keep + 127) / 255);
        d[1] = uint8_t((g * a + d[1] * keep + 127) / 255);
        d[2] = uint8_t((b * a + d[2] * keep + 127) / 255);
        return;
    }
    // Scaled by 255 x 255: out alpha = a + da (1 - a); colour = (s a + d da (1 - a)) / out alpha.
    uint32_t total = a * 255 + da * keep;
    uint32_t under = da * keep;
    d[0] = uint8_t((2 * (r * a * 255 + d[0] * under) + total) / (2 * total));
    d[1] = uint8_t((2 * (g * a * 255 + d[1] * under) + total) / (2 * total));
    d[2] = uint8_t((2 * (b * a * 255 + d[2] * under) + total) / (2 * total));
    d[3] = uint8_t((total + 127) / 255);
}

// Blends rows of source texels into target rows: tints them, then copies (blend off) or
// composites them "over" the target. Over a target known to be opaque the composite needs no
// division by the result alpha, and runs four pixels at a time where SSE2 is available.
class RowBlender {
public:
    RowBlender(const Tint& tint, BlendMode blend, bool opaqueTarget)
        : tint_(tint), tinted_(!tint.identity()), blend_(blend), opaqueTarget_(opaqueTarget)
    {
    }

    void write(uint8_t* dst, const uint8_t* src, int count) const
    {
        if (blend_ == BlendMode::OFF) {
            copy(dst, src, count);
        } else if (opaqueTarget_) {
            overOpaque(dst, src, count);
        } else {
            for (int i = 0; i < count; ++i, dst += 4, src += 4) {
                uint32_t a = tinted_ ? mul255(src[3], tint_.a) : src[3];
                if (a == 0) continue;
                if (tinted_)
                    blendOver(dst, mul255(src[0], tint_.r), mul255(src[1], tint_.g), mul255(src[2], tint_.b), a);
                else
                    blendOver(dst, src[0], src[1], src[2], a);
            }
        }
    }

private:
    void copy(uint8_t* dst, const uint8_t* src, int count) const
    {
        if (!tinted_) {
            std::memcpy(dst, src, size_t(count) * 4);
            return;
        }
        for (int i = 0; i < count; ++i, dst += 4, src += 4) {
            dst[0] = uint8_t(mul255(src[0], tint_.r));
            dst[1] = uint8_t(mul255(src[1], tint_.g));
            dst[2] = uint8_t(mul255(src[2], tint_.b));
            dst[3] = uint8_t(mul255(src[3], tint_.a));
        }
    }

    // out = (s a + d (255 - a) + 127) / 255 per channel, alpha stays 255.
    void overOpaque(uint8_t* dst, const uint8_t* src, int count) const
    {
        std::ptrdiff_t i = 0;
#if defined(__SSE2__)
        // Copied out of the member: the stores through dst may alias it as far as the compiler
        // knows.
        const bool tinted = tinted_;
        const __m128i zero = _mm_setzero_si128();
        const __m128i half = _mm_set1_epi16(127);
        const __m128i full = _mm_set1_epi16(255);
        const __m128i alpha = _mm_set1_epi32(int(0xff000000u));
        const __m128i tint = _mm_setr_epi16(short(tint_.r), short(tint_.g), short(tint_.b), short(tint_.a),
                                            short(tint_.r), short(tint_.g), short(tint_.b), short(tint_.a));
        // x / 255 for 16-bit lanes below 65153: (x + 1 + (x >> 8)) >> 8.
        auto divide = [](__m128i x) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
        };
        auto blendHalf = [&](__m128i s, __m128i d) {
            if (tinted) s = divide(_mm_add_epi16(_mm_mullo_epi16(s, tint), half));
            __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
            __m128i sum = _mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(full, a)));
            return divide(_mm_add_epi16(sum, half));
        };
        for (; i + 4 <= count; i += 4) {
            // Untinted runs of sixteen invisible texels (the bulk of line art) are skipped whole.
            while (!tinted && i + 16 <= count && invisible16(src + i * 4, alpha, zero)) i += 16;
            if (i + 4 > count) break;
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i * 4));
            if (!tinted) {
                // Four opaque texels are copied and four invisible ones skipped as they are.
                int opaque = _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), alpha));
                if (opaque == 0xffff) {
                    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), s);
                    continue;
                }
                if (opaque == 0 && _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(s, alpha), zero)) == 0xffff)
                    continue;
            }
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i * 4));
            __m128i low = blendHalf(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero));
            __m128i high = blendHalf(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i * 4), _mm_or_si128(_mm_packus_epi16(low, high), alpha));
        }
#endif
        for (; i < count; ++i) {
            const uint8_t* t = src + i * 4;
            uint8_t* d = dst + i * 4;
            uint32_t a = tinted_ ? mul255(t[3], tint_.a) : t[3];
            uint32_t keep = 255 - a;
            for (int c = 0; c < 3; ++c) {
                uint32_t m = c == 0 ? tint_.r : c == 1 ? tint_.g : tint_.b;
                uint32_t value = tinted_ ? mul255(t[c], m) : t[c];
                d[c] = uint8_t((value * a + d[c] * keep + 127) / 255);
            }
            d[3] = 255;
        }
    }

#if defined(__SSE2__)
    // All sixteen texels at `src` have alpha 0.
    static bool invisible16(const uint8_t* src, __m128i alpha, __m128i zero)
    {
        const __m128i* texels = reinterpret_cast<const __m128i*>(src);
        __m128i any = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(texels), _mm_loadu_si128(texels + 1)),
                                   _mm_or_si128(_mm_loadu_si128(texels + 2), _mm_loadu_si128(texels + 3)));
        return _mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, alpha), zero)) == 0xffff;
    }
#endif

    Tint tint_;
    bool tinted_;
    BlendMode blend_;
    bool opaqueTarget_;
};

// The pixels of each target row whose centres fall inside a box of node space, found with the
// target-to-node map. Covered pixels of a row are contiguous because the map is affine.
class QuadSpans {
public:
    QuadSpans(const AffineTransform& nodeToTarget, const Rect& box)
        : box_(box), nodeToTarget_(Affine::from(nodeToTarget))
    {
        double det = nodeToTarget_.determinant();
        valid_ = std::isfinite(det) && std::fabs(det) > 1e-12 && box.size.width > 0 && box.size.height > 0;
        if (!valid_) return;
        targetToNode_ = nodeToTarget_.inverse();
        for (double* v : {&targetToNode_.a, &targetToNode_.b, &targetToNode_.c, &targetToNode_.d})
            if (std::fabs(*v) < 1e-9) *v = 0;
    }

    bool valid() const { return valid_; }
    const Affine& targetToNode() const { return targetToNode_; }

    // Rows whose centres may lie inside the box, within `bounds`.
    void rows(const PixelBounds& bounds, int& first, int& end) const
    {
        double minY = 0;
        double maxY = 0;
        targetBoundsY(minY, maxY);
        // One row of slack each way: span() decides exactly.
        first = std::max(bounds.y0, firstCentreAtOrAfter(minY, bounds.y0, bounds.y1) - 1);
        end = std::min(bounds.y1, firstCentreAtOrAfter(maxY, bounds.y0, bounds.y1) + 1);
    }

    // The covered pixels [begin, end) of row `py` within columns [x0, x1); false when none.
    bool span(int py, int x0, int x1, int& begin, int& end) const
    {
        double cy = py + 0.5;
        double u = targetToNode_.x(0.5, cy);
        double v = targetToNode_.y(0.5, cy);
        double from = x0;
        double to = x1;
        if (!narrow(u, targetToNode_.a, box_.getMinX(), box_.getMaxX(), from, to)) return false;
        if (!narrow(v, targetToNode_.b, box_.getMinY(), box_.getMaxY(), from, to)) return false;
        begin = firstIndex(from, x0, x1);
        end = std::max(begin, firstIndex(to, x0, x1));
        // The division above may be a hair off; settle both ends with the exact per-pixel test.
        while (begin < end && !covered(u, v, begin)) ++begin;
        while (begin > x0 && covered(u, v, begin - 1)) --begin;
        while (end > begin && !covered(u, v, end - 1)) --end;
        while (end < x1 && covered(u, v, end)) ++end;
        return begin < end;
    }

private:
    void targetBoundsY(double& minY, double& maxY) const
    {
        double xs[2] = {box_.getMinX(), box_.getMaxX()};
        double ys[2] = {box_.getMinY(), box_.getMaxY()};
        minY = maxY = nodeToTarget_.y(xs[0], ys[0]);
        for (double x : xs) {
            for (double y : ys) {
                minY = std::min(minY, nodeToTarget_.y(x, y));
                maxY = std::max(maxY, nodeToTarget_.y(x, y));
            }
        }
    }

    // Narrows [from, to) to the column indices px with lo <= start + px x step < hi.
    static bool narrow(double start, double step, double lo, double hi, double& from, double& to)
    {
        if (step == 0) return start >= lo && start < hi;
        double a = (lo - start) / step;
        double b = (hi - start) / step;
        from = std::max(from, std::min(a, b));
        to = std::min(to, std::max(a, b));
        return to + 1 >= from;
    }

    static int firstIndex(double value, int lo, int hi)
    {
        double index = std::ceil(value);
        if (!(index > lo)) return lo;
        if (index >= hi) return hi;
        return int(index);
    }

    bool covered(double u0, double v0, int px) const
    {
        double u = u0 + targetToNode_.a * px;
        double v = v0 + targetToNode_.b * px;
        return u >= box_.getMinX() && u < box_.getMaxX() && v >= box_.getMinY() && v < box_.getMaxY();
    }

    Rect box_;
    Affine nodeToTarget_;
    Affine targetToNode_;
    bool valid_ = false;
};

// The node-to-texel map of a picture stretched over a box, and the texels it may read.
class TexelMap {
public:
    Affine nodeToTexel;
    // Readable texels [x0, x1) x [y0, y1), texel rows from the top; empty when nothing fits.
    PixelBounds region;

    TexelMap(const Renderer::Picture& picture, const Rect& box, int textureWidth, int textureHeight)
    {
        const Rect& rect = picture.rect;
        double rx = rect.getMinX();
        double ry = rect.getMinY();
        double rw = rect.size.width;
        double rh = rect.size.height;
        // Fractions across the box, mirrored as asked: s = sScale u + sShift, t likewise (t up).
        double sScale = (picture.flipX ? -1.0 : 1.0) / box.size.width;
        double sShift = picture.flipX ? 1 + box.getMinX() / box.size.width : -box.getMinX() / box.size.width;
        double tScale = (picture.flipY ? -1.0 : 1.0) / box.size.height;
        double tShift = picture.flipY ? 1 + box.getMinY() / box.size.height : -box.getMinY() / box.size.height;
        double storedWidth = picture.rotated ? rh : rw;
        double storedHeight = picture.rotated ? rw : rh;
        if (picture.rotated) {
            // Stored a quarter turn clockwise: x follows t, y (down) follows s.
            nodeToTexel = {0, rw * sScale, rh * tScale, 0, rx + rh * tShift, ry + rw * sShift};
        } else {
            nodeToTexel = {rw * sScale, 0, 0, -rh * tScale, rx + rw * sShift, ry + rh * (1 - tShift)};
        }
        rectFits_ = std::fabs(rx) <= kMaxTexelCoordinate && std::fabs(ry) <= kMaxTexelCoordinate &&
                    rw <= kMaxTexelCoordinate && rh <= kMaxTexelCoordinate;
        if (!rectFits_) return;
        region.x0 = std::max(0, int(std::lround(rx)));
        region.y0 = std::max(0, int(std::lround(ry)));
        region.x1 = std::min(textureWidth, int(std::lround(rx + storedWidth)));
        region.y1 = std::min(textureHeight, int(std::lround(ry + storedHeight)));
    }

    // Whether stepping `targetToTexel` in 32.32 fixed point across a row of the largest target
    // stays far from overflow: a sane rect, and at most 2^16 texels a pixel.
    bool fitsFixedPoint(const Affine& targetToTexel) const
    {
        if (!rectFits_) return false;
        for (double v : {targetToTexel.a, targetToTexel.b, targetToTexel.c, targetToTexel.d})
            if (!(std::fabs(v) <= 65536)) return false;
        return true;
    }

private:
    // Texel coordinates beyond this are not pictures but mistakes.
    static constexpr double kMaxTexelCoordinate = 1 << 20;
    bool rectFits_ = false;
};

// Texels a row reads at a time before blending them.
constexpr int kChunk = 256;

// Gathers `count` texels stepping 32.32 fixed-point coordinates, clamped to the region unless
// the caller knows every coordinate lies inside it.
template <bool kClamp>
void gather(uint8_t* out, int count, int64_t tx, int64_t ty, int64_t dtx, int64_t dty, const uint8_t* texels,
            int textureWidth, const PixelBounds& region)
{
    for (int i = 0; i < count; ++i, out += 4, tx += dtx, ty += dty) {
        int x = int(tx >> 32);
        int y = int(ty >> 32);
        if (kClamp) {
            x = std::clamp(x, region.x0, region.x1 - 1);
            y = std::clamp(y, region.y0, region.y1 - 1);
        }
        std::memcpy(out, texels + (size_t(y) * size_t(textureWidth) + size_t(x)) * 4, 4);
    }
}

// Gathers `count` texels along one texel row (scaled, unturned pictures), every coordinate
// inside the region.
void gatherAlongRow(uint8_t* out, int count, int64_t tx, int64_t dtx, const uint8_t* row)
{
    for (int i = 0; i < count; ++i, out += 4, tx += dtx) std::memcpy(out, row + size_t(tx >> 32) * 4, 4);
}

bool insideRegion(int64_t tx, int64_t ty, const PixelBounds& region)
{
    int x = int(tx >> 32);
    int y = int(ty >> 32);
    return x >= region.x0 && x < region.x1 && y >= region.y0 && y < region.y1;
}

int64_t toFixed(double value) { return int64_t(std::llround(value * kFixedOne)); }

// The target pixels an item may touch: the whole target, cut to the item's clip rectangle.
// The target pixels an item may touch: the row range of the target, cut to the item's clip.
PixelBounds itemBounds(const DrawItem& item, int width, int firstRow, int endRow)
{
    PixelBounds bounds{0, firstRow, width, endRow};
    if (!item.clipped) return bounds;
    bounds.x0 = firstCentreAtOrAfter(item.clip.getMinX(), 0, width);
    bounds.x1 = firstCentreAtOrAfter(item.clip.getMaxX(), 0, width);
    bounds.y0 = firstCentreAtOrAfter(item.clip.getMinY(), firstRow, endRow);
    bounds.y1 = firstCentreAtOrAfter(item.clip.getMaxY(), firstRow, endRow);
    return bounds;
}

} // namespace

Rasterizer::Rasterizer(uint8_t* pixels, int width, int height)
    : pixels_(pixels), width_(pixels ? std::max(0, width) : 0), height_(pixels ? std::max(0, height) : 0), firstRow_(0),
      endRow_(height_)
{
}

void Rasterizer::setRowRange(int firstRow, int endRow)
{
    firstRow_ = std::clamp(firstRow, 0, height_);
    endRow_ = std::clamp(endRow, firstRow_, height_);
    opaque_ = false;
}

void Rasterizer::clear(const Color4B& color)
{
    if (width_ == 0 || firstRow_ == endRow_) return;
    // The top row of the range first, then copies of it.
    size_t rowBytes = size_t(width_) * 4;
    uint8_t* top = pixels_ + size_t(height_ - endRow_) * rowBytes;
    const uint8_t value[4] = {color.r, color.g, color.b, color.a};
    for (int x = 0; x < width_; ++x) std::memcpy(top + size_t(x) * 4, value, 4);
    for (int row = 1; row < endRow_ - firstRow_; ++row) std::memcpy(top + size_t(row) * rowBytes, top, rowBytes);
    opaque_ = color.a == 255;
}

void Rasterizer::drawPicture(const DrawItem& item, const Picture& picture, const Rect& box, BlendMode blend)
{
    Texture2D* texture = picture.texture;
    Tint tint(item);
    if (!texture || (blend == BlendMode::NORMAL && tint.a == 0)) return;
    PixelBounds bounds = itemBounds(item, width_, firstRow_, endRow_);
    QuadSpans spans(item.nodeToTarget, box);
    if (bounds.empty() || !spans.valid()) return;
    int textureWidth = texture->getPixelsWide();
    TexelMap map(picture, box, textureWidth, texture->getPixelsHigh());
    const uint8_t* texels = map.region.empty() ? nullptr : texture->getPixels();
    if (!texels) return;
    if (blend == BlendMode::OFF) opaque_ = false;

    Affine targetToTexel = map.nodeToTexel * spans.targetToNode();
    targetToTexel.snapLinearPart();
    if (!map.fitsFixedPoint(targetToTexel)) return;
    bool unitRow = targetToTexel.a == 1 && targetToTexel.b == 0;
    bool plainCopy = tint.identity() && (blend == BlendMode::OFF || texture->isOpaque());
    RowBlender blender(tint, blend, opaque_);
    int64_t dtx = toFixed(targetToTexel.a);
    int64_t dty = toFixed(targetToTexel.b);

    uint8_t gathered[kChunk * 4];

    int firstRow = 0;
    int endRow = 0;
    spans.rows(bounds, firstRow, endRow);
    for (int py = firstRow; py < endRow; ++py) {
        int begin = 0;
        int end = 0;
        if (!spans.span(py, bounds.x0, bounds.x1, begin, end)) continue;
        int count = end - begin;
        int64_t x = toFixed(targetToTexel.x(begin + 0.5, py + 0.5));
        int64_t y = toFixed(targetToTexel.y(begin + 0.5, py + 0.5));
        uint8_t* dst = pixels_ + (size_t(height_ - 1 - py) * size_t(width_) + size_t(begin)) * 4;
        // Texel coordinates are linear along the row, so both ends inside means all inside.
        bool inside =
            insideRegion(x, y, map.region) && insideRegion(x + dtx * (count - 1), y + dty * (count - 1), map.region);
        if (unitRow && inside) {
            const uint8_t* src = texels + (size_t(y >> 32) * size_t(textureWidth) + size_t(x >> 32)) * 4;
            if (plainCopy)
                std::memcpy(dst, src, size_t(count) * 4);
            else
                blender.write(dst, src, count);
            continue;
        }
        for (int done = 0; done < count; done += kChunk, x += dtx * kChunk, y += dty * kChunk) {
            int n = std::min(kChunk, count - done);
            if (inside && dty == 0)
                gatherAlongRow(gathered, n, x, dtx, texels + size_t(y >> 32) * size_t(textureWidth) * 4);
            else if (inside)
                gather<false>(gathered, n, x, y, dtx, dty, texels, textureWidth, map.region);
            else
                gather<true>(gathered, n, x, y, dtx, dty, texels, textureWidth, map.region);
            blender.write(dst + size_t(done) * 4, gathered, n);
        }
    }
}

void Rasterizer::drawSolid(const DrawItem& item, const Rect& box, const Color4B& color, BlendMode blend)
{
    Tint tint(item);
    if (blend == BlendMode::NORMAL && mul255(color.a, tint.a) == 0) return;
    PixelBounds bounds = itemBounds(item, width_, firstRow_, endRow_);
    QuadSpans spans(item.nodeToTarget, box);
    if (bounds.empty() || !spans.valid()) return;
    if (blend == BlendMode::OFF) opaque_ = false;
    RowBlender blender(tint, blend, opaque_);
    uint8_t row[kChunk * 4];
    for (std::ptrdiff_t i = 0; i < kChunk; ++i) std::memcpy(row + i * 4, &color, 4);
    // A copy or an opaque colour writes one and the same pixel whatever lies below: work it out
    // once through the blender and fill the rows with it.
    bool fill = blend == BlendMode::OFF || mul255(color.a, tint.a) == 255;
    if (fill) {
        uint8_t pixel[4] = {0, 0, 0, 0};
        blender.write(pixel, row, 1);
        for (std::ptrdiff_t i = 0; i < kChunk; ++i) std::memcpy(row + i * 4, pixel, 4);
    }

    int firstRow = 0;
    int endRow = 0;
    spans.rows(bounds, firstRow, endRow);
    // Rows of the range filled edge to edge; all of them with an opaque fill make the target opaque.
    int wholeRows = 0;
    for (int py = firstRow; py < endRow; ++py) {
        int begin = 0;
        int end = 0;
        if (!spans.span(py, bounds.x0, bounds.x1, begin, end)) continue;
        uint8_t* dst = pixels_ + (size_t(height_ - 1 - py) * size_t(width_) + size_t(begin)) * 4;
        for (int done = 0; done < end - begin; done += kChunk) {
            int n = std::min(kChunk, end - begin - done);
            if (fill)
                std::memcpy(dst + size_t(done) * 4, row, size_t(n) * 4);
            else
                blender.write(dst + size_t(done) * 4, row, n);
        }
        if (begin == 0 && end == width_) ++wholeRows;
    }
    if (fill && row[3] == 255 && wholeRows == endRow_ - firstRow_) opaque_ = true;
}

void Rasterizer::drawPoints(const DrawItem& item, const Point* points, size_t count, BlendMode blend)
{
    PixelBounds bounds = itemBounds(item, width_, firstRow_, endRow_);
    if (!points || bounds.empty()) return;
    if (blend == BlendMode::OFF) opaque_ = false;
    Affine toTarget = Affine::from(item.nodeToTarget);
    double scale = std::sqrt(std::fabs(toTarget.determinant()));
    RowBlender blender(Tint(item), blend, opaque_);
    for (size_t i = 0; i < count; ++i) {
        const Point& point = points[i];
        double cx = toTarget.x(point.x, point.y);
        double cy = toTarget.y(point.x, point.y);
        double half = point.size * scale / 2;
        int x0 = firstCentreAtOrAfter(cx - half, bounds.x0, bounds.x1);
        int x1 = firstCentreAtOrAfter(cx + half, bounds.x0, bounds.x1);
        int y0 = firstCentreAtOrAfter(cy - half, bounds.y0, bounds.y1);
        int y1 = firstCentreAtOrAfter(cy + half, bounds.y0, bounds.y1);
        const uint8_t color[4] = {point.r, point.g, point.b, point.a};
        for (int py = y0; py < y1; ++py) {
            uint8_t* dst = pixels_ + (size_t(height_ - 1 - py) * size_t(width_) + size_t(x0)) * 4;
            for (int px = x0; px < x1; ++px, dst += 4) blender.write(dst, color, 1);
        }
    }
}

} // namespace engine
