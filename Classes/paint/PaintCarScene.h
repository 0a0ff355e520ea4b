#pragma once

#include "paint/FamilyPanel.h"
#include "paint/PaintCanvas.h"
#include "paint/TGestureHandler.h"

#include "engine/Color.h"
#include "engine/RefPtr.h"
#include "engine/Scene.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "engine/ui/Widget.h"

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Event;
class Node;
class Ref;
class Sprite;
class Touch;
namespace ui {
class Button;
class ScrollView;
} // namespace ui
} // namespace engine
namespace skeleton {
class SkeletonAnimation;
}

class OverwriteRenderTexture;
class PopupScreenShot;
class ShadeBoard;
class SpriteContainer;
class StickerPanel;
class TSimpleGestureRecognizer;

// The colouring screen: the chosen drawing's line art over a white canvas, tool buttons on the
// right, the pencil, bucket or sticker panel on the left and a column of shades. Strokes stay in
// the line-art area where they began, fills cover a whole area, stickers are placed and deleted,
// two fingers zoom (1..3) and pan the canvas. The tool state lives on in Lib; canvas, zoom and
// stickers end with the scene. Touches and buttons act only while active; fill ready and lock
// ready guard against double work (and block back) while a fill or a lock area is in progress.
// Every node member is a child of the scene or of one of its nodes and lives as long as it.
class PaintCarScene : public engine::Scene, public TGestureHandler {
public:
    // The tool the first finger uses on the canvas; exactly one at a time. Lib keeps it for the
    // next scene as its mode flags (is_mod_fill, is_mod_draw, is_mod_sticker) and, for the two
    // sticker tools, is_delete_sticker.
    enum class Tool { BUCKET, PENCIL, STICKER, DELETE_STICKER };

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
    // The shade button's callback; the node's tint setter stays reachable beside it.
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
    // Building the scene.
    void loadSheets();
    void copyToolsFromLib();
    void createBackground();
    void createBoards();
    void createRightColumn();
    void createModeMarker();
    void createContentDraw();
    void createContentFill();
    FamilyPanel* createFamilyPanel(FamilyPanel::Kind kind, int familyIndex);
    void createContentSticker();
    void createListSticker();
    void createContentColor();
    void initGestureRecognizer();
    void setGuideFill();
    void setPositionForListSticker();
    void addTouchListener();
    // The left panels' size: the left board's width, the visible height.
    engine::Size leftPanelSize() const;

    // Building the canvas, in this order.
    void createCanvas();
    void chooseDrawing();
    void createCanvasContainer();
    void createCanvasBacking();
    void createCanvasViews();
    // Returns the layout-file node's width (0 without one).
    float loadArtwork();
    void createLineArtSprite();
    void createRenderTexture();
    void loadLineArt();
    void createStickerLayer(float artworkWidth);

    // Tools.
    void selectMode(Tool tool);
    void showPanelOfTool();
    engine::Node* modeButtonOf(Tool tool) const;
    bool stickerMode() const { return tool_ == Tool::STICKER || tool_ == Tool::DELETE_STICKER; }
    void chooseFamily(FamilyPanel* panel, int tag);
    void chooseEraser(FamilyPanel* panel);
    void stepStickerList(int step);

    // Helpers.
    engine::ui::Button* frameButton(const std::string& frame, float y, void (PaintCarScene::*action)());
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
    void finishGuide();

    // Hidden "images/cham.png" whose actions run the scene's delayed steps.
    engine::Sprite* timer_ = nullptr;
    // Buttons and touches act; false from the back button on.
    bool active_ = true;
    // The scene's looped music; the audio engine's invalid id while none plays.
    int musicId_ = -1;
    // "images/board_left.png" at the visible height, under the left panels.
    engine::Sprite* leftBoard_ = nullptr;
    // "images/board_right.png" at the visible height, under the right column's buttons.
    engine::Sprite* rightBoard_ = nullptr;
    // Invisible copy of a tool button on the chosen mode's button, turning its sparkle round.
    engine::Sprite* modeMarker_ = nullptr;
    // Z order of boards, buttons, panels and the shade board.
    int panelZ_ = 500;
    // "camera_bt.png": opens the snapshot popup.
    engine::ui::Button* cameraButton_ = nullptr;
    // "white_paper_bt.png": clears the canvas, the zoom and the stickers.
    engine::ui::Button* whitePaperButton_ = nullptr;
    // "sticker_bt.png": sticker mode.
    engine::ui::Button* stickerButton_ = nullptr;
    // "pencil_bt.png": pencil mode.
    engine::ui::Button* pencilButton_ = nullptr;
    // "paint_bt.png": bucket mode.
    engine::ui::Button* bucketButton_ = nullptr;
    // "prev_bt.png" at scale 0.7: back to the chooser.
    engine::ui::Button* backButton_ = nullptr;

