#pragma once

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Size.h"
#include "engine/View.h"

#include <string>
#include <vector>

// Helpers shared by the menu scenes' tests.
namespace menutest {

// Every node of type T below `root` (root included), depth-first in child order.
template <class T> void collect(engine::Node* root, std::vector<T*>& out)
{
    if (!root) return;
    if (auto* match = dynamic_cast<T*>(root)) out.push_back(match);
    for (engine::Node* child : root->getChildren()) collect(child, out);
}

template <class T> std::vector<T*> all(engine::Node* root)
{
    std::vector<T*> out;
    collect(root, out);
    return out;
}

// The first node of type T below `root`, or nullptr.
template <class T> T* first(engine::Node* root)
{
    std::vector<T*> found = all<T>(root);
    return found.empty() ? nullptr : found.front();
}

// Gives the director a view of `frame` pixels with the game's fixed-width 1334-point design.
inline void useGameView(const engine::Size& frame)
{
    engine::View* view = engine::View::createWithFrameSize("test", frame);
    view->setDesignResolutionSize(1334, 750, engine::ResolutionPolicy::FIXED_WIDTH);
    engine::Director::getInstance()->setView(view);
}

} // namespace menutest
