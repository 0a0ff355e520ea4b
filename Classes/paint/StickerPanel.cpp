/*
 * Builds the sticker panel in two stages: creation adds the board and arrows, and createList adds
 * the list, which must exist before anything is centred or scrolled. An arrow only reports its
 * step to the hook; the list moves when the owner calls scrollBy. The current item is set by jumps
 * and scrolls and also follows the list's own events, so an arrow step counts from where a finger
 * left the list.
 */
#include "paint/StickerPanel.h"

#include "paint/NodeContainsPoint.h"

#include "engine/Create.h"
#include "engine/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include <algorithm>
#include <cstdio>

using engine::Sprite;
using engine::Vec2;
using engine::ui::Button;
using engine::ui::Widget;

namespace {

// Space between two stickers as they are drawn (scaled), in points.
constexpr float kStickerGap = 20;
// Scrolling to an item takes this long, in seconds.
constexpr float kScrollTime = 0.5f;
const Vec2 kCentre(0.5f, 0.5f);

} // namespace

StickerPanel* StickerPanel::create(const engine::Size& size, std::function<void(int step)> onArrow)
{
    return engine::createWith<StickerPanel>([&](StickerPanel* panel) {
        if (!panel->init()) return false;
        panel->setAnchorPoint(kCentre);
        panel->build(size, onArrow);
        return true;
    });
}

void StickerPanel::build(const engine::Size& size, const std::function<void(int step)>& onArrow)
{
    setName("stickerPanel");
    setContentSize(size);
    buildBoard();
    buildArrows(onArrow);
}

void StickerPanel::buildBoard()
{
    const engine::Size size = getContentSize();
    Sprite* board = Sprite::create("images/board_sticker.png");
    // The lower bound of 1 avoids a division by zero for a picture without height.
    board->setScaleY(size.height / std::max(board->getContentSize().height, 1.0f));
    board->setPosition(size.width / 2, size.height / 2);
    addChild(board);
}

void StickerPanel::buildArrows(const std::function<void(int step)>& onArrow)
{
    const engine::Size size = getContentSize();
    struct Arrow {
        const char* frame;
        float y;
        int step;
    };
    for (const Arrow& arrow : {Arrow{"up_mod_paint.png", 719, -1}, Arrow{"down_mod_paint.png", 30, 1}}) {
        Button* button = Button::create(arrow.frame, "", "", Widget::TextureResType::PLIST);
        button->setName(arrow.frame);
        // The y values are for a panel 750 points high: at height 1000 the down arrow sits at 30 x
        // 1000 / 750 = 40.
        button->setPosition(size.width / 2, size.height * arrow.y / 750);
        // The hook and the step are captured by value, since both the reference and the loop's
        // array are gone when a touch arrives.
        button->addTouchEventListener([onArrow, step = arrow.step](engine::Ref*, Widget::TouchEventType type) {
            if (type == Widget::TouchEventType::ENDED) onArrow(step);
        });
        addChild(button);
    }
}

void StickerPanel::createList(const Widget::ccWidgetTouchCallback& onSticker)
{
    const engine::Size size = getContentSize();
    list_ = engine::ui::ListView::create();
    list_->setName("stickerList");
    list_->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    list_->setAnchorPoint(kCentre);
    list_->setTouchEnabled(true);
    list_->setBounceEnabled(true);
    list_->setContentSize(engine::Size(108, size.height * 590 / 750));
    list_->setPosition(Vec2(size.width / 2, size.height / 2));
    list_->setScrollBarEnabled(false);
    list_->setGravity(engine::ui::ListView::Gravity::CENTER_HORIZONTAL);
    float heights = 0;
    float scaledHeights = 0;
    for (int number = 0; number < kStickerCount; ++number) {
        char path[64];
        std::snprintf(path, sizeof path, "images/sticker/sticker_%d.png", number);
        Button* item = Button::create(path);
        item->setTag(number);
        item->setName(path);
        item->setScale(number == 0 ? 0.65f : 0.9f);
        item->addTouchEventListener(onSticker);
        // The two sums differ by the height lost to scaling, which is spread over the 17 gaps
        // between 18 stickers. With pictures 100 points high, 1800 - 1595 = 205 gives a margin of
        // 20 - 205 / 17, about 7.9.
        heights += item->getContentSize().height;
        scaledHeights += item->getContentSize().height * item->getScale();
        list_->pushBackCustomItem(item);
        stickers_.emplace_back(item);
    }
    // The margin makes up for the scaling, so that the drawn stickers stand the gap apart.
    list_->setItemsMargin(kStickerGap - (heights - scaledHeights) / float(kStickerCount - 1));
    list_->addEventListener([this](engine::Ref*, engine::ui::ScrollView::EventType) { onListMoved(); });
    addChild(list_);
}

void StickerPanel::centreOn(const std::string& path)
{
    // The jump goes by the items' positions, so the layout has to come before it.
    list_->doLayout();
    int item = 0;
    for (const auto& sticker : stickers_) {
        // The path must match the name given in createList character for character.
        if (sticker->getName() == path) item = sticker->getTag();
    }
    currentItem_ = item;
    list_->jumpToItem(item, kCentre, kCentre);
}

void StickerPanel::scrollBy(int step)
{
    const int item = currentItem_ + step;
    // A step past either end is dropped, not wrapped: from item 17, down asks for 18 and nothing
    // moves.
    if (item >= 0 && item < kStickerCount) scrollTo(item);
}

void StickerPanel::scrollTo(int item)
{
    // This is the target, set before the list gets there; events during the scroll may replace it
    // with the item passing the centre.
    currentItem_ = item;
    list_->scrollToItem(item, kCentre, kCentre, kScrollTime);
}

void StickerPanel::onListMoved()
{
    // The list and its items have different parent spaces, so the centre is compared in world
    // coordinates.
    const Vec2 centre =
        list_->convertToWorldSpace(Vec2(list_->getContentSize().width / 2, list_->getContentSize().height / 2));
    for (const auto& sticker : stickers_) {
        // When the centre falls in the gap between two stickers no item contains it, and the last
        // one found stays current.
        if (NodeContainsPoint(sticker.get(), centre)) currentItem_ = sticker->getTag();
    }
}
