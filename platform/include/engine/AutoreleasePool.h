#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// The per-frame pool of pending releases. Objects handed to it stay alive at least until the
// next drain, which the director runs after each frame step and the harness after each injected
// input event; this is what makes "remove a node inside its own callback" safe.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    // Releases every object added before the call, once per addition. Objects added while
    // draining wait for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

} // namespace engine
