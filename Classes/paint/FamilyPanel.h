#pragma once

#include "paint/SpriteContainer.h"

#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/Vec2.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
class ParticleSystem;
namespace ui {
class Button;
}
} // namespace engine

// A left panel of the paint scene for the pencil or the bucket: an eraser button on top and the
// eight colour-family buttons below it (tag = family, 0 "colorfull" .. 7 "black"), with two
// invisible markers that carry a sparkle round the eraser and the chosen family. The panel shows
// which one is chosen (marker and a larger button); what a choice does to colours and lock is the
// scene's, which hears the buttons through the hooks.
class FamilyPanel : public SpriteContainer {
public:
    // Whose families the panel offers, the pencil's or the bucket's: its pictures, names and
    // spacing.
    enum class Kind { PENCIL, BUCKET };

    // What the panel's buttons call when the finger lifts (the family hook hears every touch
    // event of a family button, with the button as sender).
    struct Hooks {
        engine::ui::Widget::ccWidgetTouchCallback onFamily;
        std::function<void()> onEraser;
    };

    // A panel `size` large (the left board's width, the visible height) showing `familyIndex`
    // as chosen (-1: the eraser); nullptr when it cannot be allocated.
    static FamilyPanel* create(Kind kind, const engine::Size& size, int familyIndex, Hooks hooks);

    // The sparkle the markers carry: "particles/particle_follow.plist" at scale 0.7, a child of
    // `marker` at `at`; nullptr (nothing added) when the particles cannot be loaded.
    static engine::ParticleSystem* addSparkle(engine::Node* marker, const engine::Vec2& at);

    // Marks the family `tag` (0..7) as chosen.
    void markFamily(int tag);
    // Marks the eraser as chosen.
    void markEraser();
    // Hides the eraser's marker (the bucket's, until the first-run guide is done).
    void hideEraserMarker();

    Kind getKind() const { return kind_; }
    // The chosen family, 0..7, or -1 for the eraser.
    int getFamilyIndex() const { return familyIndex_; }
    // The button of family `tag`, 0..7.
    engine::ui::Button* getFamilyButton(int tag) const { return families_[size_t(tag)].get(); }

    std::string getDescription() const override { return "FamilyPanel"; }

private:
    void build(const engine::Size& size, const Hooks& hooks);
    void buildEraser(float height, const Hooks& hooks);
    void buildFamilies(float height, const Hooks& hooks);
    void buildMarkers();
    void showChoice();

    // Pencil or bucket; fixed at creation.
    Kind kind_ = Kind::PENCIL;
    // The chosen family, 0..7, or -1 for the eraser (other values mark no button).
    int familyIndex_ = 0;
    // The eraser button, a child of the panel.
    engine::ui::Button* eraser_ = nullptr;
    // The eight family buttons in tag order, children of the panel and retained here too.
    std::vector<engine::RefPtr<engine::ui::Button>> families_;
    // Invisible copies of the eraser and of a family button, children of the panel at z 10; each
    // carries a sparkle round its edge and sits on the chosen button.
    engine::Sprite* eraserMarker_ = nullptr;
    engine::Sprite* colorMarker_ = nullptr;
};
