#include "paint/GallerySave.h"

#include "app/Settings.h"
#include "paint/CanvasSnapshot.h"
#include "paint/DataManager.h"
#include "paint/PairMoves.h"

#include "engine/Base64.h"
#include "engine/Clock.h"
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
    case Stage::PICTURE_JPEG: return writePictureJpeg();
    case Stage::ICON_JPEG: return writeIconJpeg();
    case Stage::CHOOSE_PAIR: return choosePair();
    case Stage::STAGE_ICON: return stageFile(DataManager::stagedIconPath(index_), iconText_);
    case Stage::STAGE_PICTURE: return stageFile(DataManager::stagedPicturePath(index_), pictureText_.get());
    case Stage::PLACE_ICON: return placeIcon();
    case Stage::PLACE_PICTURE: return placePicture();
    case Stage::COUNT: storeCounters(); return true;
    case Stage::DONE:
    case Stage::FAILED: break;
    }
    return false;
}

GallerySave::Encoded GallerySave::encode(const engine::Image* image, bool withText)
{
    Encoded encoded;
    if (image && image->getDataLen() > 0 && image->encodeJpeg(encoded.bytes) && withText) {
        encoded.text = engine::Base64::encode(encoded.bytes);
    }
    return encoded;
}

bool GallerySave::writePictureJpeg()
{
    engine::TextureCache::getInstance()->removeTextureForKey(picturePath());
    engine::TextureCache::getInstance()->removeTextureForKey(iconPath());
    // Both renders happen here, on the main thread; the encodes touch only their own pixels, so
    // the icon's runs meanwhile on another core, and so does the picture's Base64 text while the
    // files are written. Every file operation stays on this thread, in its fixed order. The
    // bytes are written as they are, so the files need not be read back.
    engine::Image* picture = CanvasSnapshot::capture(canvas_.get(), 1.0f);
    iconImage_ = CanvasSnapshot::capture(canvas_.get(), iconScale_);
    iconEncode_ = std::async(std::launch::async, &GallerySave::encode, iconImage_.get(), true);
    pictureJpeg_ = encode(picture, false).bytes;
    if (!writeJpeg(picturePath(), pictureJpeg_)) {
        return false;
    }
    pictureText_ = std::async(std::launch::async, [this] { return engine::Base64::encode(pictureJpeg_); });
    return true;
}

bool GallerySave::writeIconJpeg()
{
    Encoded encoded = iconEncode_.get();
    iconImage_ = nullptr;
    if (!writeJpeg(iconPath(), encoded.bytes)) {
        return false;
    }
    iconText_ = std::move(encoded.text);
    return true;
}

bool GallerySave::writeJpeg(const std::string& path, const std::vector<uint8_t>& bytes)
{
    if (!CanvasSnapshot::writeJpeg(bytes, path)) {
        fail("the JPEG save failed");
        return false;
    }
    return true;
}

bool GallerySave::choosePair()
{
    DataManager* data = DataManager::getInstance();
    data->tidyPairs();
    PairMoves::Files files = PairMoves::scan();
    // Only on dense cells with nothing unfinished is the next free index the count.
    if (!files.dense() || files.staged() || files.journal) {
        fail("the gallery could not be put in order");
        return false;
    }
    int cells = files.cells();
    replacing_ = cells >= DataManager::kMaxPictures;
    index_ = replacing_ ? data->oldestPair(cells) : cells;
    savedAt_ = engine::Clock::now().seconds;
    return true;
}

bool GallerySave::stageFile(const std::string& path, const std::string& base64)
{
    try {
        DataManager::getInstance()->writeToFile(path, base64, savedAt_);
    } catch (const std::runtime_error& error) {
        fail(error.what());
        return false;
    }
    return true;
}

bool GallerySave::placeIcon()
{
    // Replacing: the old icon goes in this one rename; the old picture stays until the next.
    if (!engine::FileUtils::getInstance()->renameFile(DataManager::stagedIconPath(index_),
                                                      DataManager::iconPath(index_))) {
        fail("the icon could not take its pair number");
        return false;
    }
    return true;
}

bool GallerySave::placePicture()
{
    if (engine::FileUtils::getInstance()->renameFile(DataManager::stagedPicturePath(index_),
                                                     DataManager::picturePath(index_))) {
        return true;
    }
    // The new icon already holds the pair: the save can only go forward, as the tidy does.
    if (DataManager::getInstance()->finishStagedSaves()) {
        return true;
    }
    engine::log("saveGallery: the picture of pair %d waits under its staging name; the gallery places it when it "
                "opens",
                index_);
    stage_ = Stage::FAILED;
    return false;
}

void GallerySave::storeCounters()
{
    if (replacing_) {
        return;
    }
    engine::UserDefault* settings = Settings::store();
    settings->setIntegerForKey(SettingKeys::kPictureCount, index_ + 1);
    settings->setIntegerForKey(SettingKeys::kIconCount, index_ + 1);
    if (!settings->flush()) {
        engine::log("saveGallery: the counters were not stored; the gallery recounts the pairs");
    }
}

void GallerySave::fail(const char* what)
{
    engine::log("saveGallery: %s; nothing was saved", what);
    // The picture first: a staged picture alone would say that the icon took its pair name.
    if (index_ >= 0) {
        removeIfPresent(DataManager::stagedPicturePath(index_));
        removeIfPresent(DataManager::stagedIconPath(index_));
    }
    stage_ = Stage::FAILED;
}
