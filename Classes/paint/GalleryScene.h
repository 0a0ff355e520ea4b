#pragma once

#include "app/AdsScene.h"

#include "engine/Vec2.h"

#include <string>
#include <vector>

namespace engine {
class Node;
class Ref;
class Scene;
class Sprite;
class Touch;
class Event;
namespace ui {
class Button;
class PageView;
class ScrollView;
} // namespace ui
} // namespace engine

class SpriteContainer;

// The studio's gallery: the saved drawings as icons in pages of six (three columns, two rows),
// paged with arrows or a swipe; an icon zooms its full picture into a frame with back and
// recycle (delete) buttons; home returns to the vehicle chooser. The files on disk are the
// truth: opening tidies the pairs and shows one cell per index holding a picture or an icon (an
// empty cell for a missing icon, an empty frame for a missing picture), and a delete renumbers
// them and re-derives every icon's tag from them. Invariants: the icon buttons and cells are
// parallel lists sorted by tag, and an icon's tag is the pair number of the drawing it opens.
// No ad step runs here.
class GalleryScene : public AdsScene {
public:
    static constexpr int kPerPage = 6;

    GalleryScene();
    ~GalleryScene() override;

    // A scene holding a new gallery; an empty scene when the gallery cannot be built.
    static engine::Scene* createScene();
    // A sprite of the JPEG in `text` (Base64); nullptr, after "ERROR CREATING IMAGE WITH
    // BASE64", when it does not decode.
    static engine::Sprite* createWithBase64(const std::string& text);

    bool init() override;

    // Shows the full picture of pair `index` in the zoom frame (an empty frame when it is absent).
    void createPicture(int index);
    // Icon tap (on "ended", while the buttons are enabled): zooms its picture in.
    void onButtonChosenItemGallery(engine::Ref* sender, int type);
    // Back: the zoom view flies out to the right and hides.
    void actionBackToGallery();
    // Recycle: zooms out and deletes the shown drawing.
    void deletePicture();
    // Places every icon in its page slot (run one frame after building).
    void positionForButton();

    int getPictureCount() const { return pictureCount_; }
    int getPageCount() const { return pageCount_; }
    const std::vector<engine::ui::Button*>& getIconButtons() const { return buttons_; }

    std::string getDescription() const override { return "GalleryScene"; }

private:
    void buildBackground();
    void buildButtons();
    // The icons of `cells` (indices holding a file) in pages of six.
    void buildPages(const std::vector<int>& cells);
    void buildZoomView();
    engine::ui::Button* addFrameButton(const char* frame, const char* name, engine::Node* parent, int z);
    // Runs `then` on the "ended" event while the buttons are enabled, after the click.
    void onEnded(engine::ui::Button* button, void (GalleryScene::*then)());
    void goHome();
    void previousPage();
    void nextPage();
    void addIcon(engine::Node* page, int index);
    bool onBackdropTouch(engine::Touch* touch, engine::Event* event);
    // Re-tags the icons after a delete from `layout` (the old pair number now at each index).
    void retag(const std::vector<int>& layout);
    void later(float seconds, void (GalleryScene::*then)());
    void enableButtons() { buttonsEnabled_ = true; }

    // Visible size in points (Lib::window_object).
    float w_ = 0;
    float h_ = 0;
    // Hidden timer sprite of the delayed steps; child of the scene.
    engine::Sprite* timer_ = nullptr;
    // The home, arrow, back, recycle and icon buttons act only while true.
    bool buttonsEnabled_ = true;
    engine::ui::Button* homeButton_ = nullptr;
    engine::ui::Button* nextButton_ = nullptr;
    engine::ui::Button* previousButton_ = nullptr;
    engine::ui::PageView* pageView_ = nullptr;
    // ceil(cells / 6), fixed while the scene lives.
    int pageCount_ = 0;
    // Indices up to the last cell: counted when the scene is built, recounted after each delete.
    int pictureCount_ = 0;
    // Centre of the icon grid, (W / 2, H / 2 + 21).
    engine::Vec2 gridOrigin_;
    // Icon cells and buttons in tag order, each retained by the scene and released by it.
    std::vector<engine::ui::ScrollView*> cells_;
    std::vector<engine::ui::Button*> buttons_;
    // Transparent layer of the zoom view; hidden when nothing is zoomed.
    engine::LayerColor* overlay_ = nullptr;
    engine::Sprite* backdrop_ = nullptr;
    engine::Sprite* pictureFrame_ = nullptr;
    // 492.8 / (W - 326), and H x picture scale / 343.
    float pictureScale_ = 1;
    float frameHeightFactor_ = 1;
    engine::ui::Button* backButton_ = nullptr;
    engine::ui::Button* recycleButton_ = nullptr;
    // The full picture while zoomed; null otherwise.
    engine::Sprite* shownPicture_ = nullptr;
    // Holds frame, picture and the two buttons; it zooms in and out.
    SpriteContainer* pictureContainer_ = nullptr;
    // Pair number of the zoomed picture.
    int currentPicture_ = 0;
};
