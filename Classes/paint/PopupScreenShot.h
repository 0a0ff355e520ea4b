#pragma once

#include "engine/Layer.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <functional>
#include <string>

namespace engine {
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
}
} // namespace engine

// The paint scene's snapshot popup: a dimmed full-screen background that takes every touch
// while the popup is shown, a frame with the preview of the canvas, and cancel, photo-album and
// gallery buttons. Created hidden with the paint scene and shown for each snapshot. The canvas
// container it captures is set once (setCanvas) and kept alive by the popup.
class PopupScreenShot : public engine::Layer {
public:
    // Tag of the preview sprite.
    static constexpr int kPreviewTag = 1000;
    static constexpr const char* kAlbumName = "Tarvik_RimMosaicGame";

    // A hidden popup laid out on Lib::window_object; nullptr when it cannot be built.
    static PopupScreenShot* create();
    // A hidden popup that captures `canvas` (the canvas container) and its icon at `iconScale`.
    static PopupScreenShot* createFor(engine::Node* canvas, float iconScale);

    void setCanvas(engine::Node* canvas, float iconScale);
    // The camera's step after its sound: frame and buttons, a fresh preview, the popup shown.
    void openSnapshot();

    // Shows the frame and the three buttons.
    void showContentForScreenShot();
    // Captures the canvas and shows it as the preview (tag 1000).
    void actionSnapshot();
    // Photo-album button: hides the contents, saves 0.1 s later, hides the popup after 2 s.
    void saveSnapshot();
    // Saves the canvas as "RimMosaic.jpg" and, only when that worked, hands it to the album.
    void saveImage();
    // Gallery button: hides the contents, saves 0.1 s later, hides the popup after 1.5 s.
    void saveToGallery();
    // Saves the canvas and its icon as a new gallery pair (GallerySave).
    void saveGallery();

    std::string getDescription() const override { return "PopupScreenShot"; }

private:
    bool build();
    engine::ui::Button* addButton(const char* frame, float x, float y);
    bool onBackgroundTouch(engine::Touch* touch, engine::Event* event);
    void setContentVisible(bool visible);
    // Runs `then` after `seconds` of scaled time on the timer sprite.
    void later(float seconds, std::function<void()> then);

    // Visible size in points, from Lib::window_object.
    float w_ = 0;
    float h_ = 0;
    // Preview scale, 500 / (w - 326), and the frame's y scale, h x preview scale / 323.
    float previewScale_ = 1;
    float frameScaleY_ = 1;
    // Children of the popup, owned by it.
    engine::Sprite* timer_ = nullptr;
    engine::Sprite* background_ = nullptr;
    engine::Sprite* frame_ = nullptr;
    engine::ui::Button* cancelButton_ = nullptr;
    engine::ui::Button* saveButton_ = nullptr;
    engine::ui::Button* galleryButton_ = nullptr;
    // The canvas container to capture; null until set.
    engine::RefPtr<engine::Node> canvas_;
    // Scale of the gallery icon (330 / canvas width).
    float iconScale_ = 1;
};
