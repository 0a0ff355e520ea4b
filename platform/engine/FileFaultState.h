#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// The armed file faults (see engine/testing/FileFaults.h), consulted by FileUtils under its own
// locking. Countdowns of -1 mean "not armed"; a free-space budget of -1 means "unlimited".
class FileFaultState {
public:
    static FileFaultState& instance();

    // True when one more operation that changes the disk may run, which is then counted; false
    // from the crash point on.
    bool takeOperation();
    // Operations let through since the last clear().
    int operations() const;
    // Whether the crash point has been reached: every further operation is refused.
    bool isCrashed() const;

    // True when this write must fail; counts it otherwise.
    bool takeWriteFault();
    // True when this rename must fail; counts it otherwise.
    bool takeRenameFault();
    // True when `length` more bytes fit on the disk, which then holds them.
    bool reserve(size_t length);
    // Gives back room reserved by a write that failed afterwards.
    void release(size_t length);
    // Bytes the disk still takes; -1 when unlimited.
    int64_t freeBytes() const;

    void armWrite(int skip);
    void armRename(int skip);
    void armCrash(int operations);
    void setFreeBytes(int64_t freeBytes);
    void clear();

private:
    int writeCountdown_ = -1;
    int renameCountdown_ = -1;
    // Operations still allowed before the crash point; -1: no crash point.
    int crashCountdown_ = -1;
    int operations_ = 0;
    int64_t freeBytes_ = -1;
};

} // namespace engine
