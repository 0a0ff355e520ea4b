#pragma once

#include "paint/PaintCanvas.h"
#include "paint/TGestureHandler.h"

#include "engine/Color.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Vec2.h"
#include "engine/ui/Widget.h"

#include <deque>
#include <string>
#include <vector>

namespace engine {
class Event;
class Node;
class ParticleSystem;
class Ref;
class Sprite;
class Touch;
namespace ui {
class Button;
class ListView;
class ScrollView;
} // namespace ui
} // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

class OverwriteRenderTexture;
class PopupScreenShot;
class SpriteContainer;
class TSimpleGestureRecognizer;

// The colouring screen: the chosen drawing's line art over a white canvas, tool buttons on the
// right, the pencil, bucket or sticker panel on the left and a column of shades. Strokes stay in
// the line-art area where they began, fills cover a whole area, stickers are placed and deleted,
// two fingers zoom (1..3) and pan the canvas. The tool state lives on in Lib; canvas, zoom and
// stickers end with the scene. Touches and buttons act only while active; fill ready and lock
// ready guard against double work (and block back) while a fill or a lock area is in progress.
class PaintCarScene : public engine::Scene, public TGestureHandler {
public:
    // The scene, autoreleased, or nullptr when it cannot be built.
    static PaintCarScene* createScene();

    // The current pinch began on the canvas container.
    static bool pinchInsideNode;

    bool onGesturePinch(TGesturePinch* gesture) override;
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

    bool init() override;
    void onExit() override;
    void update(float dt) override;

    void soundBg();