    // The pencil's family panel; it keeps the pencil's family index (-1 eraser).
    FamilyPanel* pencilPanel_ = nullptr;
    // The bucket's family panel; it keeps the bucket's family index (-1 eraser).
    FamilyPanel* bucketPanel_ = nullptr;
    // The stickers' panel with its list.
    StickerPanel* stickerPanel_ = nullptr;
    // The chosen family's five shades; hidden until a family 1..7 is chosen.
    ShadeBoard* shadeBoard_ = nullptr;

    // Colour the pencil paints with: the family's, the eraser's, or a chosen shade (Lib keeps
    // no shade).
    engine::Color4F pencilColor_;
    // Colour the bucket fills with, chosen the same way.
    engine::Color4F bucketColor_;
    // The tool the first finger uses, copied from Lib.
    Tool tool_ = Tool::BUCKET;
    // Picture of the sticker a tap places, copied from Lib.
    std::string stickerPath_;
    // False while a fill is drawn and for 0.2 s after.
    bool fillReady_ = true;
    // False from a lock-area computation until the next frame.
    bool lockReady_ = true;

    // "images/car_csb_slideshow/%s.csb" of the chosen drawing: the artwork under the canvas.
    std::string layoutPath_;
    // "images/car_line/%s.png" of the chosen drawing.
    std::string lineArtPath_;
    // Everything that zooms and pans: the visible size less the two boards' widths.
    SpriteContainer* canvasContainer_ = nullptr;
    // The container's position after building, where white paper puts it back.
    engine::Vec2 canvasHome_;
    // "images/opacity_bg.png", the container's size plus 2 points, under everything in it.
    engine::Sprite* canvasBacking_ = nullptr;
    // Holder of the line art and the canvas, above the artwork's.
    engine::ui::ScrollView* lineArtView_ = nullptr;
    // Holder of the layout file's artwork.
    engine::ui::ScrollView* artworkView_ = nullptr;
    // The chosen line art, at the canvas scale.
    engine::Sprite* lineArtSprite_ = nullptr;
    // Canvas width / the layout-file node's width (1 without one).
    float canvasScale_ = 1;
    // Width of the line art in pixels.
    int width_ = 0;
    // Height of the line art in pixels.
    int height_ = 0;
    // Z order of the canvas in the line-art view, under the line art.
    int canvasZ_ = 150;
    // Z order of the line-art view in the container and of the line art in its view.
    int lineArtZ_ = 200;
    // Z order of the sticker layer in the container, over both views.
    int stickerZ_ = 250;
    // The painted colours, the line art's size; retained by the painter too.
    OverwriteRenderTexture* canvas_ = nullptr;
    // The line art's pixels, the canvas and the lock mask.
    PaintCanvas painter_;
    // Holder of the placed stickers, the layout file's width x the visible height.
    SpriteContainer* stickerLayer_ = nullptr;
    // Placed stickers, oldest first, children of the sticker layer and retained here too.
    std::vector<engine::RefPtr<engine::Sprite>> placedStickers_;

    // Where the stroke was last drawn to, line-art space.
    engine::Vec2 lastStrokePoint_;
    // The first finger's last point, line-art space.
    engine::Vec2 currentPoint_;
    // The pencil stays in the area it began in; off for the "colorfull" pencil.
    bool lockOn_ = true;
    // Pencil radius in line-art pixels.
    int brushRadius_ = PaintCanvas::kBrushRadius;
    // Stroke points, truncated, waiting for the next frame.
    std::deque<engine::Vec2> strokeQueue_;
    // The finger left the lock area; the stroke starts again where it comes back.
    bool leftArea_ = false;
    // The pencil sound's id; the invalid id before the first.
    int drawSoundId_ = -1;
    // This stroke has started the pencil sound.
    bool drawSoundStarted_ = false;
    // The visible centre in the line art's space, where white paper is drawn.
    engine::Vec2 canvasCentre_;

    // The snapshot popup, hidden until the camera opens it; null when it could not be built.
    PopupScreenShot* snapshotPopup_ = nullptr;
    // Z order of the popup in the scene, over the panels.
    int popupZ_ = 1500;
    // Turns the scene's touches into pinches; retained here, not a node.
    engine::RefPtr<TSimpleGestureRecognizer> recognizer_;

    // The first-run hand guide; null once done (or when its animation cannot be loaded).
    skeleton::SkeletonAnimation* guide_ = nullptr;
    // Z order of the guide in the scene, over everything.
    int guideZ_ = 2000;
    // Stored "CHECK_GUIDE": until then the modes and the bucket eraser do nothing.
    bool guideDone_ = false;
    // Stored "CHECK_GUIDE_FILL", and true in memory after the first fill: zoom may begin.
    bool fillGuideDone_ = false;
    // The stroke has moved more than half the radius.
    bool moved_ = false;
    // Scale of the gallery icon of the canvas: 330 points / canvas width.
    float iconScale_ = 1;
    // A second finger is down.
    bool twoFingers_ = false;
    // Id of the pinch being followed, -1 before the first; per scene, so that a new scene
    // never mistakes a new pinch for an old one.
    int lastPinchId_ = -1;
    // The container's scale when the followed pinch began.
    float baseScale_ = 1;
};
