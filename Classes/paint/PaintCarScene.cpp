/*
 * Runs the colouring screen: it builds the boards, tool panels and a layered canvas, then turns
 * touches into fills, strokes, stickers, panning and zooming. Touches reach the scene through one
 * listener, which passes them to the gesture recogniser and then acts on the current tool. Pencil
 * points are only queued there; update draws them once per frame. Tool and colour choices are also
 * written to Lib, from which the next scene copies them. The flags active_, fillReady_ and
 * lockReady_ hold back input while a scene change, a fill or an area marking is under way.
 */
#include "paint/PaintCarScene.h"

#include "app/AudioManager.h"
#include "app/GameUtils.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"
#include "paint/ColouringTables.h"
#include "paint/Lib.h"
#include "paint/NodeContainsPoint.h"
#include "paint/OverwriteRenderTexture.h"
#include "paint/PopupScreenShot.h"
#include "paint/ShadeBoard.h"
#include "paint/SpriteContainer.h"
#include "paint/StickerPanel.h"
#include "paint/TGesturePinch.h"
#include "paint/TSimpleGestureRecognizer.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/LayoutReader.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Touch.h"
#include "engine/UserDefault.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "sdk/AppBridge.h"
#include "spine/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

using engine::Actions;
using engine::AudioEngine;
using engine::Color4F;
using engine::Sprite;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

// Whether the current pinch began on the canvas container. Being static it outlives a scene, so
// the constructor resets it, as does the lifting of the first finger.
bool PaintCarScene::pinchInsideNode = false;

namespace {

constexpr const char* kTimerPicture = "images/cham.png";
constexpr const char* kWhitePicture = "images/white_bg.png";
constexpr const char* kMusic = "sounds/bg_music_paint_car.mp3";
constexpr const char* kDrawSound = "sounds/draw.mp3";
constexpr const char* kFillSound = "sounds/fill.mp3";
constexpr const char* kSnapSound = "sounds/snap_shot.mp3";
// The colour of the erasers and of the "colorfull" family.
const Color4F kEraserColor(1, 1, 1, 1);
// Painting is done with blending off, so this alpha of 0 makes canvas pixels transparent and lets
// the artwork in the view beneath show through.
const Color4F kClearColor(1, 1, 1, 0);
// Points of the canvas that stay on screen across and up or down while panning.
constexpr float kKeepAcross = 326;
// panBy keeps at least this much of the container's height on screen, and kKeepAcross of its
// width.
constexpr float kKeepUpDown = 163;
constexpr float kMinZoom = 1;
constexpr float kMaxZoom = 3;

engine::Size visibleSize()
{
    // A width of 0 in Lib means no window size has been set there, and the director's is used
    // instead.
    if (Lib::window_object.width > 0) return Lib::window_object;
    return engine::Director::getInstance()->getVisibleSize();
}

// The tool Lib keeps. Lib sets one mode at a time; were several set, the last of bucket, pencil
// and sticker would win, as it does for the mode marker.
PaintCarScene::Tool toolOfLib()
{
    using Tool = PaintCarScene::Tool;
    // Sticker is tested first and bucket is the fallback, so the result is a valid tool even when
    // Lib has no mode set.
    if (Lib::is_mod_sticker) return Lib::is_delete_sticker ? Tool::DELETE_STICKER : Tool::STICKER;
    if (Lib::is_mod_draw) return Tool::PENCIL;
    return Tool::BUCKET;
}

// Drops the fraction towards zero, so (12.9, 7.2) becomes (12, 7). This matches the int casts used
// elsewhere to find a touch's pixel.
Vec2 truncated(const Vec2& point) { return Vec2(float(int(point.x)), float(int(point.y))); }

} // namespace

PaintCarScene* PaintCarScene::createScene() { return engine::createWithInit<PaintCarScene>(); }

PaintCarScene::PaintCarScene()
{
    std::srand(unsigned(std::time(nullptr)));
    Lib::clearCacheFirst();
    sdk::AppBridge::setKeepScreenOn(true);
    engine::UserDefault* store = Settings::store();
    // Both flags default to false, so the guide runs until finishGuide has stored them.
    guideDone_ = store->getBoolForKey(SettingKeys::kPaintGuide, false);
    fillGuideDone_ = store->getBoolForKey(SettingKeys::kPaintFillGuide, false);
    pinchInsideNode = false;
}

PaintCarScene::~PaintCarScene() = default;

// The order of the steps matters. Tools are copied before the marker and panels need them, the
// boards come before the buttons and panels placed on them, and the canvas container before the
// popup that is given it. The guide points at the bucket button and the bucket panel, so it comes
// after both.
bool PaintCarScene::init()
{
    if (!engine::Scene::init()) return false;
    soundBg();
    loadSheets();
    copyToolsFromLib();
    createBackground();
    createBoards();
    createRightColumn();
    createModeMarker();
    createContentDraw();
    createContentFill();
    createContentSticker();
    createContentColor();
    showPanelOfTool();
    createCanvas();
    snapshotPopup_ = PopupScreenShot::createFor(canvasContainer_, iconScale_);
    if (snapshotPopup_) addChild(snapshotPopup_, popupZ_);
    initGestureRecognizer();
    if (!guideDone_) setGuideFill();
    addTouchListener();
    scheduleUpdate();
    // Works through the timer sprite, so createBackground must have run by now.
    after(0, [this] { setPositionForListSticker(); });
    return true;
}

void PaintCarScene::soundBg()
{
    // With music switched off nothing is played and musicId_ keeps its earlier value.
    if (!Settings::store()->getBoolForKey(SettingKeys::kMusic)) return;
    musicId_ = AudioEngine::play2d(kMusic, true, AudioManager::volumeBgMusic);
}

