#pragma once

namespace engine::testing {

// Test hook: returns FileUtils to its state at process start (no search paths, the default
// writable folder, an empty cache, no file faults armed).
class FileUtilsReset {
public:
    static void reset();
};

} // namespace engine::testing
