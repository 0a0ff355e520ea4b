#include "engine/Rasterizer.h"

#include "engine/DrawItem.h"
#include "engine/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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
        return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
                b * o.c + d * o.d,         a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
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

template <BlendMode kBlend>
inline void put(uint8_t* d, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    if (kBlend == BlendMode::OFF) {
        d[0] = uint8_t(r);
        d[1] = uint8_t(g);
        d[2] = uint8_t(b);
        d[3] = uint8_t(a);
    } else {
        blendOver(d, r, g, b, a);
    }
}

// Puts one texel, tinted unless kTinted is false.
template <BlendMode kBlend, bool kTinted>
inline void putTexel(uint8_t* d, const uint8_t* t, const Tint& tint)
{
    if (kTinted)
        put<kBlend>(d, mul255(t[0], tint.r), mul255(t[1], tint.g), mul255(t[2], tint.b), mul255(t[3], tint.a));
    else
        put<kBlend>(d, t[0], t[1], t[2], t[3]);
}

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
struct TexelMap {
    Affine nodeToTexel;
    // Readable texels [x0, x1) x [y0, y1), texel rows from the top.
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
        region.x0 = std::max(0, int(std::lround(rx)));
        region.y0 = std::max(0, int(std::lround(ry)));
        region.x1 = std::min(textureWidth, int(std::lround(rx + storedWidth)));
        region.y1 = std::min(textureHeight, int(std::lround(ry + storedHeight)));
    }
};

// One row of a picture: pixels [begin, end) of a target row, texel coordinates in 32.32 fixed
// point stepped per pixel and clamped to the readable region.
template <BlendMode kBlend, bool kTinted>
void pictureRow(uint8_t* dst, int count, int64_t tx, int64_t ty, int64_t dtx, int64_t dty, const uint8_t* texels,
                int textureWidth, const PixelBounds& region, const Tint& tint)
{
    for (int i = 0; i < count; ++i, dst += 4, tx += dtx, ty += dty) {
        int x = std::clamp(int(tx >> 32), region.x0, region.x1 - 1);
        int y = std::clamp(int(ty >> 32), region.y0, region.y1 - 1);
        putTexel<kBlend, kTinted>(dst, texels + (size_t(y) * size_t(textureWidth) + size_t(x)) * 4, tint);
    }
}

// One row reading consecutive texels from `src`.
template <BlendMode kBlend, bool kTinted>
void copyRow(uint8_t* dst, const uint8_t* src, int count, const Tint& tint)
{
    for (int i = 0; i < count; ++i, dst += 4, src += 4) putTexel<kBlend, kTinted>(dst, src, tint);
}

using PictureRowFn = void (*)(uint8_t*, int, int64_t, int64_t, int64_t, int64_t, const uint8_t*, int,
                              const PixelBounds&, const Tint&);
using CopyRowFn = void (*)(uint8_t*, const uint8_t*, int, const Tint&);

PictureRowFn pictureRowFor(BlendMode blend, bool tinted)
{
    if (blend == BlendMode::OFF) return tinted ? pictureRow<BlendMode::OFF, true> : pictureRow<BlendMode::OFF, false>;
    return tinted ? pictureRow<BlendMode::NORMAL, true> : pictureRow<BlendMode::NORMAL, false>;
}

CopyRowFn copyRowFor(BlendMode blend, bool tinted)
{
    if (blend == BlendMode::OFF) return tinted ? copyRow<BlendMode::OFF, true> : copyRow<BlendMode::OFF, false>;
    return tinted ? copyRow<BlendMode::NORMAL, true> : copyRow<BlendMode::NORMAL, false>;
}

int64_t toFixed(double value) { return int64_t(std::llround(value * kFixedOne)); }

} // namespace

Rasterizer::Rasterizer(uint8_t* pixels, int width, int height)
    : pixels_(pixels), width_(pixels ? std::max(0, width) : 0), height_(pixels ? std::max(0, height) : 0)
{
}

namespace {

// The target pixels an item may touch: the whole target, cut to the item's clip rectangle.
PixelBounds itemBounds(const DrawItem& item, int width, int height)
{
    PixelBounds bounds{0, 0, width, height};
    if (!item.clipped) return bounds;
    bounds.x0 = firstCentreAtOrAfter(item.clip.getMinX(), 0, width);
    bounds.x1 = firstCentreAtOrAfter(item.clip.getMaxX(), 0, width);
    bounds.y0 = firstCentreAtOrAfter(item.clip.getMinY(), 0, height);
    bounds.y1 = firstCentreAtOrAfter(item.clip.getMaxY(), 0, height);
    return bounds;
}

} // namespace

void Rasterizer::clear(const Color4B& color)
{
    const uint8_t value[4] = {color.r, color.g, color.b, color.a};
    size_t count = size_t(width_) * size_t(height_);
    for (size_t i = 0; i < count; ++i) std::memcpy(pixels_ + i * 4, value, 4);
}

