/*
 * Shows the saved drawings as pages of icons, opens one in a zoomed overlay and deletes it from
 * there. buttons_ and cells_ are parallel lists, one entry per drawing, and a button's tag is the
 * pair index its files have on disk. A tapped icon passes that tag to createPicture(), which keeps
 * it for a later delete; after the delete, retag() brings the tags in line with the new numbering.
 * buttonsEnabled_ is the gate for taps: it closes when a zoom or a scene change starts and opens
 * when the zoom ends or the change is refused.
 */
#include "paint/GalleryScene.h"

#include "app/AudioManager.h"
#include "app/SceneNames.h"
#include "app/SceneSwitcher.h"
#include "app/Settings.h"
#include "paint/DataManager.h"
#include "paint/Lib.h"
#include "paint/SpriteContainer.h"

#include "engine/Actions.h"
#include "engine/AudioEngine.h"
#include "engine/Base64.h"
#include "engine/Clock.h"
#include "engine/Create.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Image.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/Touch.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PageView.h"
#include "engine/ui/ScrollView.h"
#include "sdk/AppBridge.h"

#include <algorithm>

using engine::Actions;
using engine::Size;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

// Pages lie under the home and arrow buttons, and the zoom overlay lies over both.
constexpr int kButtonZ = 500;
constexpr int kPageViewZ = 400;
constexpr int kOverlayZ = 1000;
constexpr int kContainerZ = 510;
constexpr int kZoomItemZ = 500;
// Also the time the buttons stay disabled after an icon is tapped, so they come back as the zoom
// ends.
constexpr float kZoomSeconds = 0.5f;
constexpr float kPageTurnSeconds = 0.5f;
const Size kIconSize(330, 190);
// Offsets of the six slots of a page from the grid origin.
const Vec2 kSlotOffsets[GalleryScene::kPerPage] = {{-395, 87},   {5, 87},   {401, 87},
                                                   {-395, -159}, {5, -159}, {401, -159}};
constexpr const char* kIconPicture = "images/cham.png";

// Scales `node` separately in x and y to width x height (nothing for a node of zero size).
void stretch(engine::Node* node, float width, float height)
{
    Size size = node->getContentSize();
    // A node without a picture can have zero size; it keeps its scale instead of dividing by zero.
    if (size.width <= 0 || size.height <= 0) return;
    node->setScaleX(width / size.width);
    node->setScaleY(height / size.height);
}

// The first "DATA" string of a saved-picture file; empty when the file or its text is absent.
std::string firstData(const std::string& path)
{
    // A half pair is normal here, so a missing file is caught before readFromFile(), which would
    // log it as an error.
    if (!Lib::existFileData(path)) return "";
    std::vector<std::string> data = DataManager::getInstance()->readFromFile(path, "ImageData", "DATA");
    return data.empty() ? "" : data.front();
}

} // namespace

GalleryScene::GalleryScene()
{
    engine::Random::srand(static_cast<unsigned>(engine::Clock::now().seconds));
    Lib::clearCacheFirst();
    sdk::AppBridge::setKeepScreenOn(true);
    if (Settings::store()->getBoolForKey(SettingKeys::kMusic)) {
        setSceneMusicId(
            engine::AudioEngine::play2d("sounds/bg_music_paint_car.mp3", true, AudioManager::volumeBgMusic));
    }
}

GalleryScene::~GalleryScene()
{
    // Gives back the references addIcon() took. Entries dropped by retag() were released there and
    // are no longer in the lists, so none is released twice.
    for (Button* button : buttons_) button->release();
    for (engine::ui::ScrollView* cell : cells_) cell->release();
}

engine::Scene* GalleryScene::createScene()
{
    engine::Scene* scene = engine::Scene::create();
    if (!scene) return nullptr;
    if (GalleryScene* layer = engine::createWithInit<GalleryScene>()) {
        // If the layer fails, the caller still gets a scene, only an empty one; nullptr means that
        // the scene itself could not be made.
        scene->addChild(layer);
    } else {
        engine::log("GalleryScene: the layer could not be made");
    }
    return scene;
}

