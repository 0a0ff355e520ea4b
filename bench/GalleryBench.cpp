// Cost of one gallery save of a full-size paint canvas (1008 x 750 points: a painted picture and
// a line-art overlay), from the capture through the two JPEG encodes, Base64 and the two JSON
// files to the counters, next to its floor: two bare TurboJPEG encodes of the same pixels (the
// picture and its 330-pixel-wide icon) with the engine's settings. Goal: the save within 1.5 x
// the two encodes. The two captures alone are measured too, since no save can be cheaper than
// its rendering plus its encodes. The save runs in a memory-backed folder (/dev/shm when there is one), so it
// measures the save's own work; the "disk" variant shows what the flushes to a real disk add.
#include "paint/DataManager.h"
#include "paint/GallerySave.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/LayerColor.h"
#include "engine/NodeCapture.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/UserDefault.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kCanvasWidth = 1008;
constexpr int kCanvasHeight = 750;
constexpr float kIconScale = 330.0f / kCanvasWidth;

// A width x height texture of soft colour bands, like a coloured-in drawing.
engine::Texture2D* paintedTexture(int width, int height, bool lineArt)
{
    std::vector<uint8_t> pixels(size_t(width) * size_t(height) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(size_t(y) * width + x) * 4];
            bool line = (x % 97 < 3) || (y % 83 < 3) ||
                        std::abs((x - width / 2) * (x - width / 2) + (y - height / 2) * (y - height / 2) - 90000) < 900;
            if (lineArt) {
                p[0] = p[1] = p[2] = 20;
                p[3] = line ? 255 : 0;
                continue;
            }
            p[0] = uint8_t(128 + 100 * std::sin(x * 0.013));
            p[1] = uint8_t(128 + 100 * std::sin(y * 0.017 + 1));
            p[2] = uint8_t((x / 97 * 37 + y / 83 * 59) % 256);
            p[3] = 255;
        }
    }
    engine::Image* image = engine::Image::createWithPixels(std::move(pixels), width, height);
    return engine::Texture2D::createWithImage(image);
}

// The canvas container as the paint scene builds it: white backing, painted canvas, line art.
engine::Node* makeCanvas()
{
    engine::LayerColor* canvas =
        engine::LayerColor::create(engine::Color4B(255, 255, 255, 255), kCanvasWidth, kCanvasHeight);
    for (bool lineArt : {false, true}) {
        engine::Sprite* layer = engine::Sprite::createWithTexture(paintedTexture(kCanvasWidth, kCanvasHeight, lineArt));
        layer->setPosition(engine::Vec2(kCanvasWidth / 2.0f, kCanvasHeight / 2.0f));
        canvas->addChild(layer);
    }
    canvas->retain();
    return canvas;
}

std::string scratchFolder(bool memory)
{
    fs::path base = memory && fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string folder = (base / ("gallery-bench-" + std::to_string(::getpid()))).string() + "/";
    fs::create_directories(folder);
    return folder;
}

// Removes the pairs and resets the counters, so that every save finds room.
void emptyGallery()
{
    for (int i = 0; i < DataManager::kMaxPictures; ++i) {
        engine::FileUtils::getInstance()->removeFile(DataManager::picturePath(i));
        engine::FileUtils::getInstance()->removeFile(DataManager::iconPath(i));
    }
    engine::UserDefault::getInstance()->setIntegerForKey("STTIMAGE", 0);
    engine::UserDefault::getInstance()->setIntegerForKey("STTIMAGE_ICON", 0);
}

void gallerySave(benchmark::State& state, bool memory)
{
    std::string folder = scratchFolder(memory);
    engine::FileUtils::getInstance()->setWritablePath(folder);
    engine::Node* canvas = makeCanvas();
    int saves = 0;
    for (auto _ : state) {
        if (!GallerySave(canvas, kIconScale).run()) state.SkipWithError("the save failed");
        // The captured images go with the frame's pool, as in the game.
        engine::AutoreleasePool::getInstance().drain();
        if (++saves % 60 == 0) {
            state.PauseTiming();
            emptyGallery();
            state.ResumeTiming();
        }
    }
    canvas->release();
    fs::remove_all(folder);
}

void BM_GallerySave(benchmark::State& state) { gallerySave(state, true); }
void BM_GallerySaveDisk(benchmark::State& state) { gallerySave(state, false); }

// The two captures alone (picture and icon), the share of the save that is rendering.
void BM_TwoCaptures(benchmark::State& state)
{
    engine::Node* canvas = makeCanvas();
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::NodeCapture::capture(canvas, 1.0f));
        benchmark::DoNotOptimize(engine::NodeCapture::capture(canvas, kIconScale));
        engine::AutoreleasePool::getInstance().drain();
    }
    canvas->release();
}

void BM_TwoBareJpegEncodes(benchmark::State& state)
{
    engine::Node* canvas = makeCanvas();
    engine::Image* picture = engine::NodeCapture::capture(canvas, 1.0f);
    engine::Image* icon = engine::NodeCapture::capture(canvas, kIconScale);
    tjhandle encoder = tjInitCompress();
    for (auto _ : state) {
        for (engine::Image* image : {picture, icon}) {
            unsigned char* buffer = nullptr;
            unsigned long size = 0;
            if (tjCompress2(encoder, image->getData(), image->getWidth(), 0, image->getHeight(), TJPF_RGBA, &buffer,
                            &size, TJSAMP_444, engine::Image::kDefaultJpegQuality, TJFLAG_ACCURATEDCT) != 0) {
                state.SkipWithError("encode failed");
            }
            benchmark::DoNotOptimize(size);
            tjFree(buffer);
        }
    }
    tjDestroy(encoder);
    canvas->release();
}

} // namespace

BENCHMARK(BM_GallerySave)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_GallerySaveDisk)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TwoCaptures)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_TwoBareJpegEncodes)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
