// Cost of the colouring studio's pixel work on a line drawing: the bucket fill of its largest
// area, from the touch point to the pixels in the canvas (visited mask, walk and size-2 dots
// written), and the lock area a pencil computes at touch-down; next to OpenCV's floodFill of the
// same area of the same picture (a single-channel mask of alpha < 240, 4-connected) as the peer.
#include "paint/LineArt.h"
#include "paint/OverwriteRenderTexture.h"
#include "paint/PaintCanvas.h"

#include "engine/RefPtr.h"

#include <benchmark/benchmark.h>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A drawing of `width` x `height`: anti-aliased rings and lines (alpha ramping over 2 pixels)
// on transparent paper, a ground line from edge to edge; the space around them is one area.
std::vector<uint8_t> drawing(int width, int height)
{
    std::vector<uint8_t> rgba(size_t(width) * size_t(height) * 4, 0);
    auto ink = [&](int x, int row, double distance) {
        const double cover = std::clamp((3.5 - distance) / 2.0, 0.0, 1.0);
        uint8_t& alpha = rgba[(size_t(row) * size_t(width) + size_t(x)) * 4 + 3];
        alpha = std::max(alpha, uint8_t(std::lround(cover * 255)));
    };
    const double unit = height / 750.0;
    struct Ring {
        double x, y, r;
    };
    for (const Ring& ring : {Ring{0.30, 0.72, 70}, Ring{0.70, 0.72, 70}, Ring{0.50, 0.45, 160}, Ring{0.22, 0.25, 40}}) {
        const double cx = ring.x * width;
        const double cy = ring.y * height;
        const double r = ring.r * unit;
        for (int row = std::max(0, int(cy - r - 5)); row < std::min(height, int(cy + r + 5)); ++row) {
            for (int x = std::max(0, int(cx - r - 5)); x < std::min(width, int(cx + r + 5)); ++x) {
                ink(x, row, std::fabs(std::hypot(x + 0.5 - cx, row + 0.5 - cy) - r));
            }
        }
    }
    const int ground = int(height * 0.86);
    for (int row = ground - 4; row <= ground + 4; ++row) {
        for (int x = 0; x < width; ++x) ink(x, row, std::fabs(row + 0.5 - ground));
    }
    return rgba;
}

// The drawing, its canvas and the start point of its largest area (line-art space).
struct Scene {
    PaintCanvas canvas;
    int seedX = 0;
    int seedY = 0;
    size_t area = 0;
    cv::Mat mask;

    Scene(int width, int height)
    {
        std::vector<uint8_t> rgba = drawing(width, height);
        mask = cv::Mat(height, width, CV_8UC1);
        for (int row = 0; row < height; ++row) {
            for (int x = 0; x < width; ++x) {
                mask.at<uint8_t>(row, x) = rgba[(size_t(row) * size_t(width) + size_t(x)) * 4 + 3] < 240 ? 0 : 255;
            }
        }
        LineArt art(std::move(rgba), width, height);
        std::vector<uint8_t> seen = art.newAreaMask();
        for (int y = 1; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                if (seen[art.pixelIndex(x, y)] != LineArt::kOpen || art.alphaAt(x, y) != 0) continue;
                const size_t size = art.markArea(x, y, seen, [](int, int, int) {});
                if (size > area) {
                    area = size;
                    seedX = x;
                    seedY = y;
                }
            }
        }
        canvas = PaintCanvas(std::move(art), OverwriteRenderTexture::create(width, height));
    }
};

Scene& sceneOf(int width)
{
    static Scene small(1008, 750);
    static Scene large(2048, 1536);
    return width == 1008 ? small : large;
}

void BM_Fill(benchmark::State& state)
{
    Scene& scene = sceneOf(int(state.range(0)));
    const engine::Color4F blue(0.0f, 0.6f, 1.0f, 1.0f);
    for (auto _ : state) benchmark::DoNotOptimize(scene.canvas.fill(scene.seedX, scene.seedY, blue));
    state.counters["pixels"] = double(scene.area);
}

void BM_LockArea(benchmark::State& state)
{
    Scene& scene = sceneOf(int(state.range(0)));
    for (auto _ : state) {
        scene.canvas.closeLockMask();
        benchmark::DoNotOptimize(scene.canvas.setLockArea(scene.seedX, scene.seedY));
    }
    state.counters["pixels"] = double(scene.area);
}

// The peer: each run refills the area with the other value, so no copy is needed between runs.
void BM_CvFloodFill(benchmark::State& state)
{
    Scene& scene = sceneOf(int(state.range(0)));
    const cv::Point seed(scene.seedX, scene.mask.rows - scene.seedY);
    int value = 128;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            cv::floodFill(scene.mask, seed, cv::Scalar(value), nullptr, cv::Scalar(0), cv::Scalar(0), 4));
        value = value == 128 ? 0 : 128;
    }
    state.counters["pixels"] = double(scene.area);
}

void sizes(benchmark::internal::Benchmark* bench)
{
    bench->Args({1008, 750})
        ->Args({2048, 1536})
        ->Unit(benchmark::kMicrosecond)
        ->Repetitions(9)
        ->ReportAggregatesOnly(true);
}

} // namespace

BENCHMARK(BM_Fill)->Apply(sizes);
BENCHMARK(BM_LockArea)->Apply(sizes);
BENCHMARK(BM_CvFloodFill)->Apply(sizes);

BENCHMARK_MAIN();
