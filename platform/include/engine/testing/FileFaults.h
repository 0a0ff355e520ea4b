#pragma once

#include <cstdint>

namespace engine::testing {

// Test hooks that make the file utilities fail the way a device can: a write that errors, a
// rename that is refused, a disk that fills up. Each hook counts the calls of its kind from the
// moment it is set; settings flushes are writes too. Faults stay armed until they fire or
// until reset() (FileUtilsReset::reset also clears them).
class FileFaults {
public:
    // The write after `skip` more successful writes fails before its temporary file is renamed;
    // the previous file stays untouched.
    static void failWrite(int skip = 0);
    // The rename after `skip` more renames fails; the renames that finish a write count too.
    static void failRename(int skip = 0);
    // From now on the disk takes only `freeBytes` more bytes: a write that does not fit fails
    // as with a full disk. Successful writes use up the room; failed ones give it back.
    static void fillDisk(int64_t freeBytes);
    // No faults armed, an unlimited disk.
    static void reset();
};

} // namespace engine::testing
