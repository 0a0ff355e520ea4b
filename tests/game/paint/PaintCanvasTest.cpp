#include "GameFixture.h"
#include "LineArtFixture.h"

#include "paint/OverwriteRenderTexture.h"
#include "paint/PaintCanvas.h"

#include "engine/DrawNode.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <queue>
#include <utility>
#include <vector>

using engine::Color4B;
using engine::Color4F;

namespace {

const Color4F kBlue(0.0f, 150.0f / 255, 1.0f, 1.0f);

// The painting rules written out the slow way: a first-in first-out walk over byte offsets and
// one draw-node point of size 2 per pixel, drawn into a plain render texture in one pass.
class Reference {
public:
    explicit Reference(const LineArtFixture& art) : art_(art) {}

    size_t length() const { return art_.rgba.size(); }
    long offset(int x, int y) const { return 4L * (x + long(art_.height - y) * art_.width); }
    bool inRange(int x, int y) const
    {
        const long i = offset(x, y);
        return x >= 0 && x < art_.width && y >= 0 && y <= art_.height && i >= 0 && size_t(i) < length();
    }
    int alpha(int x, int y) const { return art_.rgba[size_t(offset(x, y)) + 3]; }

    // Marks the area of (x, y) in `marks` (one flag per byte offset), calling `visit` per point.
    template <class Visit> void walk(int x, int y, std::vector<bool>& marks, Visit visit) const
    {
        std::queue<std::pair<int, int>> queue;
        queue.push({x, y});
        marks[size_t(offset(x, y))] = true;
        visit(x, y);
        auto consider = [&](int nx, int ny) {
            const long i = offset(nx, ny);
            if (size_t(i) >= length() || marks[size_t(i)] || art_.rgba[size_t(i) + 3] >= 240) return;
            marks[size_t(i)] = true;
            queue.push({nx, ny});
            visit(nx, ny);
        };
        while (!queue.empty()) {
            auto [px, py] = queue.front();
            queue.pop();
            if (py > 0) consider(px, py - 1);
            if (py + 1 < art_.height) consider(px, py + 1);
            if (px + 1 < art_.width) consider(px + 1, py);
            if (px >= 1) consider(px - 1, py);
        }
    }

    void fill(engine::RenderTexture* canvas, int x, int y, const Color4F& color) const
    {
        if (!inRange(x, y) || alpha(x, y) != 0) return;
        std::vector<bool> visited(length(), false);
        engine::DrawNode* dots = engine::DrawNode::create(2);
        dots->setBlendMode(engine::BlendMode::OFF);
        walk(x, y, visited, [&](int px, int py) { dots->drawPoint(engine::Vec2(float(px), float(py)), 2, color); });
        draw(canvas, dots);
    }

    std::vector<bool> lockArea(int x, int y) const
    {
        std::vector<bool> marks(length(), false);
        if (inRange(x, y) && alpha(x, y) == 0) walk(x, y, marks, [](int, int) {});
        return marks;
    }

    void circle(engine::RenderTexture* canvas, int cx, int cy, int r, const std::vector<bool>& mask,
                const Color4F& color) const
    {
        engine::DrawNode* dots = engine::DrawNode::create(2);
        dots->setBlendMode(engine::BlendMode::OFF);
        auto dot = [&](int x, int y) {
            const long i = offset(x, y);
            if (x < 0 || x >= art_.width || i < 0 || size_t(i) >= length() || !mask[size_t(i)]) return;
            dots->drawPoint(engine::Vec2(float(x), float(y)), 2, color);
        };
        for (int dx = 0; dx <= r; ++dx) {
            const int m = int(std::ceil(std::sqrt(double(r * r - dx * dx))));
            for (int dy = 0; dy <= m; ++dy) {
                dot(cx + dx, cy + dy);
                dot(cx - dx, cy + dy);
                dot(cx + dx, cy - dy);
                dot(cx - dx, cy - dy);
            }
        }
        draw(canvas, dots);
    }

private:
    static void draw(engine::RenderTexture* canvas, engine::DrawNode* dots)
    {
        canvas->begin();
        canvas->drawNode(dots);
        canvas->end();
    }

    const LineArtFixture& art_;
};

class PaintCanvasTest : public GameFixture {
protected:
    void SetUp() override
    {
        bootServices();
        useFixture(61, 47);
    }

    // The fixture drawing of this size on two fresh canvases.
    void useFixture(int width, int height)
    {
        art = LineArtFixture::make(width, height);
        fast = OverwriteRenderTexture::create(art.width, art.height);
        slow = engine::RenderTexture::create(art.width, art.height);
        painter = PaintCanvas(LineArt(art.rgba, art.width, art.height), fast.get());
    }

