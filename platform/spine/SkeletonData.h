#pragma once

#include "engine/Size.h"

#include <map>
#include <string>
#include <vector>

namespace skeleton {

// The description a skeleton file holds: its skins, its animations with their lengths and its
// size. A part the file leaves out is open: without a skin list every skin name is accepted,
// without an animation list every animation lasts 1 s, without a size it is 0 x 0.
// Invariants: listed durations and the size are finite and >= 0.
class SkeletonData {
public:
    // Reads `{"skins": [names], "animations": {name: seconds}, "size": [w, h]}`; false (and the
    // data left open) when the text is not such a description.
    bool parse(const std::string& json);

    bool hasSkin(const std::string& name) const;
    bool hasAnimation(const std::string& name) const;
    // Seconds of one pass; 0 for a name the data does not know.
    float animationDuration(const std::string& name) const;
    // Points, before the node's scale.
    const engine::Size& size() const { return size_; }

private:
    static constexpr float kOpenDuration = 1.0f;

    bool skinsListed_ = false;
    std::vector<std::string> skins_;
    bool animationsListed_ = false;
    // Animation name -> seconds of one pass.
    std::map<std::string, float> animations_;
    engine::Size size_;
};

} // namespace skeleton