engine::Sprite* GalleryScene::createWithBase64(const std::string& text)
{
    std::vector<uint8_t> bytes;
    engine::RefPtr<engine::Image> image(new engine::Image());
    // A new Image starts with one reference and the RefPtr adds its own; dropping the first leaves
    // the RefPtr as sole owner, which frees the image on each return path.
    image->release();
    // Text that decodes to nothing and bytes that are no readable image end the same way: one log
    // line and nullptr.
    if (engine::Base64::decode(text, bytes) <= 0 || !image->initWithImageData(bytes.data(), bytes.size())) {
        engine::log("ERROR CREATING IMAGE WITH BASE64");
        return nullptr;
    }
    engine::Texture2D* texture = engine::Texture2D::createWithImage(image.get());
    return texture ? engine::Sprite::createWithTexture(texture) : nullptr;
}

bool GalleryScene::init()
{
    if (!initWithColor(engine::Color4B(255, 255, 255, 255))) return false;
    w_ = Lib::window_object.width;
    h_ = Lib::window_object.height;
    timer_ = engine::Sprite::create("images/cham.png");
    timer_->setVisible(false);
    addChild(timer_);
    buildBackground();
    // The arrows must exist before buildPages(), which shows or hides them by the number of pages.
    buildButtons();
    pageView_ = engine::ui::PageView::create();
    pageView_->setName("pageView");
    pageView_->setContentSize(Size(w_, h_));
    pageView_->setAnchorPoint(Vec2(0.5f, 0.5f));
    pageView_->setPosition(Vec2(w_ / 2, h_ / 2));
    addChild(pageView_, kPageViewZ);
    // Needed before buildPages(), which places each page's frame here; the icons take their slots
    // from the same point.
    gridOrigin_ = Vec2(w_ / 2, h_ / 2 + 21);
    // One cell per index that holds a picture or an icon; dense from 0 unless the tidy was refused a step.
    std::vector<int> layout = DataManager::getInstance()->tidyPairs();
    std::vector<int> cells;
    for (size_t index = 0; index < layout.size(); ++index)
        if (layout[index] >= 0) cells.push_back(static_cast<int>(index));
    // Counts indices, not drawings, because deletePair() expects the whole numbered range. A
    // layout of {0, -1, 2} gives the cells 0 and 2 but a count of 3.
    pictureCount_ = static_cast<int>(layout.size());
    // Rounds up: 13 cells at 6 a page give (13 + 5) / 6 = 3 pages, and no cells give 0.
    pageCount_ = (static_cast<int>(cells.size()) + kPerPage - 1) / kPerPage;
    buildPages(cells);
    buildZoomView();
    later(0, &GalleryScene::positionForButton);
    return true;
}

void GalleryScene::buildBackground()
{
    engine::Sprite* background = engine::Sprite::create("images/bg_gallery.png");
    stretch(background, w_, h_);
    background->setPosition(Vec2(w_ / 2, h_ / 2));
    addChild(background, 0);
    engine::Sprite* bottomBar = engine::Sprite::create("images/bg_gallery_down.png");
    // Widened by the background's factor to span the same width, while its height stays as drawn.
    bottomBar->setScaleX(background->getScaleX());
    bottomBar->setPosition(Vec2(w_ / 2, bottomBar->getContentSize().height / 2));
    addChild(bottomBar, 0);
    engine::Sprite* bottomItem = engine::Sprite::create("images/bg_gallery_item.png");
    bottomItem->setPosition(Vec2(w_ / 2, bottomItem->getContentSize().height / 2));
    addChild(bottomItem, 0);
}

Button* GalleryScene::addFrameButton(const char* frame, const char* name, engine::Node* parent, int z)
{
    // PLIST makes `frame` the name of a sprite frame rather than a file path, so its sheet must be
    // loaded before the button is made.
    Button* button = Button::create(frame, "", "", Widget::TextureResType::PLIST);
    button->setName(name);
    parent->addChild(button, z);
    return button;
}

void GalleryScene::onEnded(Button* button, void (GalleryScene::*then)())
{
    // The gate is read when the finger lifts, not when the listener is added, so a tap during a
    // zoom does nothing and makes no click sound.
    button->addTouchEventListener([this, then](engine::Ref*, Widget::TouchEventType type) {
        if (type != Widget::TouchEventType::ENDED || !buttonsEnabled_) return;
        Lib::playSoundClick();
        (this->*then)();
    });
}

