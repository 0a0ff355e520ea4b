#pragma once

#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <string>

// One save of the canvas into the gallery, run as a fixed sequence of steps so that a failure
// or a cut between any two of them never loses or alters an earlier drawing. Both JPEG files
// are written and checked first; both JSON files go to staging names; only when both exist are
// they renamed into one pair number (the icon first, so that a half-finished replacement keeps
// the old full picture); the counters move last, together. A failed step logs one line, takes
// back what this save staged or placed for a new number, and leaves both counters as they were.
class GallerySave {
public:
    // The stages in the order they run.
    enum class Stage {
        PICTURE_JPEG,
        ICON_JPEG,
        CHOOSE_PAIR,
        STAGE_PICTURE,
        STAGE_ICON,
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
    // Names the JSON files are written under before they take their pair number.
    static std::string stagedPicturePath();
    static std::string stagedIconPath();

private:
    bool runStage();
    // Renders the canvas at `scale`, writes and checks its JPEG file, and turns the bytes into
    // Base64 text.
    bool writeJpeg(float scale, const std::string& path, std::string& base64);
    bool choosePair();
    // Takes the text over: each is staged once.
    bool stageFile(const std::string& path, std::string base64);
    bool place(const std::string& staged, const std::string& target);
    void storeCounters();
    // Logs `what`, removes what this save left and marks it failed.
    void fail(const char* what);

    engine::RefPtr<engine::Node> canvas_;
    float iconScale_;
    Stage stage_ = Stage::PICTURE_JPEG;
    // Base64 texts of the two JPEG files; each is handed over (left empty) when it is staged.
    std::string pictureText_;
    std::string iconText_;
    // The pair number this save writes; -1 until chosen.
    int index_ = -1;
    // The gallery was full: the pair at index_ is replaced and the counters stay.
    bool replacing_ = false;
    // The icon already sits under index_ (so a failure after it must take it back).
    bool iconPlaced_ = false;
};
