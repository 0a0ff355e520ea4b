#pragma once

#include "engine/Value.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

// A map from string keys to Values that iterates in insertion order. Each key appears once;
// assigning to an existing key keeps its position. The hash index is used only for lookups,
// never for iteration.
class ValueMap {
public:
    using Entry = std::pair<std::string, Value>;
    using iterator = std::vector<Entry>::iterator;
    using const_iterator = std::vector<Entry>::const_iterator;

    // The value of `key`, appended as a null value when the key is new.
    Value& operator[](const std::string& key);
    // Appends `key` when it is new; returns its entry and whether it was inserted.
    std::pair<iterator, bool> emplace(const std::string& key, Value value);
    // The value of `key`, or Value::Null when missing (never throws).
    const Value& at(const std::string& key) const;
    iterator find(const std::string& key);
    const_iterator find(const std::string& key) const;
    size_t count(const std::string& key) const { return index_.count(key); }
    bool contains(const std::string& key) const { return count(key) != 0; }
    // Removes `key`; returns the number of entries removed (0 or 1). Linear in the size.
    size_t erase(const std::string& key);
    void clear();

    size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }

    // Same entries in the same order.
    bool operator==(const ValueMap& other) const { return entries_ == other.entries_; }
    bool operator!=(const ValueMap& other) const { return !(*this == other); }

private:
    std::vector<Entry> entries_;
    // Key -> position in entries_.
    std::unordered_map<std::string, size_t> index_;
};

} // namespace engine
