#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace harness {

// A zip archive holding `entries` (name, bytes), deflated; names ending in "/" are folders.
std::string zipOf(const std::vector<std::pair<std::string, std::string>>& entries);

// `archive` with every entry's unpacked size, in its local and central headers, claimed to be
// `size` bytes, as a hostile archive may claim.
std::string withListedSizes(std::string archive, uint32_t size);

} // namespace harness