void GalleryScene::buildButtons()
{
    homeButton_ = addFrameButton("home_bt.png", "homeButton", this, kButtonZ);
    Size home = homeButton_->getContentSize();
    homeButton_->setPosition(Vec2(home.width / 2 + 10, h_ - (home.height / 2 + 10)));
    onEnded(homeButton_, &GalleryScene::goHome);

    previousButton_ = addFrameButton("prev_bt.png", "prevButton", this, kButtonZ);
    float arrowY = h_ - (previousButton_->getContentSize().height / 2 + 8);
    previousButton_->setPosition(Vec2(w_ / 2 - 235, arrowY));
    onEnded(previousButton_, &GalleryScene::previousPage);

    nextButton_ = addFrameButton("next_bt.png", "nextButton", this, kButtonZ);
    nextButton_->setPosition(Vec2(w_ / 2 + 235, arrowY));
    onEnded(nextButton_, &GalleryScene::nextPage);
}

void GalleryScene::buildPages(const std::vector<int>& cells)
{
    // An empty gallery still gets one page, so its frame is shown; the arrows go by pageCount_,
    // which stays 0.
    int pages = std::max(pageCount_, 1);
    for (int p = 0; p < pages; ++p) {
        engine::ui::Layout* page = engine::ui::Layout::create();
        page->setLayoutType(engine::ui::Layout::Type::HORIZONTAL);
        page->setContentSize(Size(w_, h_));
        // Page p takes the cells from p * 6 up to the next page's first: with 8 cells, page 1
        // holds list places 6 and 7. The icon's tag is the cell's pair index, not its place.
        for (size_t slot = size_t(p) * kPerPage; slot < cells.size() && slot < size_t(p + 1) * kPerPage; ++slot)
            addIcon(page, cells[slot]);
        engine::Sprite* frame = engine::Sprite::create("images/gallery_frame.png");
        frame->setPosition(gridOrigin_);
        page->addChild(frame);
        pageView_->insertPage(page, p);
    }
    bool arrows = pageCount_ > 1;
    previousButton_->setVisible(arrows);
    nextButton_->setVisible(arrows);
}

void GalleryScene::addIcon(engine::Node* page, int index)
{
    Button* button = Button::create(kIconPicture, kIconPicture, kIconPicture);
    stretch(button, kIconSize.width, kIconSize.height);
    button->setTag(index);
    button->setName("galleryIcon");
    // Icons do not go through onEnded(), since their handler needs the sender's tag; it checks the
    // gate itself.
    button->addTouchEventListener([this](engine::Ref* sender, Widget::TouchEventType type) {
        onButtonChosenItemGallery(sender, static_cast<int>(type));
    });
    // The lists hold plain pointers, so each entry carries a reference of its own, given back in
    // the destructor or in retag().
    button->retain();
    buttons_.push_back(button);

    engine::ui::ScrollView* cell = engine::ui::ScrollView::create();
    cell->setContentSize(kIconSize);
    cell->setInnerContainerSize(kIconSize);
    cell->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    // The cell lies over its button; with its own touch off, taps reach the button below.
    cell->setTouchEnabled(false);
    cell->setBounceEnabled(true);
    cell->setScrollBarEnabled(false);
    cell->setAnchorPoint(Vec2(0.5f, 0.5f));
    cell->setTag(index);
    cell->setName("galleryCell");
    // Without a readable icon the cell stays blank but its button works, so such a drawing can
    // still be opened and deleted.
    std::string text = firstData(DataManager::iconPath(index));
    if (engine::Sprite* icon = text.empty() ? nullptr : createWithBase64(text)) {
        icon->setPosition(Vec2(kIconSize.width / 2, kIconSize.height / 2));
        icon->setName("galleryIconPicture");
        cell->getInnerContainer()->addChild(icon);
    }
    cell->retain();
    cells_.push_back(cell);
    page->addChild(button);
    page->addChild(cell);
}

