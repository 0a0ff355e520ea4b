// Cost of rendering one full 1334 x 750 frame of 60 sprites (a full-screen background and 59
// pictures of five sizes from 48 to 320 pixels, some turned, scaled, tinted or half transparent,
// about three times the frame's area in all), next to one plain copy of a frame's worth of
// pixels: the physical floor of any frame. As in the game, the pictures come from a few
// textures (sheets and shared files) rather than one texture per sprite.
#include "engine/Director.h"
#include "engine/FrameRenderer.h"
#include "engine/Image.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace {

constexpr int kWidth = 1334;
constexpr int kHeight = 750;
constexpr int kSprites = 59;

// A width x height texture: a colour gradient inside a disc, transparent outside it.
engine::Texture2D* discTexture(int width, int height, int seed)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
            double dx = (x + 0.5) / width - 0.5;
            double dy = (y + 0.5) / height - 0.5;
            bool inside = dx * dx + dy * dy < 0.25;
            p[0] = uint8_t(x * 255 / width);
            p[1] = uint8_t(y * 255 / height);
            p[2] = uint8_t(seed * 37);
            p[3] = inside ? 255 : 0;
        }
    }
    return engine::Texture2D::createWithImage(engine::Image::createWithPixels(std::move(pixels), width, height));
}

engine::Texture2D* opaqueTexture(int width, int height)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4, 255);
    for (size_t i = 0; i < pixels.size(); i += 4) pixels[i] = uint8_t(i / 4 % 251);
    return engine::Texture2D::createWithImage(engine::Image::createWithPixels(std::move(pixels), width, height));
}

// Builds and runs the scene once for the whole program.
void runScene()
{
    static bool done = false;
    if (done) return;
    done = true;
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* background = engine::Sprite::createWithTexture(opaqueTexture(kWidth, kHeight));
    background->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    scene->addChild(background);
    const int sizes[5] = {48, 96, 160, 240, 320};
    // Per size: a disc with transparent corners, and an opaque picture.
    engine::Texture2D* discs[5];
    engine::Texture2D* opaques[5];
    for (int k = 0; k < 5; ++k) {
        discs[k] = discTexture(sizes[k], sizes[k], k);
        opaques[k] = opaqueTexture(sizes[k], sizes[k] * 3 / 4);
    }
    for (int i = 0; i < kSprites; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithTexture(i % 3 == 0 ? opaques[i % 5] : discs[i % 5]);
        sprite->setPosition(float((i * 211) % kWidth), float((i * 97) % kHeight));
        if (i % 4 == 1) sprite->setRotation(float(i * 17 % 360));
        if (i % 5 == 2) sprite->setScale(1.5f, 0.75f);
        if (i % 6 == 3) sprite->setOpacity(160);
        if (i % 7 == 4) sprite->setColor(engine::Color3B(255, 200, 120));
        scene->addChild(sprite, i % 3);
    }
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->mainLoop(0.02f);
}

void BM_FullFrame(benchmark::State& state)
{
    runScene();
    std::vector<uint8_t> frame(size_t(kWidth) * size_t(kHeight) * 4);
    for (auto _ : state) {
        engine::FrameRenderer::renderInto(frame.data(), kWidth, kHeight);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}

void BM_FrameMemcpy(benchmark::State& state)
{
    std::vector<uint8_t> source(size_t(kWidth) * size_t(kHeight) * 4, 7);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