    // Both canvases start from the same stripes so that unpainted pixels are told apart.
    void resetCanvases()
    {
        for (engine::RenderTexture* canvas : {static_cast<engine::RenderTexture*>(fast.get()), slow.get()}) {
            canvas->clear(1, 1, 1, 1);
            engine::DrawNode* stripes = engine::DrawNode::create(2);
            for (int x = 0; x < art.width; x += 6) {
                for (int y = 0; y <= art.height; y += 2)
                    stripes->drawPoint(engine::Vec2(float(x), float(y)), 2, Color4F(1, 0, 0, 1));
            }
            canvas->begin();
            canvas->drawNode(stripes);
            canvas->end();
        }
    }

    // The first pixel where the two canvases differ, as text; empty when they agree.
    std::string difference() const
    {
        for (int y = 0; y < art.height; ++y) {
            for (int x = 0; x < art.width; ++x) {
                if (fast->getPixel(x, y) != slow->getPixel(x, y)) return std::to_string(x) + "," + std::to_string(y);
            }
        }
        return "";
    }

    LineArtFixture art;
    engine::RefPtr<OverwriteRenderTexture> fast;
    engine::RefPtr<engine::RenderTexture> slow;
    PaintCanvas painter;
};

// Every start point, the edges and one past them included: the fast fill paints exactly the
// pixels of the breadth-first definition (anti-aliased ring edges in, the 240 line a wall, the
// 239 line not, areas reaching every edge of the picture). The wide picture has runs long
// enough to be streamed, starting at every alignment; there every third start is tried.
TEST_F(PaintCanvasTest, FillPaintsExactlyTheBreadthFirstPixelsFromEveryStart)
{
    struct Case {
        int width, height, step;
    };
    for (const Case& c : {Case{61, 47, 1}, Case{203, 37, 3}}) {
        useFixture(c.width, c.height);
        Reference reference(art);
        int filled = 0;
        for (int y = -1; y <= art.height + 1; y += c.step) {
            for (int x = -1; x <= art.width + 1; x += c.step) {
                resetCanvases();
                const bool did = painter.fill(x, y, kBlue);
                reference.fill(slow.get(), x, y, kBlue);
                filled += did;
                ASSERT_EQ(difference(), "") << c.width << "x" << c.height << ", fill from " << x << "," << y;
            }
        }
        EXPECT_GT(filled, art.width * art.height / (2 * c.step * c.step));
    }
}

TEST_F(PaintCanvasTest, LockAreaMarksTheBreadthFirstAreaAndNothingFromALinePixel)
{
    Reference reference(art);
    for (int y = -1; y <= art.height + 1; ++y) {
        for (int x = -1; x <= art.width + 1; ++x) {
            painter.closeLockMask();
            const bool opened = painter.setLockArea(x, y);
            const std::vector<bool> expected = reference.lockArea(x, y);
            EXPECT_EQ(opened, reference.inRange(x, y) && reference.alpha(x, y) == 0) << x << "," << y;
            for (size_t i = 0; i < painter.getLockMask().size(); ++i) {
                ASSERT_EQ(painter.getLockMask()[i] == LineArt::kMarked, bool(expected[i * 4]))
                    << "start " << x << "," << y;
            }
        }
    }
}

// Discs near every edge, locked to an area and unlocked: never a point wrapped from x = W into
// the next row, never one past the data.
TEST_F(PaintCanvasTest, DiscsMatchTheDefinitionAndSkipPointsOutsideTheColumns)
{
    Reference reference(art);
    const std::vector<bool> allOpen(art.rgba.size(), true);
    struct Case {
        int x, y;
        bool locked;
    };
    for (const Case& c : {Case{art.width - 1, 10, false}, Case{0, 3, false}, Case{30, art.height, false},
                          Case{5, 1, false}, Case{18, 20, true}, Case{art.width - 2, 30, true}}) {
        resetCanvases();
        std::vector<bool> mask = allOpen;
        if (c.locked) {
            mask = reference.lockArea(c.x, c.y);
            painter.closeLockMask();
            ASSERT_TRUE(painter.setLockArea(c.x, c.y));
        } else {
            painter.openLockMask();
        }
        painter.drawCircle(c.x, c.y, PaintCanvas::kBrushRadius, kBlue);
        reference.circle(slow.get(), c.x, c.y, PaintCanvas::kBrushRadius, mask, kBlue);
        EXPECT_EQ(difference(), "") << "disc at " << c.x << "," << c.y;
    }
}

} // namespace