void Rasterizer::drawPicture(const DrawItem& item, const Picture& picture, const Rect& box, BlendMode blend)
{
    Texture2D* texture = picture.texture;
    Tint tint(item);
    if (!texture || (blend == BlendMode::NORMAL && tint.a == 0)) return;
    PixelBounds bounds = itemBounds(item, width_, height_);
    QuadSpans spans(item.nodeToTarget, box);
    if (bounds.empty() || !spans.valid()) return;
    int textureWidth = texture->getPixelsWide();
    TexelMap map(picture, box, textureWidth, texture->getPixelsHigh());
    const uint8_t* texels = map.region.empty() ? nullptr : texture->getPixels();
    if (!texels) return;

    Affine targetToTexel = map.nodeToTexel * spans.targetToNode();
    targetToTexel.snapLinearPart();
    bool tinted = !tint.identity();
    bool unitRow = targetToTexel.a == 1 && targetToTexel.b == 0;
    bool plainCopy = !tinted && (blend == BlendMode::OFF || texture->isOpaque());
    PictureRowFn general = pictureRowFor(blend, tinted);
    CopyRowFn consecutive = copyRowFor(blend, tinted);

    int firstRow = 0;
    int endRow = 0;
    spans.rows(bounds, firstRow, endRow);
    for (int py = firstRow; py < endRow; ++py) {
        int begin = 0;
        int end = 0;
        if (!spans.span(py, bounds.x0, bounds.x1, begin, end)) continue;
        double cx = begin + 0.5;
        double cy = py + 0.5;
        double tx = targetToTexel.x(cx, cy);
        double ty = targetToTexel.y(cx, cy);
        uint8_t* dst = pixels_ + (size_t(height_ - 1 - py) * size_t(width_) + size_t(begin)) * 4;
        int count = end - begin;
        int firstX = int(std::floor(tx));
        int rowY = int(std::floor(ty));
        bool inside = firstX >= map.region.x0 && firstX + count <= map.region.x1 && rowY >= map.region.y0 &&
                      rowY < map.region.y1;
        if (unitRow && inside) {
            const uint8_t* src = texels + (size_t(rowY) * size_t(textureWidth) + size_t(firstX)) * 4;
            if (plainCopy)
                std::memcpy(dst, src, size_t(count) * 4);
            else
                consecutive(dst, src, count, tint);
            continue;
        }
        general(dst, count, toFixed(tx), toFixed(ty), toFixed(targetToTexel.a), toFixed(targetToTexel.b), texels,
                textureWidth, map.region, tint);
    }
}

void Rasterizer::drawSolid(const DrawItem& item, const Rect& box, const Color4B& color, BlendMode blend)
{
    Tint tint(item);
    uint32_t r = mul255(color.r, tint.r);
    uint32_t g = mul255(color.g, tint.g);
    uint32_t b = mul255(color.b, tint.b);
    uint32_t a = mul255(color.a, tint.a);
    if (blend == BlendMode::NORMAL && a == 0) return;
    PixelBounds bounds = itemBounds(item, width_, height_);
    QuadSpans spans(item.nodeToTarget, box);
    if (bounds.empty() || !spans.valid()) return;
    bool replace = blend == BlendMode::OFF || a == 255;
    uint8_t value[4] = {uint8_t(r), uint8_t(g), uint8_t(b), uint8_t(a)};
    int firstRow = 0;
    int endRow = 0;
    spans.rows(bounds, firstRow, endRow);
    for (int py = firstRow; py < endRow; ++py) {
        int begin = 0;
        int end = 0;
        if (!spans.span(py, bounds.x0, bounds.x1, begin, end)) continue;
        uint8_t* dst = pixels_ + (size_t(height_ - 1 - py) * size_t(width_) + size_t(begin)) * 4;
        for (int i = begin; i < end; ++i, dst += 4) {
            if (replace)
                std::memcpy(dst, value, 4);
            else
                blendOver(dst, r, g, b, a);
        }
    }
}

void Rasterizer::drawPoints(const DrawItem& item, const Point* points, size_t count, BlendMode blend)
{
    PixelBounds bounds = itemBounds(item, width_, height_);
    if (!points || bounds.empty()) return;
    Affine toTarget = Affine::from(item.nodeToTarget);
    double scale = std::sqrt(std::fabs(toTarget.determinant()));
    Tint tint(item);
    bool tinted = !tint.identity();
    for (size_t i = 0; i < count; ++i) {
        const Point& point = points[i];
        double cx = toTarget.x(point.x, point.y);
        double cy = toTarget.y(point.x, point.y);
        double half = point.size * scale / 2;
        int x0 = firstCentreAtOrAfter(cx - half, bounds.x0, bounds.x1);
        int x1 = firstCentreAtOrAfter(cx + half, bounds.x0, bounds.x1);
        int y0 = firstCentreAtOrAfter(cy - half, bounds.y0, bounds.y1);
        int y1 = firstCentreAtOrAfter(cy + half, bounds.y0, bounds.y1);
        uint8_t color[4] = {point.r, point.g, point.b, point.a};
        if (tinted) {
            color[0] = uint8_t(mul255(point.r, tint.r));
            color[1] = uint8_t(mul255(point.g, tint.g));
            color[2] = uint8_t(mul255(point.b, tint.b));
            color[3] = uint8_t(mul255(point.a, tint.a));
        }
        for (int py = y0; py < y1; ++py) {
            uint8_t* dst = pixels_ + (size_t(height_ - 1 - py) * size_t(width_) + size_t(x0)) * 4;
            for (int px = x0; px < x1; ++px, dst += 4) {
                if (blend == BlendMode::OFF)
                    std::memcpy(dst, color, 4);
                else
                    blendOver(dst, color[0], color[1], color[2], color[3]);
            }
        }
    }
}

} // namespace engine
