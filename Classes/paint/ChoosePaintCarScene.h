#pragma once

#include "app/AdsScene.h"

#include "engine/RefPtr.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <vector>

namespace engine {
class EventCustom;
class Ref;
class Scene;
class Sprite;
namespace ui {
class Button;
class PageView;
} // namespace ui
} // namespace engine

// The entrance of the colouring studio: pages of four drawing buttons, one per drawing of
// car_paint_list, with home, gallery and page buttons. Tapping a drawing remembers it in Lib,
// asks for an interstitial and, when the ad event arrives, fades to the paint scene.
// Invariant: home, gallery and drawing buttons act only while buttonsEnabled_, which turns true
// 0.5 s after the scene is built and false for good once one of them acted (until a switch
// fails, which gives the buttons back).
class ChoosePaintCarScene : public AdsScene {
public:
    // A scene holding a new chooser; nullptr (logged) when the chooser cannot be built.
    static engine::Scene* createScene();

    ChoosePaintCarScene();
    ~ChoosePaintCarScene() override;

    bool init() override;
    // Steps the ad, then remembers the page shown while the buttons are enabled.
    void update(float dt) override;
    // Goes on to the paint scene 0.3 s after the requested ad is done.
    void onAdmobInterstitialEvent(engine::EventCustom* event) override;

    // Starts the studio music when the music setting is on.
    void soundBg();
    // A drawing button: chooses its drawing (the tag) and asks for an ad.
    void onButtonChosenPaintClicked(engine::Ref* sender, engine::ui::Widget::TouchEventType type);
    // Places each page's four drawing buttons about the page's frame.
    void positionForButton();

private:
    void buildBackground();
    void buildButtons();
    void buildPages();
    engine::ui::Button* addFrameButton(const char* frame);
    void goHome();
    void goToGallery();
    void turnPage(int step);
    // Runs `step` after `delay` seconds on the timer sprite.
    void later(float delay, std::function<void()> step);

    bool buttonsEnabled_ = false;
    // Hidden sprite that runs the delayed steps; owned by the layer.
    engine::Sprite* timerSprite_ = nullptr;
    // Children of the layer, null when their picture is missing.
    engine::Sprite* background_ = nullptr;
    engine::ui::Button* homeButton_ = nullptr;
    engine::ui::Button* galleryButton_ = nullptr;
    engine::ui::Button* nextButton_ = nullptr;
    engine::ui::Button* prevButton_ = nullptr;
    engine::ui::PageView* pageView_ = nullptr;
    int buttonZOrder_ = 500;
    int pageViewZOrder_ = 400;
    // Drawing buttons in drawing order (index = tag), retained.
    std::vector<engine::RefPtr<engine::ui::Button>> drawingButtons_;
    // The frame picture of the page built last; every page's frame has its position.
    engine::Sprite* frameSprite_ = nullptr;
    int pageCount_ = 0;
    // The page shown when the scene is built (Lib::index_pageview_car_paint).
    int currentPage_ = 0;
};
