#pragma once

namespace sdk::testing {

// Returns every SDK stand-in to its start state: the ads script and record, the analytics
// record, the bridges' switches and record, and every app (their pointers become invalid).
class SdkReset {
public:
    static void reset();
};

} // namespace sdk::testing