    // Tools.
    void floodFillMod();
    void drawMod();
    void stickerMod();
    void resetPaint();
    void screenShot();
    void eraserDraw();
    void eraserFill();
    void setDrawColor(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void setFillColor(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    // The colour-family button's callback; the node's tint setter stays reachable beside it.
    using engine::Scene::setColor;
    void setColor(engine::Ref* sender, engine::ui::Widget::TouchEventType event);
    void setSticker(engine::Ref* sender, engine::ui::Widget::TouchEventType event);

    // Painting, in the line art's space (integers, origin bottom-left).
    void floodFill(int x, int y);
    void setLockArea(int x, int y);
    void drawCircle(int x, int y, int radius);
    void drawLine(int x0, int y0, int x1, int y1);
    void setSoundDraw();

    // What tests and the snapshot popup read.
    SpriteContainer* getCanvasContainer() const { return canvasContainer_; }
    engine::Sprite* getLineArtSprite() const { return lineArtSprite_; }
    OverwriteRenderTexture* getCanvas() const { return canvas_; }
    float getIconScale() const { return iconScale_; }
    bool isFillReady() const { return fillReady_; }

    PaintCarScene();
    ~PaintCarScene() override;

private:
    // Building.
    void createBoards();
    void createRightColumn();
    void createModeMarker();
    void createContentDraw();
    void createContentFill();
    void createContentSticker();
    void createListSticker();
    void createContentColor();
    void createCanvas();
    void initGestureRecognizer();
    void setGuideFill();
    void setPositionForListSticker();
    void addTouchListener();

    // One left panel of family buttons (pencil or bucket), see createContentDraw.
    struct FamilyPanel;
    void buildFamilyPanel(FamilyPanel& panel, bool pencil);
    void chooseFamily(FamilyPanel& panel, int tag, bool pencil);
    void chooseEraser(FamilyPanel& panel, bool pencil);
    void showShadesOf(int family);
    void selectMode(bool fill, bool draw, bool sticker, engine::Node* button);

    // Helpers.
    engine::ui::Button* frameButton(const std::string& frame, float y, void (PaintCarScene::*action)());
    engine::ParticleSystem* sparkle(engine::Node* marker, const engine::Vec2& at);
    void runMarkerPath(engine::ParticleSystem* sparkle, float width, float height);
    void after(float seconds, std::function<void()> step);
    // The canvas drawn white again.
    void drawWhitePaper();
    // A world point in the line art's space.
    engine::Vec2 toLineArt(const engine::Vec2& world) const;
    bool insideContainerBox(const engine::Vec2& world) const;
    void back();
    void placeOrDeleteSticker(const engine::Vec2& world, bool needsCanvas);
    void panBy(const engine::Vec2& delta);
    void endFirstFinger();
    void onStickerListMoved();
    void scrollStickerTo(int item);
    void finishGuide();

    engine::Sprite* timer_ = nullptr;
    // Buttons and touches act.
    bool active_ = true;
    // The scene's music; the audio engine's invalid id while none plays.
    int musicId_ = -1;
    engine::Sprite* leftBoard_ = nullptr;
    engine::Sprite* rightBoard_ = nullptr;
    engine::Sprite* modeMarker_ = nullptr;
    // Z order of boards, buttons, panels and the shade board.
    int panelZ_ = 500;
    engine::ui::Button* cameraButton_ = nullptr;
    engine::ui::Button* whitePaperButton_ = nullptr;
    engine::ui::Button* stickerButton_ = nullptr;
    engine::ui::Button* pencilButton_ = nullptr;
    engine::ui::Button* bucketButton_ = nullptr;
    engine::ui::Button* backButton_ = nullptr;

    // A left panel of an eraser and eight family buttons with its two sparkling markers.
    struct FamilyPanel {
        SpriteContainer* panel = nullptr;
        engine::ui::Button* eraser = nullptr;
        std::vector<engine::RefPtr<engine::ui::Button>> families;
        engine::Sprite* eraserMarker = nullptr;
        engine::Sprite* colorMarker = nullptr;
        // 0..7, -1 for the eraser.
        int familyIndex = 0;
    };
    FamilyPanel pencilPanel_;
    FamilyPanel bucketPanel_;

    engine::Color4F pencilColor_;
    engine::Color4F bucketColor_;
    // False while a fill is drawn and for 0.2 s after.
    bool fillReady_ = true;
    bool bucketMode_ = true;
    bool pencilMode_ = false;
    bool deleteSticker_ = false;
    bool stickerMode_ = false;
    // False from a lock-area computation until the next frame.
    bool lockReady_ = true;

    engine::Sprite* shadeBoard_ = nullptr;
    // Tag = palette index, 35 buttons.
    std::vector<engine::RefPtr<engine::ui::Button>> shadeButtons_;
    engine::Sprite* canvasBacking_ = nullptr;

    engine::ui::ListView* stickerList_ = nullptr;
    float stickerGap_ = 20;
    std::vector<engine::RefPtr<engine::ui::Button>> stickerButtons_;
    SpriteContainer* stickerPanel_ = nullptr;
    // Sticker item at the centre of the list, 0..17.
    int currentStickerItem_ = 0;

    std::string layoutPath_;
    std::string lineArtPath_;
    // Everything that zooms and pans; at the canvas home position after building.
    SpriteContainer* canvasContainer_ = nullptr;
    engine::Vec2 canvasHome_;
    engine::ui::ScrollView* lineArtView_ = nullptr;
    engine::ui::ScrollView* artworkView_ = nullptr;
    engine::Sprite* lineArtSprite_ = nullptr;
    // Canvas width / the layout-file node's width.
    float canvasScale_ = 1;
    // Width and height of the line art in pixels.
    int width_ = 0;
    int height_ = 0;
    // Z orders inside the container's scroll view.
    int canvasZ_ = 150;
    int lineArtZ_ = 200;
    int stickerZ_ = 250;
    OverwriteRenderTexture* canvas_ = nullptr;
    // The line art, the canvas and the lock mask.
    PaintCanvas painter_;
    SpriteContainer* stickerLayer_ = nullptr;
    std::vector<engine::RefPtr<engine::Sprite>> placedStickers_;

    // Last stroke point and current point, line-art space.
    engine::Vec2 lastStrokePoint_;
    engine::Vec2 currentPoint_;
    bool lockOn_ = true;
    int brushRadius_ = PaintCanvas::kBrushRadius;
    // Stroke points waiting for the next frame.
    std::deque<engine::Vec2> strokeQueue_;
    // The finger left the lock area; the stroke starts again where it comes back.
    bool leftArea_ = false;
    int drawSoundId_ = -1;
    bool drawSoundStarted_ = false;
    std::string stickerPath_;
    // The visible centre in the line art's space.
    engine::Vec2 canvasCentre_;

    // The snapshot popup, hidden until the camera opens it; a child of the scene.
    PopupScreenShot* snapshotPopup_ = nullptr;
    int popupZ_ = 1500;
    engine::RefPtr<TSimpleGestureRecognizer> recognizer_;

    skeleton::SkeletonAnimation* guide_ = nullptr;
    int guideZ_ = 2000;
    // Stored "CHECK_GUIDE" and "CHECK_GUIDE_FILL"; the fill step also becomes done in memory.
    bool guideDone_ = false;
    bool fillGuideDone_ = false;
    // The stroke has moved more than half the radius.
    bool moved_ = false;
    float iconScale_ = 1;
    // A second finger is down.
    bool twoFingers_ = false;
    // Id of the pinch being followed (-1 before the first) and the container's scale when it
    // began; per scene, so that a new scene never mistakes a new pinch for an old one.
    int lastPinchId_ = -1;
    float baseScale_ = 1;
};
