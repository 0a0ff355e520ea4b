/*
 * Creates all the shade buttons up front and shows a family by hiding the whole set and then
 * fading in its five. A button's place in the list, its tag and its picture all come from one
 * palette index, so the three must stay in step.
 */
#include "paint/ShadeBoard.h"

#include "paint/ColouringTables.h"

#include "engine/Actions.h"
#include "engine/Create.h"
#include "engine/ui/Button.h"

#include <cstdio>

using engine::Actions;
using engine::ui::Button;

namespace {

constexpr const char* kBoardPicture = "images/bg_color.png";
// y of the shade buttons 1..5 on the 670-point board.
constexpr float kShadeY[kShadesPerFamily] = {553, 438, 329, 215, 106};
// Each shade of a family starts fading in this long after the one above it, in seconds.
constexpr float kFadeStagger = 0.25f;
// The fifth shade starts at 4 x 0.25 = 1 s and is fully shown at 1.5 s.
constexpr float kFadeIn = 0.5f;

} // namespace

ShadeBoard* ShadeBoard::create(engine::ui::Widget::ccWidgetTouchCallback onShade)
{
    return engine::createWith<ShadeBoard>([&](ShadeBoard* board) {
        // The picture comes first because it gives the board the size that the buttons are placed
        // by.
        if (!board->initWithFile(kBoardPicture)) return false;
        board->setName("shadeBoard");
        board->setVisible(false);
        board->buildShades(onShade);
        return true;
    });
}

void ShadeBoard::buildShades(const engine::ui::Widget::ccWidgetTouchCallback& onShade)
{
    const engine::Size board = getContentSize();
    for (int index = 0; index < kColorPaletteCount; ++index) {
        // Index 7 takes name 7 / 5 + 1 = 2 and shade 7 % 5 + 1 = 3; name 0 is not used here.
        char path[64];
        std::snprintf(path, sizeof path, "images/color/%s%d.png", color_name_list[size_t(index / kShadesPerFamily) + 1],
                      index % kShadesPerFamily + 1);
        Button* shade = Button::create(path);
        shade->setName(path);
        shade->setTag(index);
        shade->setPosition(board.width / 2, board.height * kShadeY[index % kShadesPerFamily] / 670);
        shade->addTouchEventListener(onShade);
        addChild(shade);
        shades_.emplace_back(shade);
    }
}

void ShadeBoard::showShadesOf(int family)
{
    setVisible(true);
    for (const auto& shade : shades_) {
        shade->stopAllActions();
        shade->setVisible(false);
    }
    for (int j = 0; j < kShadesPerFamily; ++j) {
        Button* shade = shades_[size_t(firstShadeOfFamily(family)) + size_t(j)].get();
        shade->setVisible(true);
        // Without this, a shade still waiting for its turn would stand there at its earlier
        // opacity.
        shade->setOpacity(0);
        shade->runAction(Actions::sequence(Actions::delay(kFadeStagger * float(j)), Actions::fadeIn(kFadeIn)));
    }
}
