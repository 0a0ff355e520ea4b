#pragma once

#include <cstddef>
#include <vector>

namespace engine::testing {

// Test hook: values that the next Random::rand() calls return, in order, before it falls back
// to the C library.
class RandomScript {
public:
    // Appends to the queue.
    static void queue(const std::vector<int>& values);
    static void clear();
    static size_t pending();
};

} // namespace engine::testing