void GalleryScene::buildZoomView()
{
    // Fits a picture w_ - 326 wide into 492.8 points, so w_ must be above 326. At 1334 x 750 the
    // scale is 492.8 / 1008 = 0.489, and the frame factor is 750 * 0.489 / 343 = 1.069, which
    // makes the container 560 high.
    pictureScale_ = 492.8f / (w_ - 326);
    frameHeightFactor_ = h_ * pictureScale_ / 343;
    overlay_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, 0));
    overlay_->setName("overlay");
    overlay_->setVisible(false);
    addChild(overlay_, kOverlayZ);

    backdrop_ = engine::Sprite::create("images/opacity_bg.png");
    stretch(backdrop_, w_, h_);
    backdrop_->setPosition(Vec2(w_ / 2, h_ / 2));
    overlay_->addChild(backdrop_);
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // While the overlay is open, the backdrop keeps touches from the gallery beneath. The back and
    // recycle buttons are drawn in front of it, so they are offered a touch first.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) {
        return onBackdropTouch(touch, event);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, backdrop_);

    pictureContainer_ = SpriteContainer::createSpriteContainer();
    pictureContainer_->setName("pictureContainer");
    pictureContainer_->setContentSize(Size(563.2f, 524 * frameHeightFactor_));
    pictureContainer_->setPosition(Vec2(w_ / 2, h_ / 2));
    // The first opening grows from nothing; later ones start from the 0.5 that
    // actionBackToGallery() leaves.
    pictureContainer_->setScale(0);
    overlay_->addChild(pictureContainer_, kContainerZ);

    Size container = pictureContainer_->getContentSize();
    pictureFrame_ = engine::Sprite::create("images/frame_picture.png");
    pictureFrame_->setAnchorPoint(Vec2(0.5f, 1.0f));
    pictureFrame_->setScaleX(0.8f);
    pictureFrame_->setScaleY(frameHeightFactor_);
    pictureFrame_->setPosition(Vec2(container.width / 2, container.height));
    pictureContainer_->addChild(pictureFrame_, kZoomItemZ);

    float frameX = pictureFrame_->getPositionX();
    backButton_ = addFrameButton("back_bt.png", "backButton", pictureContainer_, kZoomItemZ);
    backButton_->setPosition(Vec2(frameX - 75, 0));
    onEnded(backButton_, &GalleryScene::actionBackToGallery);
    recycleButton_ = addFrameButton("recycle_bt.png", "recycleButton", pictureContainer_, kZoomItemZ);
    recycleButton_->setPosition(Vec2(frameX + 75, 0));
    onEnded(recycleButton_, &GalleryScene::deletePicture);
}

bool GalleryScene::onBackdropTouch(engine::Touch* touch, engine::Event*)
{
    // The listener stays registered while the overlay is hidden, so it must decline here or it
    // would swallow the gallery's touches.
    if (!overlay_->isVisible()) return false;
    // The backdrop's box is in the coordinates of its parent, the overlay, so the touch is
    // converted to those first.
    return backdrop_->getBoundingBox().containsPoint(overlay_->convertToNodeSpace(touch->getLocation()));
}

void GalleryScene::positionForButton()
{
    for (size_t k = 0; k < buttons_.size(); ++k) {
        // The slot follows from the place in the list, not from the tag, and matches the way
        // buildPages() fills pages: place 8 is slot 2 of page 1. Both lists must have the same
        // length.
        buttons_[k]->setPosition(gridOrigin_ + kSlotOffsets[k % kPerPage]);
        cells_[k]->setPosition(buttons_[k]->getPosition());
    }
}

void GalleryScene::goHome()
{
    // Closed before the switch, so a second tap cannot ask for another one; a refused switch
    // leaves the gallery usable.
    buttonsEnabled_ = false;
    if (!SceneSwitcher::switchTo(SceneNames::kPaintChooser, SceneSwitcher::Transition::NONE, 0)) buttonsEnabled_ = true;
}

void GalleryScene::previousPage()
{
    long pages = pageView_->getPageCount();
    if (pages < 1) return;
    long current = pageView_->getCurrentPageIndex();
    // Wraps round: with 3 pages, page 0 goes back to page 2, and nextPage() goes from page 2 to
    // page 0.
    pageView_->scrollToPage(current <= 0 ? pages - 1 : current - 1, kPageTurnSeconds);
}

void GalleryScene::nextPage()
{
    long pages = pageView_->getPageCount();
    if (pages < 1) return;
    long current = pageView_->getCurrentPageIndex();
    pageView_->scrollToPage(current >= pages - 1 ? 0 : current + 1, kPageTurnSeconds);
}

void GalleryScene::onButtonChosenItemGallery(engine::Ref* sender, int type)
{
    if (type != static_cast<int>(Widget::TouchEventType::ENDED) || !buttonsEnabled_) return;
    Button* button = dynamic_cast<Button*>(sender);
    if (!button) return;
    buttonsEnabled_ = false;
    createPicture(button->getTag());
    overlay_->setVisible(true);
    // The button's position is relative to its page and the container's to the overlay, so it goes
    // through world space. This makes the zoom start at the icon.
    Vec2 iconAt = overlay_->convertToNodeSpace(button->getParent()->convertToWorldSpace(button->getPosition()));
    pictureContainer_->stopAllActions();
    pictureContainer_->setPosition(iconAt);
    pictureContainer_->runAction(
        Actions::spawn(Actions::scaleTo(kZoomSeconds, 1.0f), Actions::moveTo(kZoomSeconds, Vec2(w_ / 2, h_ / 2))));
    later(kZoomSeconds, &GalleryScene::enableButtons);
}

