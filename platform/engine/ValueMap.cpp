/*
 * Keeps key-value pairs in insertion order with lookup by key. entries_ holds the pairs in
 * sequence and index_ maps each key to its position there, so every insertion and removal has to
 * update both.
 */
#include "engine/ValueMap.h"

namespace engine {

Value& ValueMap::operator[](const std::string& key) { return emplace(key, Value()).first->second; }

std::pair<ValueMap::iterator, bool> ValueMap::emplace(const std::string& key, Value value)
{
    auto found = index_.find(key);
    if (found != index_.end()) {
        // A key already present keeps its value, and the one passed in is dropped.
        return {entries_.begin() + static_cast<std::ptrdiff_t>(found->second), false};
    }
    index_.emplace(key, entries_.size());
    entries_.emplace_back(key, std::move(value));
    return {entries_.end() - 1, true};
}

const Value& ValueMap::at(const std::string& key) const
{
    auto found = find(key);
    return found == end() ? Value::Null : found->second;
}

ValueMap::iterator ValueMap::find(const std::string& key)
{
    auto found = index_.find(key);
    return found == index_.end() ? end() : begin() + static_cast<std::ptrdiff_t>(found->second);
}

ValueMap::const_iterator ValueMap::find(const std::string& key) const
{
    auto found = index_.find(key);
    return found == index_.end() ? end() : begin() + static_cast<std::ptrdiff_t>(found->second);
}

size_t ValueMap::erase(const std::string& key)
{
    auto found = index_.find(key);
    if (found == index_.end()) {
        return 0;
    }
    // The position is copied out first because erasing from index_ invalidates found.
    size_t position = found->second;
    index_.erase(found);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    // Entries behind the gap moved down by one: erasing b from a, b, c leaves c at 1, so its index
    // changes from 2.
    for (size_t i = position; i < entries_.size(); ++i) {
        index_[entries_[i].first] = i;
    }
    return 1;
}

void ValueMap::clear()
{
    entries_.clear();
    index_.clear();
}

} // namespace engine