void PaintCarScene::onExit()
{
    AudioEngine::stop(musicId_);
    // Forgetting the id keeps a later exit from stopping the same sound again.
    musicId_ = AudioEngine::INVALID_AUDIO_ID;
    engine::Scene::onExit();
}

// --- building --------------------------------------------------------------------------------

// The right column's and the sticker arrows' frames, once per run.
void PaintCarScene::loadSheets()
{
    if (AudioManager::loadResHard) return;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const char* sheet : {"HardMode/HARD2", "HardMode/HARD1", "HardMode/HARD3"}) {
        frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".pvr.ccz");
    }
    AudioManager::loadResHard = true;
}

// Colours, tool and sticker as the last paint scene left them; the family indices go to the
// panels as they are built.
void PaintCarScene::copyToolsFromLib()
{
    pencilColor_ = Lib::color_draw;
    bucketColor_ = Lib::color_fill;
    tool_ = toolOfLib();
    stickerPath_ = Lib::string_sticker;
}

// The timer sprite and the white background under everything.
void PaintCarScene::createBackground()
{
    // Never shown: it carries the delayed steps of after, and being hidden does not stop its
    // actions.
    timer_ = Sprite::create(kTimerPicture);
    timer_->setVisible(false);
    addChild(timer_);
    const engine::Size size = visibleSize();
    Sprite* background = Sprite::create(kWhitePicture);
    // The lower limit of 1 avoids a division by zero for a picture without size.
    background->setScale(size.width / std::max(background->getContentSize().width, 1.0f),
                         size.height / std::max(background->getContentSize().height, 1.0f));
    background->setPosition(size.width / 2, size.height / 2);
    addChild(background, 0);
}

void PaintCarScene::createBoards()
{
    const engine::Size size = visibleSize();
    leftBoard_ = Sprite::create("images/board_left.png");
    rightBoard_ = Sprite::create("images/board_right.png");
    for (Sprite* board : {leftBoard_, rightBoard_}) {
        // Only the height is stretched. The content width therefore stays the width on screen,
        // which the panel size and the canvas container's width are computed from.
        board->setScaleY(size.height / std::max(board->getContentSize().height, 1.0f));
        addChild(board, panelZ_);
    }
    leftBoard_->setPosition(leftBoard_->getContentSize().width / 2, size.height / 2);
    rightBoard_->setPosition(size.width - rightBoard_->getContentSize().width / 2, size.height / 2);
}

Button* PaintCarScene::frameButton(const std::string& frame, float y, void (PaintCarScene::*action)())
{
    Button* button = Button::create(frame, "", "", Widget::TextureResType::PLIST);
    button->setName(frame);
    // The y values are given for a screen 750 high: 441 on a screen 1500 high becomes 882. The x
    // comes from the right board, which must already be placed.
    button->setPosition(rightBoard_->getPositionX(), visibleSize().height * y / 750);
    button->addTouchEventListener([this, action](engine::Ref*, Widget::TouchEventType type) {
        // Acts on release only, so a press or a drag over the button does nothing by itself.
        if (type == Widget::TouchEventType::ENDED) (this->*action)();
    });
    addChild(button, panelZ_);
    return button;
}

void PaintCarScene::createRightColumn()
{
    cameraButton_ = frameButton("camera_bt.png", 78, &PaintCarScene::screenShot);
    whitePaperButton_ = frameButton("white_paper_bt.png", 197, &PaintCarScene::resetPaint);
    stickerButton_ = frameButton("sticker_bt.png", 319, &PaintCarScene::stickerMod);
    pencilButton_ = frameButton("pencil_bt.png", 441, &PaintCarScene::drawMod);
    bucketButton_ = frameButton("paint_bt.png", 559, &PaintCarScene::floodFillMod);
    backButton_ = frameButton("prev_bt.png", 674, &PaintCarScene::back);
    backButton_->setScale(0.7f);
}

void PaintCarScene::createModeMarker()
{
    modeMarker_ = Sprite::createWithSpriteFrameName("white_paper_bt.png");
    // An empty sprite stands in when the frame is missing, because selectMode moves the marker
    // without a null check.
    if (!modeMarker_) modeMarker_ = Sprite::create();
    modeMarker_->setName("modeMarker");
    // The sprite itself is invisible; it gives the sparkle its place and its rotation.
    modeMarker_->setOpacity(0);
    addChild(modeMarker_, panelZ_);
    modeMarker_->setPosition(modeButtonOf(tool_)->getPosition());
    const engine::Size marker = modeMarker_->getContentSize();
    FamilyPanel::addSparkle(modeMarker_, Vec2(marker.width / 2, marker.height));
    // Two half turns of one second each, so a full turn takes two seconds.
    modeMarker_->runAction(
        Actions::repeatForever(Actions::sequence(Actions::rotateTo(1, 180), Actions::rotateTo(1, 360))));
}

engine::Size PaintCarScene::leftPanelSize() const
{
    return engine::Size(leftBoard_->getContentSize().width, visibleSize().height);
}

FamilyPanel* PaintCarScene::createFamilyPanel(FamilyPanel::Kind kind, int familyIndex)
{
    const bool pencil = kind == FamilyPanel::Kind::PENCIL;
    // One panel type serves both tools. The kind is captured as a flag, so each panel's buttons
    // reach the handlers of its own tool.
    FamilyPanel::Hooks hooks;
    hooks.onFamily = [this, pencil](engine::Ref* sender, Widget::TouchEventType type) {
        if (pencil) {
            setDrawColor(sender, type);
        } else {
            setFillColor(sender, type);
        }
    };
    hooks.onEraser = [this, pencil] {
        if (pencil) {
            eraserDraw();
        } else {
            eraserFill();
        }
    };
    FamilyPanel* panel = FamilyPanel::create(kind, leftPanelSize(), familyIndex, std::move(hooks));
    panel->setPosition(leftBoard_->getPosition());
    addChild(panel, panelZ_);
    return panel;
}

