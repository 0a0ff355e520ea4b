#pragma once

#include "paint/SpriteContainer.h"

#include "engine/RefPtr.h"
#include "engine/Size.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::ui {
class Button;
class ListView;
} // namespace engine::ui

// The paint scene's left panel of stickers: a board, up and down arrows and a vertical list of
// the 18 sticker buttons (tag = number, name = picture; item 0 is the delete tool). It keeps
// which item is at the centre of the list; what a chosen sticker does is the scene's, which hears
// the buttons through the hooks.
class StickerPanel : public SpriteContainer {
public:
    static constexpr int kStickerCount = 18;

    // A panel `size` large (the left board's width, the visible height) with its board and
    // arrows; `onArrow` hears an arrow when the finger lifts, with -1 for up and +1 for down.
    // nullptr when it cannot be allocated.
    static StickerPanel* create(const engine::Size& size, std::function<void(int step)> onArrow);

    // Adds the list of sticker buttons; `onSticker` hears every touch event of a sticker
    // button, with the button as sender.
    void createList(const engine::ui::Widget::ccWidgetTouchCallback& onSticker);
    // Lays the list out and centres at once the sticker whose picture is `path` (item 0 when
    // none is).
    void centreOn(const std::string& path);
    // Scrolls the item `step` away from the current one to the centre in 0.5 s; nothing when
    // that would leave 0..17.
    void scrollBy(int step);

    std::string getDescription() const override { return "StickerPanel"; }

private:
    void build(const engine::Size& size, const std::function<void(int step)>& onArrow);
    void buildBoard();
    void buildArrows(const std::function<void(int step)>& onArrow);
    void scrollTo(int item);
    void onListMoved();

    // The list, a child of the panel; null until createList.
    engine::ui::ListView* list_ = nullptr;
    // The sticker buttons in number order, items of the list and retained here too.
    std::vector<engine::RefPtr<engine::ui::Button>> stickers_;
    // The item at the centre of the list, 0..17.
    int currentItem_ = 0;
};
