#pragma once

#include "engine/Node.h"

namespace engine {

class EventListenerKeyboard;

// A full-screen grouping node: init sets its content size to the visible size (a layer whose
// init never ran keeps zero size). It ignores the anchor and can take key events.
class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

    std::string getDescription() const override { return "Layer"; }

    Layer();
};

} // namespace engine