void PaintCarScene::createContentDraw()
{
    pencilPanel_ = createFamilyPanel(FamilyPanel::Kind::PENCIL, Lib::index_color_draw);
    // Family 0 goes with strokes that may cross areas, the same rule as in chooseFamily. An index
    // of -1, left by the eraser, does not unlock.
    if (pencilPanel_->getFamilyIndex() == 0) lockOn_ = false;
}

void PaintCarScene::createContentFill()
{
    bucketPanel_ = createFamilyPanel(FamilyPanel::Kind::BUCKET, Lib::index_color_fill);
    // The eraser cannot be chosen with the bucket until the guide is done, see eraserFill.
    if (!guideDone_) bucketPanel_->hideEraserMarker();
}

void PaintCarScene::createContentSticker()
{
    stickerPanel_ = StickerPanel::create(leftPanelSize(), [this](int step) { stepStickerList(step); });
    stickerPanel_->setPosition(leftBoard_->getPosition());
    addChild(stickerPanel_, panelZ_);
    createListSticker();
}

void PaintCarScene::createListSticker()
{
    // Every button in the list reports to setSticker, which tells them apart by tag and name.
    stickerPanel_->createList([this](engine::Ref* sender, Widget::TouchEventType type) { setSticker(sender, type); });
}

void PaintCarScene::setPositionForListSticker() { stickerPanel_->centreOn(stickerPath_); }

void PaintCarScene::createContentColor()
{
    const engine::Size size = visibleSize();
    shadeBoard_ =
        ShadeBoard::create([this](engine::Ref* sender, Widget::TouchEventType type) { setColor(sender, type); });
    // Placed in proportion to a 1334 x 750 screen, where it sits at (305, 357).
    shadeBoard_->setPosition(size.width * 305 / 1334, size.height * 357 / 750);
    addChild(shadeBoard_, panelZ_);
}

// Each step feeds the next. The artwork sets canvasScale_, the line art sprite uses it and yields
// width_ and height_, the render texture takes that size, and the line art's pixels are checked
// against it. The white paper needs both the canvas and canvasCentre_.
void PaintCarScene::createCanvas()
{
    chooseDrawing();
    createCanvasContainer();
    createCanvasBacking();
    createCanvasViews();
    const float artworkWidth = loadArtwork();
    createLineArtSprite();
    createRenderTexture();
    loadLineArt();
    drawWhitePaper();
    createStickerLayer(artworkWidth);
}

// The layout file and the line art of the drawing Lib names.
void PaintCarScene::chooseDrawing()
{
    // An index outside the list selects the first or the last drawing instead of reading past the
    // table.
    const std::string name = car_paint_list[size_t(std::clamp(Lib::index_car_paint, 0, kCarPaintCount - 1))];
    layoutPath_ = GameUtils::fill("images/car_csb_slideshow/%s.csb", name);
    lineArtPath_ = GameUtils::fill("images/car_line/%s.png", name);
}

// The container between the two boards, centred; its place is the canvas home.
void PaintCarScene::createCanvasContainer()
{
    const engine::Size size = visibleSize();
    canvasContainer_ = SpriteContainer::createSpriteContainer();
    canvasContainer_->setName("canvasContainer");
    // The container takes the width the boards leave: 1334 with boards of 200 and 134 gives 1000.
    canvasContainer_->setContentSize(engine::Size(
        size.width - leftBoard_->getContentSize().width - rightBoard_->getContentSize().width, size.height));
    canvasContainer_->setPosition(size.width / 2, size.height / 2);
    addChild(canvasContainer_, 0);
    // resetPaint returns the container here after panning.
    canvasHome_ = canvasContainer_->getPosition();
}

void PaintCarScene::createCanvasBacking()
{
    const engine::Size box = canvasContainer_->getContentSize();
    canvasBacking_ = Sprite::create("images/opacity_bg.png");
    // Two units larger than the container, so the backing reaches one unit past every edge.
    canvasBacking_->setScale((box.width + 2) / std::max(canvasBacking_->getContentSize().width, 1.0f),
                             (box.height + 2) / std::max(canvasBacking_->getContentSize().height, 1.0f));
    canvasBacking_->setPosition(box.width / 2, box.height / 2);
    canvasContainer_->addChild(canvasBacking_);
}

// The artwork's holder, then the line art's above it; both fill the container and never scroll.
void PaintCarScene::createCanvasViews()
{
    const engine::Size box = canvasContainer_->getContentSize();
    auto makeView = [&box](const char* viewName) {
        engine::ui::ScrollView* view = engine::ui::ScrollView::create();
        view->setName(viewName);
        view->setBounceEnabled(true);
        // Dragging is handled by the scene, which moves the whole container in panBy, so the views
        // must not take touches themselves.
        view->setTouchEnabled(false);
        view->setScrollBarEnabled(false);
        view->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
        view->setContentSize(box);
        view->setInnerContainerSize(box);
        view->setAnchorPoint(Vec2(0.5f, 0.5f));
        view->setPosition(box.width / 2, box.height / 2);
        return view;
    };
    artworkView_ = makeView("artworkView");
    lineArtView_ = makeView("lineArtView");
    canvasContainer_->addChild(artworkView_);
    // The line art's view lies over the artwork and also holds the canvas, so transparent canvas
    // pixels reveal the artwork.
    canvasContainer_->addChild(lineArtView_, lineArtZ_);
}

