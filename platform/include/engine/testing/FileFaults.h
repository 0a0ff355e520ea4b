#pragma once

#include <cstdint>

namespace engine::testing {

// Test hooks that make the file utilities fail the way a device can: a write that errors, a
// rename that is refused, a disk that fills up, a process killed between two steps. Each hook
// counts the calls of its kind from the moment it is set; settings flushes are writes too.
// Faults stay armed until they fire or until reset() (FileUtilsReset::reset also clears them).
//
// File operations are the steps that change the disk: creating a write's temporary file,
// writing its bytes, flushing it, renaming it into place and syncing its folder (five for one
// whole-file write), and each rename, file removal, folder creation and folder removal.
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
    // A kill at a chosen step: the next `operations` file operations run; from then on every
    // file operation is refused and leaves the disk exactly as it is (a write's temporary file
    // stays, as after a kill), until reset().
    static void crashAfter(int operations);
    // File operations that ran since the last reset() (refused ones are not counted). A test
    // runs a task once to count its steps, then again with each crash point below that count.
    static int operations();
    // No faults armed, no crash point, an unlimited disk, the operation count at 0.
    static void reset();
};

} // namespace engine::testing
