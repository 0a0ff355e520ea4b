/*
 * Builds galleries for the tests and reads them back as raw files and counters. saveDrawing()
 * sends a canvas through the real save, while writePair() goes straight to DataManager and sets no
 * counter itself. Files and counters are read separately, so that a test can compare them.
 */
#include "GalleryFixture.h"

#include "paint/DataManager.h"
#include "paint/GallerySave.h"
#include "paint/Lib.h"

#include "engine/Clock.h"
#include "engine/LayerColor.h"
#include "engine/SpriteFrameCache.h"
#include "engine/UserDefault.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

void GalleryFixture::SetUp()
{
    bootServices();
    Lib::window_object = engine::Size(kWidth, kHeight);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("images/uigame.plist");
}

void GalleryFixture::TearDown()
{
    // Balances the retain in makeCanvas(); a test that runs SetUp() again keeps its earlier
    // canvases until here.
    for (engine::Node* canvas : canvases_) canvas->release();
    canvases_.clear();
    GameFixture::TearDown();
}

engine::Node* GalleryFixture::makeCanvas(int shade)
{
    engine::LayerColor* canvas = engine::LayerColor::create(engine::Color4B(250, 250, 250, 255), 400, 240);
    // Stays within 40 to 239 for shades from 0: shade 2 gives 146, shade 4 wraps to 52.
    // GallerySceneTest repeats this formula to recognise a drawing.
    uint8_t level = static_cast<uint8_t>(40 + (shade * 53) % 200);
    engine::LayerColor* stripe = engine::LayerColor::create(engine::Color4B(level, 30, 255 - level, 255), 400, 80);
    stripe->setPosition(engine::Vec2(0, 80));
    canvas->addChild(stripe);
    canvas->retain();
    canvases_.push_back(canvas);
    return canvas;
}

bool GalleryFixture::saveDrawing(int shade)
{
    engine::Clock::advance(1);
    // The scale makes the icon 330 x 198.
    return GallerySave(makeCanvas(shade), 330.0f / 400).run();
}

void GalleryFixture::writePair(int index, const std::string& text)
{
    engine::Clock::advance(1);
    DataManager::getInstance()->writeToFile(DataManager::picturePath(index), text);
    DataManager::getInstance()->writeToFile(DataManager::iconPath(index), text);
}

std::map<std::string, std::string> GalleryFixture::folder() const
{
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(h.writablePath())) {
        std::string name = entry.path().filename().string();
        if (name != "settings.xml") files[name] = readFile(name);
    }
    return files;
}

std::map<std::string, std::string> GalleryFixture::pairFiles() const
{
    std::map<std::string, std::string> files;
    // The prefix also matches "imageDataIcon", so a whole pair gives two entries; staged "Next"
    // files are left out.
    for (const auto& [name, bytes] : folder())
        if (name.rfind("imageData", 0) == 0 && name.find("Next") == std::string::npos) files[name] = bytes;
    return files;
}

int GalleryFixture::pairsOnDisk()
{
    int pairs = 0;
    // Tries every index, so pairs beyond a gap still count.
    for (int i = 0; i < DataManager::kMaxPictures; ++i) pairs += DataManager::pairExists(i) ? 1 : 0;
    return pairs;
}

int GalleryFixture::pictureCounter() { return engine::UserDefault::getInstance()->getIntegerForKey("STTIMAGE", 0); }

int GalleryFixture::iconCounter() { return engine::UserDefault::getInstance()->getIntegerForKey("STTIMAGE_ICON", 0); }

std::string GalleryFixture::readFile(const std::string& name) const
{
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(h.writablePath() + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