// The layout file's artwork, scaled to the container's width, which sets the canvas scale and
// the icon scale.
float PaintCarScene::loadArtwork()
{
    const engine::Size box = canvasContainer_->getContentSize();
    engine::Node* artwork = engine::LayoutReader::load(layoutPath_);
    const float artworkWidth = artwork ? artwork->getContentSize().width : 0;
    // Artwork 600 wide in a container 900 wide gives 1.5. Without a layout the scale falls back to
    // 1, so later divisions by it still work.
    canvasScale_ = artworkWidth > 0 ? box.width / artworkWidth : 1;
    // The container shrunk by this factor is 330 units wide; init hands the factor to the snapshot
    // popup.
    iconScale_ = 330 / box.width;
    if (!artwork) return artworkWidth;
    artwork->setAnchorPoint(Vec2(0.5f, 0.5f));
    artwork->setScale(canvasScale_);
    artwork->setPosition(box.width / 2, box.height / 2);
    artworkView_->addChild(artwork);
    return artworkWidth;
}

// The line art at the canvas scale, its pixel size, and the visible centre in its space.
void PaintCarScene::createLineArtSprite()
{
    const engine::Size box = canvasContainer_->getContentSize();
    lineArtSprite_ = Sprite::create(lineArtPath_);
    lineArtSprite_->setName("lineArt");
    lineArtSprite_->setScale(canvasScale_);
    lineArtSprite_->setPosition(box.width / 2, box.height / 2);
    lineArtView_->addChild(lineArtSprite_, lineArtZ_);
    // These are line-art pixels, the units in which touches are tested and dots written. The
    // sprite's scale does not affect them.
    width_ = int(lineArtSprite_->getContentSize().width);
    height_ = int(lineArtSprite_->getContentSize().height);
    const engine::Size size = visibleSize();
    // Taken once, while the container is at home and unzoomed. drawWhitePaper can then centre the
    // paper correctly even when resetPaint calls it on a moved or zoomed canvas.
    canvasCentre_ = toLineArt(Vec2(size.width / 2, size.height / 2));
}

// The canvas, the line art's size and place, under it; an empty one when that size is refused.
void PaintCarScene::createRenderTexture()
{
    const engine::Size box = canvasContainer_->getContentSize();
    canvas_ = OverwriteRenderTexture::create(width_, height_);
    // The scene uses canvas_ without null checks, so there has to be an object even when nothing
    // can be painted.
    if (!canvas_) canvas_ = OverwriteRenderTexture::create(0, 0);
    canvas_->setName("canvas");
    canvas_->setScale(canvasScale_);
    canvas_->setPosition(box.width / 2, box.height / 2);
    lineArtView_->addChild(canvas_, canvasZ_);
}

// The line art's pixels for the painter; none when the file does not decode to the sprite's size.
void PaintCarScene::loadLineArt()
{
    LineArt art = LineArt::fromFile(lineArtPath_);
    // Touches are converted in the sprite's space, so an art of another size would put its areas
    // in the wrong places. An empty one is used instead, and no point can start a fill or a
    // stroke.
    if (art.getWidth() != width_ || art.getHeight() != height_) {
        engine::log("%s: no line art to paint on", lineArtPath_.c_str());
        art = LineArt();
    }
    painter_ = PaintCanvas(std::move(art), canvas_);
}

void PaintCarScene::createStickerLayer(float artworkWidth)
{
    const engine::Size box = canvasContainer_->getContentSize();
    stickerLayer_ = SpriteContainer::createSpriteContainer();
    stickerLayer_->setName("stickerLayer");
    // When the artwork has loaded, this product is the container's width again.
    stickerLayer_->setContentSize(engine::Size(artworkWidth * canvasScale_, visibleSize().height));
    stickerLayer_->setPosition(box.width / 2, box.height / 2);
    canvasContainer_->addChild(stickerLayer_, stickerZ_);
}

void PaintCarScene::drawWhitePaper()
{
    // Clears what was painted before the paper goes on, as the paper is scaled by width alone.
    canvas_->clear(0, 0, 0, 0);
    Sprite* paper = Sprite::create(kWhitePicture);
    const float paperWidth = std::max(paper->getContentSize().width, 1.0f);
    // Canvas pixels are shown enlarged by canvasScale_. A screen 1334 wide at scale 2 needs paper
    // only 667 pixels wide.
    paper->setScale((visibleSize().width / canvasScale_) / paperWidth);
    paper->setPosition(canvasCentre_);
    canvas_->begin();
    canvas_->drawNode(paper);
    canvas_->end();
}

void PaintCarScene::initGestureRecognizer()
{
    // The recogniser is fed by hand from the scene's touch callbacks and reports back through
    // onGesturePinch. Only tap, pan and pinch are enabled.
    recognizer_ = TSimpleGestureRecognizer::create();
    recognizer_->setGestureHandler(this);
    recognizer_->setTapEnabled(true);
    recognizer_->setDoubleTapEnabled(false);
    recognizer_->setLongPressEnabled(false);
    recognizer_->setPanEnabled(true);
    recognizer_->setPinchEnabled(true);
    recognizer_->setRotationEnabled(false);
    recognizer_->setSwipeEnabled(false);
    recognizer_->setTapRequiresDoubleTapRecognitionToFail(false);
}

