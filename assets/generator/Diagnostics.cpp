/*
 * Prints an error to stderr and counts it for errorCount().
 */
#include "Diagnostics.h"

#include <cstdio>

namespace assetgen {

void Diagnostics::error(const std::string& where, const std::string& message)
{
    std::fprintf(stderr, "asset_gen: %s: %s\n", where.c_str(), message.c_str());
    ++errors_;
}

} // namespace assetgen
