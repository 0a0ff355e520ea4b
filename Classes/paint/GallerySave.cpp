#include "paint/GallerySave.h"

#include "app/SettingKeys.h"
#include "paint/CanvasSnapshot.h"
#include "paint/DataManager.h"

#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

std::string writable() { return engine::FileUtils::getInstance()->getWritablePath(); }

void removeIfPresent(const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (files->isFileExist(path)) {
        files->removeFile(path);
    }
}

} // namespace

GallerySave::GallerySave(engine::Node* canvas, float iconScale) : canvas_(canvas), iconScale_(iconScale) {}

std::string GallerySave::picturePath() { return writable() + "/RimMosaic.jpg"; }

std::string GallerySave::iconPath() { return writable() + "/RimMosaicIcon.jpg"; }

std::string GallerySave::stagedPicturePath() { return writable() + "imageDataNext.json"; }

std::string GallerySave::stagedIconPath() { return writable() + "imageDataIconNext.json"; }

bool GallerySave::step()
{
    if (stage_ == Stage::DONE || stage_ == Stage::FAILED) {
        return false;
    }
    if (!runStage()) {
        return false;
    }
    stage_ = static_cast<Stage>(static_cast<int>(stage_) + 1);
    return stage_ != Stage::DONE;
}

bool GallerySave::run()
{
    while (step()) {}
    return stage_ == Stage::DONE;
}

bool GallerySave::runStage()
{
    switch (stage_) {
    case Stage::PICTURE_JPEG: return writeJpeg(1.0f, picturePath(), pictureText_);
    case Stage::ICON_JPEG: return writeJpeg(iconScale_, iconPath(), iconText_);
    case Stage::CHOOSE_PAIR: return choosePair();
    case Stage::STAGE_PICTURE: return stageFile(stagedPicturePath(), std::move(pictureText_));
    case Stage::STAGE_ICON: return stageFile(stagedIconPath(), std::move(iconText_));
    case Stage::PLACE_ICON: iconPlaced_ = place(stagedIconPath(), DataManager::iconPath(index_)); return iconPlaced_;
    case Stage::PLACE_PICTURE: return place(stagedPicturePath(), DataManager::picturePath(index_));
    case Stage::COUNT: storeCounters(); return true;
    case Stage::DONE:
    case Stage::FAILED: break;
    }
    return false;
}

bool GallerySave::writeJpeg(float scale, const std::string& path, std::string& base64)
{
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    // The bytes are encoded here and written as they are, so the file need not be read back.
    engine::Image* image = CanvasSnapshot::capture(canvas_.get(), scale);
    std::vector<uint8_t> bytes;
    if (image && image->getDataLen() > 0) {
        image->encodeJpeg(bytes);
    }
    if (!CanvasSnapshot::writeJpeg(bytes, path)) {
        fail("the JPEG save failed");
        return false;
    }
    base64 = engine::Base64::encode(bytes);
    return true;
}

bool GallerySave::choosePair()
{
    DataManager* data = DataManager::getInstance();
    data->tidyPairs();
    int count = engine::UserDefault::getInstance()->getIntegerForKey(SettingKeys::kPictureCount, 0);
    replacing_ = count >= DataManager::kMaxPictures;
    index_ = replacing_ ? data->oldestPair(count) : count;
    return true;
}

bool GallerySave::stageFile(const std::string& path, std::string base64)
{
    try {
        DataManager::getInstance()->writeToFile(path, std::move(base64));
    } catch (const std::runtime_error& error) {
        fail(error.what());
        return false;
    }
    return true;
}

bool GallerySave::place(const std::string& staged, const std::string& target)
{
    if (!engine::FileUtils::getInstance()->renameFile(staged, target)) {
        fail("a file could not take its pair number");
        return false;
    }
    return true;
}

void GallerySave::storeCounters()
{
    if (replacing_) {
        return;
    }
    engine::UserDefault* settings = engine::UserDefault::getInstance();
    settings->setIntegerForKey(SettingKeys::kPictureCount, index_ + 1);
    settings->setIntegerForKey(SettingKeys::kIconCount, index_ + 1);
    if (!settings->flush()) {
        engine::log("saveGallery: the counters were not stored; the gallery recounts the pairs");
    }
}

void GallerySave::fail(const char* what)
{
    engine::log("saveGallery: %s; nothing was saved", what);
    removeIfPresent(stagedPicturePath());
    removeIfPresent(stagedIconPath());
    if (iconPlaced_ && !replacing_) {
        removeIfPresent(DataManager::iconPath(index_));
    }
    if (iconPlaced_ && replacing_) {
        engine::log("saveGallery: pair %d keeps its picture with the new icon", index_);
    }
    stage_ = Stage::FAILED;
}