void PaintCarScene::setGuideFill()
{
    const engine::Size size = visibleSize();
    guide_ = skeleton::SkeletonAnimation::createWithJsonFile("images/spine/guide_anim.json",
                                                             "images/spine/guide_anim.atlas", 1);
    // The scene works without the animation; guide_ stays null and later uses test for that.
    if (!guide_) return;
    guide_->setName("guide");
    guide_->setSkin("default");
    guide_->update(0);
    guide_->setScale(1.2f);
    guide_->setPosition(size.width / 2, size.height / 2);
    addChild(guide_, guideZ_);
    const Vec2 bucket = bucketButton_->getPosition() + Vec2(100, 0);
    // The family button's position is in its panel's space and has to be converted, whereas the
    // bucket button is a direct child of the scene.
    const Vec2 family =
        bucketPanel_->convertToWorldSpace(bucketPanel_->getFamilyButton(0)->getPosition()) + Vec2(200, 0);
    const Vec2 paper(size.width / 2, size.height / 2 - 50);
    // The point is captured by value because the call runs long after this function has returned.
    auto touchAt = [this](const Vec2& at) {
        return Actions::call([this, at] {
            guide_->setPosition(at);
            guide_->setAnimation(0, "touch", false);
        });
    };
    // Shows bucket, colour and paper in turn, 1.5 seconds each, until floodFill stops the actions
    // or finishGuide removes the node.
    guide_->runAction(
        Actions::repeatForever(Actions::sequence(touchAt(bucket), Actions::delay(1.5f), touchAt(family),
                                                 Actions::delay(1.5f), touchAt(paper), Actions::delay(1.5f))));
}

void PaintCarScene::addTouchListener()
{
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // A touch claimed in onTouchBegan goes no further down.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { onTouchMoved(touch, event); };
    listener->onTouchEnded = [this](engine::Touch* touch, engine::Event* event) { onTouchEnded(touch, event); };
    listener->onTouchCancelled = [this](engine::Touch* touch, engine::Event* event) { onTouchCancelled(touch, event); };
    // Scene-graph priority offers a touch first to nodes drawn above the scene, such as the
    // buttons.
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
}

void PaintCarScene::after(float seconds, std::function<void()> step)
{
    // Even with 0 seconds the step runs later from the action manager, not inside this call. The
    // action belongs to the timer sprite, so a pending step ends with it.
    timer_->runAction(Actions::sequence(Actions::delay(seconds), Actions::call(std::move(step))));
}

// --- tools -----------------------------------------------------------------------------------

engine::Node* PaintCarScene::modeButtonOf(Tool tool) const
{
    switch (tool) {
    case Tool::BUCKET: return bucketButton_;
    case Tool::PENCIL: return pencilButton_;
    case Tool::STICKER:
    case Tool::DELETE_STICKER: return stickerButton_;
    }
    // Reached only by a value outside the enum.
    return bucketButton_;
}

void PaintCarScene::showPanelOfTool()
{
    bucketPanel_->setVisible(tool_ == Tool::BUCKET);
    pencilPanel_->setVisible(tool_ == Tool::PENCIL);
    stickerPanel_->setVisible(stickerMode());
}

void PaintCarScene::selectMode(Tool tool)
{
    // Tools cannot be switched while the guide runs, as it leads through a bucket fill.
    if (!active_ || !guideDone_) return;
    Lib::playSoundClick();
    tool_ = tool;
    // Keeps exactly one mode set in Lib, which is what toolOfLib reads when the next scene opens.
    Lib::is_mod_fill = tool_ == Tool::BUCKET;
    Lib::is_mod_draw = tool_ == Tool::PENCIL;
    Lib::is_mod_sticker = stickerMode();
    modeMarker_->setPosition(modeButtonOf(tool_)->getPosition());
    showPanelOfTool();
    // The shades shown belong to the family of the tool being left.
    shadeBoard_->setVisible(false);
}

void PaintCarScene::floodFillMod() { selectMode(Tool::BUCKET); }

void PaintCarScene::drawMod() { selectMode(Tool::PENCIL); }

// The sticker tool chosen last, placing or deleting.
void PaintCarScene::stickerMod() { selectMode(Lib::is_delete_sticker ? Tool::DELETE_STICKER : Tool::STICKER); }

void PaintCarScene::resetPaint()
{
    if (!active_) return;
    Lib::playSoundClick();
    // May run before the zoom and position are reset, because the paper's centre was stored at
    // creation.
    drawWhitePaper();
    canvasContainer_->setScale(1);
    canvasContainer_->setPosition(canvasHome_);
    // Stickers are held both by their layer and by this list, so both have to let go. Tool and
    // colours are left as they are.
    for (const auto& sticker : placedStickers_) sticker->removeFromParent();
    placedStickers_.clear();
}

void PaintCarScene::screenShot()
{
    if (!active_) return;
    Lib::playSoundOne(kSnapSound);
    if (snapshotPopup_) snapshotPopup_->openSnapshot();
}

void PaintCarScene::back()
{
    // Leaving waits for a running fill or area marking, whose delayed step sets the flag again.
    if (!active_ || !fillReady_ || !lockReady_) return;
    Lib::playSoundClick();
    // Blocks touches, tool buttons and update while the scene is being replaced.
    active_ = fillReady_ = lockReady_ = false;
    if (SceneSwitcher::switchTo(SceneNames::kPaintChooser)) return;
    // Nothing replaced this scene: it stays usable.
    active_ = fillReady_ = lockReady_ = true;
}

void PaintCarScene::chooseFamily(FamilyPanel* panel, int tag)
{
    // The tag is the family index and is used to look up a colour, so others are ignored.
    if (tag < 0 || tag >= kColorFamilyCount) return;
    const bool pencil = panel->getKind() == FamilyPanel::Kind::PENCIL;
    Lib::playSoundClick();
    (pencil ? Lib::index_color_draw : Lib::index_color_fill) = tag;
    panel->markFamily(tag);
    Color4F colour = kClearColor;
    if (tag == 0) {
        shadeBoard_->setVisible(false);
        // With family 0 the pencil may cross lines; the other families keep a stroke in the area
        // where it began.
        if (pencil) lockOn_ = false;
    } else {
        if (pencil) lockOn_ = true;
        shadeBoard_->showShadesOf(tag);
        // The middle shade applies at once, so painting can go on without a choice on the shade
        // board.
        colour = color_palette[size_t(middleShadeOfFamily(tag))];
    }
    (pencil ? pencilColor_ : bucketColor_) = colour;
    (pencil ? Lib::color_draw : Lib::color_fill) = colour;
}

