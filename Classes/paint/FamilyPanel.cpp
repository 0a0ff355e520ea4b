/*
 * Builds the left panel in a fixed order, then moves the mark between its buttons. The kind and
 * the starting choice are stored before building, because the layout lookup and the first marking
 * read them. Buttons come before markers, which take their places from the buttons. familyIndex_
 * is the shared state: a change of choice uses its old value to shrink the button chosen before,
 * then overwrites it. Touches go straight to the hooks, so a tap moves the mark only when the
 * owner calls markFamily() or markEraser().
 */
#include "paint/FamilyPanel.h"

#include "app/GameUtils.h"
#include "paint/ColouringTables.h"

#include "engine/Actions.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"

using engine::Actions;
using engine::Sprite;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

constexpr const char* kSparkle = "particles/particle_follow.plist";
constexpr const char* kEraserPicture = "images/pencil/eraser.png";
// The rectangle the eraser marker's sparkle runs round, in points.
const Vec2 kEraserPath(145, 77);
constexpr float kChosenFamilyScale = 1.15f;
constexpr float kChosenEraserScale = 1.12f;

// One kind of panel: its family buttons (y on the 750-point design height) and its colour marker.
struct Layout {
    const char* name;
    const char* familyFormat;
    const char* familyPrefix;
    const char* colorMarker;
    // Height of family 0; family `tag` sits tag * stepY lower. For the pencil, tag 7 is at 608 - 7
    // * 76 = 76, which becomes 152 on a panel 1500 high.
    float firstY;
    float stepY;
    // The rectangle the colour marker's sparkle runs round, in points.
    Vec2 colorPath;
};
const Layout kPencilLayout{
    "pencilPanel", "images/pencil/pencil_%s.png", "pencil_", "images/pencil/pencil_black.png", 608, 76, {142, 62}};
const Layout kBucketLayout{
    "bucketPanel", "images/paint/paint_%s.png", "paint_", "images/paint/paint_black.png", 594, 78, {147, 64}};

const Layout& layoutOf(FamilyPanel::Kind kind)
{
    return kind == FamilyPanel::Kind::PENCIL ? kPencilLayout : kBucketLayout;
}

// Runs the sparkle round a width x height rectangle from the marker's corner, forever.
void runRoundPath(engine::ParticleSystem* particles, const Vec2& path)
{
    if (!particles) return;
    particles->setPosition(Vec2(0, 0));
    // One lap takes 3 seconds: up the left side, along the top, down the right side and back to
    // (0, 0). It ends where it began, so the repeat shows no jump.
    particles->runAction(Actions::repeatForever(
        Actions::sequence(Actions::moveTo(0.5f, Vec2(0, path.y)), Actions::moveTo(1, Vec2(path.x, path.y)),
                          Actions::moveTo(0.5f, Vec2(path.x, 0)), Actions::moveTo(1, Vec2(0, 0)))));
}

} // namespace

FamilyPanel* FamilyPanel::create(Kind kind, const engine::Size& size, int familyIndex, Hooks hooks)
{
    return engine::createWith<FamilyPanel>([&](FamilyPanel* panel) {
        if (!panel->init()) return false;
        panel->setAnchorPoint(Vec2(0.5f, 0.5f));
        panel->kind_ = kind;
        panel->familyIndex_ = familyIndex;
        panel->build(size, hooks);
        return true;
    });
}

engine::ParticleSystem* FamilyPanel::addSparkle(engine::Node* marker, const Vec2& at)
{
    engine::ParticleSystem* particles = engine::ParticleSystem::create(kSparkle);
    if (!particles) return nullptr;
    particles->setScale(0.7f);
    particles->setPosition(at);
    marker->addChild(particles);
    return particles;
}

void FamilyPanel::build(const engine::Size& size, const Hooks& hooks)
{
    setName(layoutOf(kind_).name);
    setContentSize(size);
    buildEraser(size.height, hooks);
    buildFamilies(size.height, hooks);
    buildMarkers();
    showChoice();
}

