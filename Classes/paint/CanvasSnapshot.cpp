/*
 * Renders a node at its unzoomed size and stores pictures as files. A save counts only if the
 * writer reports success and the file on disk then has bytes in it. saveJpeg renders through
 * capture first, while writeJpeg takes bytes that are already encoded.
 */
#include "paint/CanvasSnapshot.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/NodeCapture.h"

engine::Image* CanvasSnapshot::capture(engine::Node* canvas, float scale)
{
    if (!canvas) {
        return nullptr;
    }
    float zoomX = canvas->getScaleX();
    float zoomY = canvas->getScaleY();
    // setScale overwrites both axes, so the two factors are read beforehand and put back
    // separately, which keeps an unequal zoom intact.
    canvas->setScale(1.0f);
    engine::Image* image = engine::NodeCapture::capture(canvas, scale);
    canvas->setScaleX(zoomX);
    canvas->setScaleY(zoomY);
    return image;
}

bool CanvasSnapshot::saveJpeg(engine::Node* canvas, float scale, const std::string& path)
{
    engine::Image* image = capture(canvas, scale);
    bool saved = image && image->getDataLen() > 0 && image->saveToFile(path, true);
    if (!saved || engine::FileUtils::getInstance()->getFileSize(path) <= 0) {
        engine::log("snapshot: the picture could not be saved to %s", path.c_str());
        return false;
    }
    return true;
}

bool CanvasSnapshot::writeJpeg(const std::vector<uint8_t>& bytes, const std::string& path)
{
    engine::FileUtils* files = engine::FileUtils::getInstance();
    bool saved = !bytes.empty() && files->writeDataToFile(bytes, path);
    if (!saved || files->getFileSize(path) <= 0) {
        engine::log("snapshot: the picture could not be saved to %s", path.c_str());
        return false;
    }
    return true;
}