void PaintCarScene::setDrawColor(engine::Ref* sender, Widget::TouchEventType event)
{
    if (event == Widget::TouchEventType::ENDED) chooseFamily(pencilPanel_, static_cast<Button*>(sender)->getTag());
}

void PaintCarScene::setFillColor(engine::Ref* sender, Widget::TouchEventType event)
{
    if (event == Widget::TouchEventType::ENDED) chooseFamily(bucketPanel_, static_cast<Button*>(sender)->getTag());
}

void PaintCarScene::setColor(engine::Ref* sender, Widget::TouchEventType event)
{
    if (event != Widget::TouchEventType::ENDED) return;
    const int tag = static_cast<Button*>(sender)->getTag();
    // Here the tag indexes the whole palette, not a family.
    if (tag < 0 || tag >= kColorPaletteCount) return;
    Lib::playSoundClick();
    // In sticker mode neither colour changes, but the board still closes.
    if (tool_ == Tool::BUCKET) {
        bucketColor_ = color_palette[size_t(tag)];
    } else if (tool_ == Tool::PENCIL) {
        pencilColor_ = color_palette[size_t(tag)];
    }
    shadeBoard_->setVisible(false);
}

void PaintCarScene::chooseEraser(FamilyPanel* panel)
{
    const bool pencil = panel->getKind() == FamilyPanel::Kind::PENCIL;
    Lib::playSoundClick();
    // Erasing is painting in opaque white, as opposed to family 0, which makes the canvas
    // transparent. The index -1 stored below records that no family is chosen.
    panel->markEraser();
    (pencil ? pencilColor_ : bucketColor_) = kEraserColor;
    (pencil ? Lib::color_draw : Lib::color_fill) = kEraserColor;
    (pencil ? Lib::index_color_draw : Lib::index_color_fill) = -1;
    shadeBoard_->setVisible(false);
    // The eraser stays inside one area, like a coloured pencil.
    if (pencil) lockOn_ = true;
}

void PaintCarScene::eraserDraw()
{
    if (active_) chooseEraser(pencilPanel_);
}

void PaintCarScene::eraserFill()
{
    // Until the guide is done the bucket has to keep a colour.
    if (active_ && guideDone_) chooseEraser(bucketPanel_);
}

void PaintCarScene::stepStickerList(int step)
{
    if (!active_) return;
    Lib::playSoundClick();
    stickerPanel_->scrollBy(step);
}

void PaintCarScene::setSticker(engine::Ref* sender, Widget::TouchEventType event)
{
    if (event != Widget::TouchEventType::ENDED) return;
    Button* button = static_cast<Button*>(sender);
    Lib::playSoundClick();
    // Tag 0 is the delete button. The other buttons carry their picture's path as their name,
    // which placing a sticker loads again.
    const bool deleting = button->getTag() == 0;
    if (!deleting) {
        stickerPath_ = button->getName();
        Lib::string_sticker = stickerPath_;
    }
    // Stored in every mode, so stickerMod later restores placing or deleting as chosen last.
    Lib::is_delete_sticker = deleting;
    // Outside sticker mode the choice waits in Lib for stickerMod.
    if (stickerMode()) tool_ = deleting ? Tool::DELETE_STICKER : Tool::STICKER;
}

void PaintCarScene::placeOrDeleteSticker(const Vec2& world, bool needsCanvas)
{
    if (tool_ == Tool::DELETE_STICKER) {
        // Bounding boxes are in the parent's space, so the point is converted to the sticker
        // layer, which follows pan and zoom.
        const Vec2 at = stickerLayer_->convertToNodeSpace(world);
        // Searches from the newest sticker back, so where several overlap the one on top is
        // removed, and only that one.
        for (auto it = placedStickers_.rbegin(); it != placedStickers_.rend(); ++it) {
            if (!(*it)->getBoundingBox().containsPoint(at)) continue;
            (*it)->removeFromParent();
            // A reverse iterator's base is one element ahead, hence the next: for the last of
            // three stickers this erases index 2.
            placedStickers_.erase(std::next(it).base());
            return;
        }
        return;
    }
    if (needsCanvas && !insideContainerBox(world)) return;
    Sprite* sticker = Sprite::create(stickerPath_);
    sticker->setName("sticker");
    // The layer's space already undoes pan and zoom, so the sticker lands under the finger.
    sticker->setPosition(stickerLayer_->convertToNodeSpace(world));
    stickerLayer_->addChild(sticker);
    placedStickers_.emplace_back(sticker);
}

// --- touches and gestures --------------------------------------------------------------------

Vec2 PaintCarScene::toLineArt(const Vec2& world) const { return lineArtSprite_->convertToNodeSpace(world); }

bool PaintCarScene::insideContainerBox(const Vec2& world) const
{
    // The box is in the space of the container's parent, the scene, and is compared with a world
    // point directly; this holds while the scene is not moved or scaled. It follows pan and zoom.
    return canvasContainer_->getBoundingBox().containsPoint(world);
}

