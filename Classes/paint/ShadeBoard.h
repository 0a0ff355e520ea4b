#pragma once

#include "engine/RefPtr.h"
#include "engine/Sprite.h"
#include "engine/ui/Widget.h"

#include <string>
#include <vector>

namespace engine::ui {
class Button;
}

// The paint scene's column of shades: the board "images/bg_color.png" holding one button per
// palette entry (tag = color_palette index, 35 buttons, five per family 1..7, light on top), of
// which it shows the five of the chosen family. The scene hears the buttons through a hook.
class ShadeBoard : public engine::Sprite {
public:
    // The board, hidden, with its 35 shade buttons; `onShade` hears every touch event of a shade
    // button, with the button as sender. nullptr when it cannot be allocated.
    static ShadeBoard* create(engine::ui::Widget::ccWidgetTouchCallback onShade);

    // Shows the board and family k's (1..7) five shades fading in one after the other, top to
    // bottom; the other shades are hidden and their fades stopped.
    void showShadesOf(int family);

    std::string getDescription() const override { return "ShadeBoard"; }

private:
    void buildShades(const engine::ui::Widget::ccWidgetTouchCallback& onShade);

    // The shade buttons in palette order, children of the board and retained here too.
    std::vector<engine::RefPtr<engine::ui::Button>> shades_;
};