void GalleryScene::createPicture(int index)
{
    // Stored before the file is read: a drawing whose picture is missing opens as an empty frame,
    // and the recycle button still knows which pair to delete.
    currentPicture_ = index;
    std::string text = firstData(DataManager::picturePath(index));
    engine::Sprite* picture = text.empty() ? nullptr : createWithBase64(text);
    if (!picture) return;
    picture->setName("shownPicture");
    picture->setAnchorPoint(Vec2(0.5f, 1.0f));
    picture->setScale(pictureScale_);
    // Both anchors are at the top centre, so the picture's top edge lies 68 frame points below the
    // frame's, stretched by the same factor: 68 * 1.069 = 72.7. Added at the default z, it is
    // drawn behind the frame.
    picture->setPosition(Vec2(pictureFrame_->getPositionX(), pictureFrame_->getPositionY() - 68 * frameHeightFactor_));
    pictureContainer_->addChild(picture);
    shownPicture_ = picture;
}

void GalleryScene::actionBackToGallery()
{
    buttonsEnabled_ = false;
    pictureContainer_->stopAllActions();
    pictureContainer_->runAction(Actions::sequence(
        Actions::spawn(Actions::scaleTo(kZoomSeconds, 0.5f), Actions::moveTo(kZoomSeconds, Vec2(1.25f * w_, h_ / 2))),
        Actions::call([this] {
            // Removed only after the slide out, so the picture stays in its frame until it has
            // left the screen. The pointer is null when createPicture() had nothing to show.
            if (shownPicture_) shownPicture_->removeFromParent();
            shownPicture_ = nullptr;
            overlay_->setVisible(false);
            buttonsEnabled_ = true;
        })));
}

void GalleryScene::deletePicture()
{
    // Only starts the closing animation; the delete below runs at once. The shown picture is a
    // texture in memory, so it can slide out after its file is gone.
    actionBackToGallery();
    std::vector<int> layout = DataManager::getInstance()->deletePair(currentPicture_, pictureCount_);
    // The layout lists old indices, so finding the deleted one there means its cell still exists.
    if (std::find(layout.begin(), layout.end(), currentPicture_) != layout.end()) {
        engine::log("gallery: picture %d could not be deleted", currentPicture_);
    }
    // The next delete must be given the count of the new numbering.
    pictureCount_ = static_cast<int>(layout.size());
    retag(layout);
}

void GalleryScene::retag(const std::vector<int>& layout)
{
    std::vector<Button*> buttons;
    std::vector<engine::ui::ScrollView*> cells;
    for (size_t k = 0; k < buttons_.size(); ++k) {
        // layout[new] holds the old index, so the place where a tag is found is its new tag.
        // Deleting 1 of 4 gives {0, 2, 3}: tag 2 becomes 1, tag 3 becomes 2, and tag 1 is not
        // found. Entries of -1 match no tag.
        auto at = std::find(layout.begin(), layout.end(), buttons_[k]->getTag());
        if (at == layout.end()) {
            // Hidden, not removed: the page still owns both nodes, so giving up the list's
            // references does not destroy them. The other icons keep their places.
            buttons_[k]->setVisible(false);
            cells_[k]->setVisible(false);
            buttons_[k]->release();
            cells_[k]->release();
            continue;
        }
        int tag = static_cast<int>(at - layout.begin());
        buttons_[k]->setTag(tag);
        cells_[k]->setTag(tag);
        buttons.push_back(buttons_[k]);
        cells.push_back(cells_[k]);
    }
    // Both lists are replaced together, so that entry k of one still belongs to entry k of the
    // other.
    buttons_ = std::move(buttons);
    cells_ = std::move(cells);
}

void GalleryScene::later(float seconds, void (GalleryScene::*then)())
{
    // Runs on its own hidden node, so stopAllActions() on the picture container does not cancel a
    // pending call.
    timer_->runAction(Actions::sequence(Actions::delay(seconds), Actions::call([this, then] { (this->*then)(); })));
}