bool PaintCarScene::onTouchBegan(engine::Touch* touch, engine::Event* event)
{
    // An unclaimed touch never reaches the recogniser, which would otherwise keep tracking a
    // finger whose end it never hears of.
    if (!active_ || !fillReady_) return false;
    recognizer_->onTouchBegan(touch, event);
    engine::log("touch began: %d", touch->getId());
    // The first finger has id 0. A second one switches to panning, and a stroke or fill does not
    // go on.
    twoFingers_ = touch->getId() >= 1;
    const bool strokeBegins =
        tool_ == Tool::PENCIL && touch->getId() == 0 && !twoFingers_ && insideContainerBox(touch->getLocation());
    if (!strokeBegins) return true;

    shadeBoard_->setVisible(false);
    currentPoint_ = toLineArt(touch->getLocation());
    const int x = int(currentPoint_.x);
    const int y = int(currentPoint_.y);
    const LineArt& art = painter_.getLineArt();
    if (!art.inRange(x, y) || art.alphaAt(x, y) != 0) {
        // A stroke begun on a line or off the art empties the mask, and onTouchMoved then ignores
        // the rest of this touch.
        painter_.clearLockMask();
        return true;
    }
    // Nothing is painted yet; this is where the first line of the stroke will start.
    lastStrokePoint_ = Vec2(float(x), float(y));
    if (lockOn_) {
        // Closing must come first: it gives the mask the art's size, which the painter requires
        // before it marks an area. If marking is refused, the closed mask lets nothing be painted.
        painter_.closeLockMask();
        setLockArea(x, y);
    } else {
        painter_.openLockMask();
    }
    return true;
}

void PaintCarScene::onTouchMoved(engine::Touch* touch, engine::Event* event)
{
    recognizer_->onTouchMoved(touch, event);
    if (twoFingers_) {
        // Moves the container and skips all painting.
        panBy(touch->getDelta());
        return;
    }
    if (tool_ != Tool::PENCIL || touch->getId() != 0) return;
    const Vec2 world = touch->getLocation();
    if (insideContainerBox(world)) {
        // Empty means that this touch began where no stroke may start.
        if (painter_.getLockMask().empty()) return;
        shadeBoard_->setVisible(false);
        currentPoint_ = toLineArt(world);
        // A stroke point is taken once the finger has moved past half the brush radius, halved in whole
        // pixels on purpose (an odd radius rounds down).
        // NOLINTNEXTLINE(bugprone-integer-division)
        if (lastStrokePoint_.distance(currentPoint_) > float(brushRadius_ / 2)) {
            // Once set, every further point counts until the finger lifts, however small the
            // movement. With a radius of 16, the first move has to exceed 8 pixels.
            moved_ = true;
        } else if (!moved_) {
            return;
        }
        const Vec2 point = truncated(currentPoint_);
        const LineArt& art = painter_.getLineArt();
        const int x = int(point.x);
        const int y = int(point.y);
        if (lockOn_ && (!art.inRange(x, y) || !painter_.inLockArea(x, y))) {
            // The point is not queued, but the exit is remembered so that the stroke can restart
            // cleanly.
            leftArea_ = true;
            setSoundDraw();
            return;
        }
        // Drawing waits for update, which handles all points of a frame in one pass.
        strokeQueue_.push_back(point);
        if (leftArea_) {
            leftArea_ = false;
            // Restarts the stroke where the finger comes back, so that no line is drawn across the
            // gap from where it left.
            lastStrokePoint_ = point;
        }
    } else if (!lockOn_) {
        currentPoint_ = toLineArt(world);
        // With the lock off, the start point follows the finger outside the container, and a
        // returning stroke begins near where it re-enters.
        lastStrokePoint_ = truncated(currentPoint_);
    }
    setSoundDraw();
}

void PaintCarScene::onTouchEnded(engine::Touch* touch, engine::Event* event)
{
    recognizer_->onTouchEnded(touch, event);
    engine::log("touch end: %d", touch->getId());
    // The two-finger state outlasts the second finger by 0.1 seconds. If the first finger lifts
    // within that time, it does not cause a fill or a sticker.
    if (touch->getId() == 1) after(0.1f, [this] { twoFingers_ = false; });
    if (touch->getId() != 0) return;
    // The bucket acts on release, which leaves time for a second finger to turn the touch into a
    // pan or pinch.
    if (!twoFingers_ && tool_ == Tool::BUCKET) {
        const Vec2 point = toLineArt(touch->getLocation());
        floodFill(int(point.x), int(point.y));
    }
    if (!twoFingers_ && stickerMode()) placeOrDeleteSticker(touch->getLocation(), true);
    // Has to come last: it clears twoFingers_, which the tests above read.
    endFirstFinger();
}

void PaintCarScene::onTouchCancelled(engine::Touch* touch, engine::Event* event)
{
    recognizer_->onTouchCancelled(touch, event);
    engine::log("touch cancelled: %d", touch->getId());
    if (touch->getId() == 1) after(0.1f, [this] { twoFingers_ = false; });
    if (touch->getId() != 0) return;
    // A cancelled touch does not fill, and a sticker is handled here without the container test.
    if (!twoFingers_ && stickerMode()) placeOrDeleteSticker(touch->getLocation(), false);
    endFirstFinger();
}

void PaintCarScene::endFirstFinger()
{
    twoFingers_ = false;
    pinchInsideNode = false;
    moved_ = false;
    // Only the pencil has a running sound. Clearing the flag makes the next stroke start it afresh
    // at full volume.
    if (tool_ != Tool::PENCIL) return;
    AudioEngine::stop(drawSoundId_);
    drawSoundStarted_ = false;
}

