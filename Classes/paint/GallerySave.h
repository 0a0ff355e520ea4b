#pragma once

#include "engine/Image.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <cstdint>
#include <future>
#include <string>
#include <vector>

// One save of the canvas into the gallery, run as a fixed sequence of steps so that a failure
// or a kill between any two of them never loses or alters an earlier drawing, and leaves the
// new one wholly there or wholly absent. Both JPEG files are written first (the icon's encode
// and the picture's Base64 text are made on other cores meanwhile; every file operation stays
// on the calling thread, in its fixed order). Both JSON files, stamped with one save time, go
// to staging names that carry the pair number (the icon first); then the icon takes its pair
// name, then the picture; the counters move last, together. So a staged icon means nothing was
// placed yet (the save is taken back), and a staged picture alone means the icon is placed
// (the save is finished): DataManager::finishStagedSaves() does either at the next tidy. A
// failed step before the icon's rename logs one line, takes back what this save staged and
// leaves both counters as they were; a refused picture rename is retried once through that
// same tidy.
class GallerySave {
public:
    // The stages in the order they run.
    enum class Stage {
        PICTURE_JPEG,
        ICON_JPEG,
        CHOOSE_PAIR,
        STAGE_ICON,
        STAGE_PICTURE,
        PLACE_ICON,
        PLACE_PICTURE,
        COUNT,
        DONE,
        FAILED
    };

    // Saves `canvas` (the paint scene's canvas container, kept alive while the save runs) at
    // scale 1 and its icon at `iconScale`.
    GallerySave(engine::Node* canvas, float iconScale);

    // Runs the next stage; false once the save is over (done or failed).
    bool step();
    // Runs every remaining stage; true when the save is done.
    bool run();
    Stage stage() const { return stage_; }

    // The JPEG files beside the pairs, rewritten by every save.
    static std::string picturePath();
    static std::string iconPath();

private:
    // A JPEG encode and its Base64 text.
    struct Encoded {
        std::vector<uint8_t> bytes;
        std::string text;
    };

    bool runStage();
    // Captures both pictures, encodes the icon on another thread and the picture here, writes
    // the picture's JPEG file and starts its Base64 text on another thread.
    bool writePictureJpeg();
    // Waits for the icon's encode and writes its JPEG file.
    bool writeIconJpeg();
    bool writeJpeg(const std::string& path, const std::vector<uint8_t>& bytes);
    // The JPEG of `image`, and its Base64 text when `withText`.
    static Encoded encode(const engine::Image* image, bool withText);
    bool choosePair();
    // Takes the text over: each is staged once.
    bool stageFile(const std::string& path, const std::string& base64);
    bool placeIcon();
    bool placePicture();
    void storeCounters();
    // Logs `what`, takes back what this save staged and marks it failed.
    void fail(const char* what);

    engine::RefPtr<engine::Node> canvas_;
    float iconScale_;
    Stage stage_ = Stage::PICTURE_JPEG;
    // The captured icon, kept alive while it is encoded.
    engine::RefPtr<engine::Image> iconImage_;
    // The icon's encode, running from the first stage to the second.
    std::future<Encoded> iconEncode_;
    // The picture's JPEG bytes, and their Base64 text made meanwhile until it is staged.
    std::vector<uint8_t> pictureJpeg_;
    std::future<std::string> pictureText_;
    // The icon's Base64 text; handed over (left empty) when it is staged.
    std::string iconText_;
    // The pair number this save writes; -1 until chosen.
    int index_ = -1;
    // The save time both files carry (epoch seconds), read once when the pair is chosen.
    int64_t savedAt_ = 0;
    // The gallery was full: the pair at index_ is replaced and the counters stay.
    bool replacing_ = false;
};
