#pragma once

#include "engine/Value.h"

#include <map>
#include <string>

namespace engine::testing {

// Test hooks of the settings store.
class UserDefaultHooks {
public:
    // Stores `values` as if an earlier run had set and flushed them (no observer call).
    // Bools, numbers and strings only; other values are logged and skipped.
    static void preload(const ValueMap& values);
    // Every key with its value as text.
    static std::map<std::string, std::string> dump();
    // A fresh install: deletes the file and forgets every value.
    static void wipe();
    // A restart: drops unflushed writes; the file is read again on next use.
    static void reload();
    // As at process start: nothing loaded, no observer (the file stays).
    static void reset();
};

} // namespace engine::testing