void FamilyPanel::buildEraser(float height, const Hooks& hooks)
{
    eraser_ = Button::create(kEraserPicture);
    eraser_->setName("eraser");
    eraser_->setAnchorPoint(Vec2(0, 0.5f));
    eraser_->setPosition(0, height * 692 / 750);
    // The listener keeps its own copy of onEraser, since `hooks` is a reference that need not
    // outlive this call. The hook must be set, as it is called unchecked.
    eraser_->addTouchEventListener([onEraser = hooks.onEraser](engine::Ref*, Widget::TouchEventType type) {
        if (type == Widget::TouchEventType::ENDED) onEraser();
    });
    addChild(eraser_);
}

void FamilyPanel::buildFamilies(float height, const Hooks& hooks)
{
    const Layout& layout = layoutOf(kind_);
    for (int tag = 0; tag < kColorFamilyCount; ++tag) {
        const std::string family = color_name_list[size_t(tag)];
        Button* button = Button::create(GameUtils::fill(layout.familyFormat, family));
        button->setName(layout.familyPrefix + family);
        button->setTag(tag);
        button->setAnchorPoint(Vec2(0, 0.5f));
        button->setPosition(0, height * (layout.firstY - layout.stepY * float(tag)) / 750);
        button->addTouchEventListener(hooks.onFamily);
        addChild(button);
        // Added in tag order, so that families_[tag] is the button of family `tag`; the marking
        // methods index by it.
        families_.emplace_back(button);
    }
}

void FamilyPanel::buildMarkers()
{
    const Layout& layout = layoutOf(kind_);
    eraserMarker_ = Sprite::create(kEraserPicture);
    colorMarker_ = Sprite::create(layout.colorMarker);
    // The same scales as the enlarged buttons. The sparkle is a child of its marker, so its path
    // grows too: 142 points at 1.15 become 163.3.
    eraserMarker_->setScale(kChosenEraserScale);
    colorMarker_->setScale(kChosenFamilyScale);
    for (Sprite* marker : {eraserMarker_, colorMarker_}) {
        marker->setOpacity(0);
        // The buttons' own anchor, so that copying a button's position lays the marker exactly
        // over it.
        marker->setAnchorPoint(Vec2(0, 0.5f));
        addChild(marker, 10);
    }
    runRoundPath(addSparkle(eraserMarker_, Vec2()), kEraserPath);
    runRoundPath(addSparkle(colorMarker_, Vec2()), layout.colorPath);
}

void FamilyPanel::showChoice()
{
    // Set once: the eraser button stays where it is, so markEraser() needs no position.
    eraserMarker_->setPosition(eraser_->getPosition());
    if (familyIndex_ >= 0 && familyIndex_ < kColorFamilyCount) {
        colorMarker_->setPosition(families_[size_t(familyIndex_)]->getPosition());
        families_[size_t(familyIndex_)]->setScale(kChosenFamilyScale);
    } else {
        eraser_->setScale(kChosenEraserScale);
    }
    eraserMarker_->setVisible(familyIndex_ == -1);
    colorMarker_->setVisible(familyIndex_ != -1);
}

// `tag` indexes families_ unchecked, so it must be 0..7.
void FamilyPanel::markFamily(int tag)
{
    eraserMarker_->setVisible(false);
    colorMarker_->setVisible(true);
    colorMarker_->setPosition(families_[size_t(tag)]->getPosition());
    eraser_->setScale(1);
    // The old choice shrinks before the new one grows, so choosing the same family again leaves it
    // enlarged. At -1 the eraser was chosen and there is no family to shrink.
    if (familyIndex_ >= 0) families_[size_t(familyIndex_)]->setScale(1);
    families_[size_t(tag)]->setScale(kChosenFamilyScale);
    familyIndex_ = tag;
}

void FamilyPanel::markEraser()
{
    if (familyIndex_ >= 0) families_[size_t(familyIndex_)]->setScale(1);
    eraser_->setScale(kChosenEraserScale);
    familyIndex_ = -1;
    eraserMarker_->setVisible(true);
    colorMarker_->setVisible(false);
}

void FamilyPanel::hideEraserMarker() { eraserMarker_->setVisible(false); }