void PaintCarScene::panBy(const Vec2& delta)
{
    const engine::Size size = visibleSize();
    Vec2 at = canvasContainer_->getPosition() + delta;
    // The position is the container's centre, so its edges lie half the scaled size away.
    const float halfWidth = canvasContainer_->getContentSize().width * canvasContainer_->getScaleX() / 2;
    const float halfHeight = canvasContainer_->getContentSize().height * canvasContainer_->getScaleY() / 2;
    // On a screen 1334 wide the left edge stops at 1334 - 326 = 1008, and the next line stops the
    // right edge at 326. The vertical limits work the same way.
    if (at.x - halfWidth >= size.width - kKeepAcross) at.x = size.width - kKeepAcross + halfWidth;
    if (at.x + halfWidth <= kKeepAcross) at.x = kKeepAcross - halfWidth;
    if (at.y - halfHeight >= size.height - kKeepUpDown) at.y = size.height - kKeepUpDown + halfHeight;
    if (at.y + halfHeight <= kKeepUpDown) at.y = kKeepUpDown - halfHeight;
    canvasContainer_->setPosition(at);
}

bool PaintCarScene::onGesturePinch(TGesturePinch* gesture)
{
    engine::log("onGesturePinch");
    // A new id marks a new pinch. Start point and scale are taken once, so the fingers may later
    // leave the canvas without ending the zoom.
    if (gesture->getID() != lastPinchId_) {
        lastPinchId_ = gesture->getID();
        pinchInsideNode = NodeContainsPoint(canvasContainer_, gesture->getLocation());
        baseScale_ = canvasContainer_->getScale();
    }
    // While the guide runs, zooming has to wait for the first fill, as that is the order in which
    // the guide teaches them.
    if (!pinchInsideNode || !fillGuideDone_) return false;
    // The first accepted pinch completes the guide.
    if (!guideDone_) finishGuide();
    // The gesture's factor applies to the scale at the start of the pinch, not to the last one.
    // From 1.5, a factor of 1.4 gives 2.1 and a factor of 3 is held at 3.
    canvasContainer_->setScale(std::clamp(baseScale_ * gesture->getScale(), kMinZoom, kMaxZoom));
    return false;
}

void PaintCarScene::finishGuide()
{
    guideDone_ = true;
    engine::UserDefault* store = Settings::store();
    store->setBoolForKey(SettingKeys::kPaintGuide, true);
    // The fill step is stored only here, so a player who leaves between filling and zooming sees
    // the whole guide again.
    store->setBoolForKey(SettingKeys::kPaintFillGuide, true);
    if (guide_) guide_->removeFromParent();
    // floodFill tests this pointer, so it must not keep a removed node.
    guide_ = nullptr;
}

// --- painting --------------------------------------------------------------------------------

void PaintCarScene::update(float)
{
    // Points stay queued while the scene is inactive.
    if (strokeQueue_.empty() || !active_) return;
    // One pass into the canvas for every point queued since the last frame.
    canvas_->begin();
    while (!strokeQueue_.empty()) {
        const Vec2 point = strokeQueue_.front();
        strokeQueue_.pop_front();
        // Points closer than the radius have overlapping discs. Wider gaps are filled by a line,
        // whose discs may stop short of the end, so the point's own disc is drawn in either case.
        if (lastStrokePoint_.distance(point) > float(brushRadius_)) {
            drawLine(int(lastStrokePoint_.x), int(lastStrokePoint_.y), int(point.x), int(point.y));
        }
        drawCircle(int(point.x), int(point.y), brushRadius_);
        lastStrokePoint_ = point;
    }
    canvas_->end();
}

void PaintCarScene::setLockArea(int x, int y)
{
    const LineArt& art = painter_.getLineArt();
    if (!art.inRange(x, y) || art.alphaAt(x, y) != 0 || !lockReady_) return;
    lockReady_ = false;
    painter_.setLockArea(x, y);
    // Released in a later step, so back refuses to leave until the marking call is over.
    after(0, [this] { lockReady_ = true; });
}

void PaintCarScene::floodFill(int x, int y)
{
    const LineArt& art = painter_.getLineArt();
    if (!art.inRange(x, y)) return;
    // The guide moves on for any touch within the art, even one on a line that fills nothing.
    if (!fillGuideDone_) {
        fillGuideDone_ = true;
        if (guide_) {
            // Ends the loop from setGuideFill, which would otherwise move the guide away and
            // restart the touch animation.
            guide_->stopAllActions();
            guide_->setPosition(visibleSize().width / 2, visibleSize().height / 2);
            guide_->setAnimation(0, "zoom", true);
        }
    }
    // Points on a line have no area to fill, and a fill within 0.2 seconds of the last is dropped.
    if (art.alphaAt(x, y) != 0 || !fillReady_) return;
    fillReady_ = false;
    Lib::playSoundOne(kFillSound);
    canvas_->begin();
    painter_.fill(x, y, bucketColor_);
    canvas_->end();
    // Until then onTouchBegan refuses new touches and back does not leave.
    after(0.2f, [this] { fillReady_ = true; });
}

void PaintCarScene::drawCircle(int x, int y, int radius) { painter_.drawCircle(x, y, radius, pencilColor_); }

void PaintCarScene::drawLine(int x0, int y0, int x1, int y1) { painter_.drawLine(x0, y0, x1, y1, pencilColor_); }

void PaintCarScene::setSoundDraw()
{
    if (!Settings::store()->getBoolForKey(SettingKeys::kSpeaker)) return;
    // The first call of a stroke starts the sound; endFirstFinger clears the flag.
    if (!drawSoundStarted_) {
        drawSoundStarted_ = true;
        drawSoundId_ = AudioEngine::play2d(kDrawSound, false, AudioManager::volume);
        return;
    }
    // A duration of 0 or more is taken to mean the sound is still there. Otherwise it has run out
    // and is played again at two thirds of the volume, for as long as the finger keeps moving.
    if (AudioEngine::getDuration(drawSoundId_) >= 0) return;
    AudioEngine::stop(drawSoundId_);
    drawSoundId_ = AudioEngine::play2d(kDrawSound, false, AudioManager::volume / 1.5f);
}
