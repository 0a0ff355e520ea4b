#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace sdk::testing {

// One recorded call into an SDK stand-in: its entry point, its arguments as text (exactly as
// passed; numbers in decimal, flags as "true"/"false") and its outcome as text ("" for calls
// that return nothing).
struct CallRecord {
    std::string call;
    std::vector<std::string> args;
    std::string result;

    bool operator==(const CallRecord& other) const
    {
        return call == other.call && args == other.args && result == other.result;
    }
};

// One line: call("arg", ...) -> result.
std::ostream& operator<<(std::ostream& out, const CallRecord& record);

} // namespace sdk::testing
