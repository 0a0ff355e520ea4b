#pragma once

#include <string>

namespace engine {

class Node;

// Builds node trees from layout files. The game keeps its layout file names ("res/Home.csb");
// the content is our UTF-8 JSON:
//
//   {"format": "eng-layout", "version": 1, "root": NODE}
//
// NODE is an object; every field is optional:
//   kind          string   "Node" (default), "Sprite", "Button", "ImageView", "Layout",
//                          "ScrollView", "ListView", "PageView"
//   name          string
//   tag           integer  default -1
//   position      [x, y]   points in the parent's space
//   anchor        [x, y]   fractions; default per kind (0.5, 0.5 for sprites, buttons and image
//                          views; 0, 0 for nodes and containers)
//   size          [w, h]   content size (sprites: stretches the picture; containers: the view)
//   scale         number   both axes; scaleX / scaleY then override one axis
//   rotation      number   degrees, clockwise
//   z             integer  local z among its siblings, default 0
//   visible       bool
//   opacity       number   0..255
//   color         [r, g, b] 0..255
//   flipX         bool     sprites, buttons, image views
//   image         string   picture file (containers: the background picture, drawn centred)
//   frame         string   sprite frame name instead of a file (image wins when both are given)
//   touchEnabled  bool     widgets (every kind but Node and Sprite)
//   children      [NODE, ...] added in file order
// Container fields (Layout and the scroll kinds):
//   direction     string   "vertical" (default), "horizontal" or "both" (scroll and list
//                          views; page views are always horizontal)
//   innerSize     [w, h]   inner container size (scroll kinds)
//   bounce        bool     (scroll kinds)
//   clipping      bool     (scroll kinds clip by default, layouts do not)
//   itemsMargin   number   (list views)
//   backgroundColor   [r, g, b]  a solid background in that colour
//   backgroundOpacity number     0..255 (default 255)
//
// Example:
//   {"format": "eng-layout", "version": 1, "root": {"kind": "Node", "children": [
//     {"kind": "Sprite", "name": "tree_5", "image": "Home/bg_menu/tree.png", "position": [667, 375]},
//     {"kind": "ListView", "name": "lview", "direction": "horizontal", "size": [1334, 400],
//      "itemsMargin": 20, "children": [
//        {"kind": "Layout", "name": "LEVEL1", "size": [300, 400], "touchEnabled": true}]}]}}
//
// Children of a list view that are widgets become its items (pages of a page view), in file
// order; other children are plain children of the inner container.
class LayoutReader {
public:
    // The root of a fresh tree (autoreleased), never nullptr but on allocation failure. A
    // missing file logs `missing asset: <path>`; a file that is not JSON, or not of this format
    // and version, logs `bad asset: <path>`; both give an empty node. Inside a good file an
    // unknown kind gives a plain node and logs `bad asset: <path>: kind <k>`; a field of the
    // wrong type is skipped with `bad asset: <path>: field <f>`; numbers are clamped to sane
    // ranges, and nodes nested deeper than kMaxDepth are dropped with one log line.
    static Node* load(const std::string& path);
    // As load() for layout text already in memory; `name` stands for the path in log lines.
    static Node* loadFromText(const std::string& text, const std::string& name);

    // Deepest nesting of nodes built (the root is depth 1).
    static constexpr int kMaxDepth = 64;
};

} // namespace engine
