#pragma once

#include <string>

namespace assetgen {

// Collects the generator's errors. Each one is printed at once to stderr as
// "asset_gen: <where>: <message>"; the run fails when any was reported.
class Diagnostics {
public:
    void error(const std::string& where, const std::string& message);
    int errorCount() const { return errors_; }

private:
    int errors_ = 0;
};

} // namespace assetgen
