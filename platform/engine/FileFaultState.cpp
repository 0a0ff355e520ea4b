/*
 * Decides whether a simulated disk step succeeds, using counters shared by the whole process and
 * guarded by one mutex. The arming methods clamp negative arguments to 0, so the disarmed value -1
 * comes back through clear() or, for write and rename faults, by firing once. A crash point
 * instead stays at 0 and keeps refusing until it is armed anew or cleared.
 */
#include "FileFaultState.h"

#include <mutex>

namespace engine {

namespace {

std::mutex& faultMutex()
{
    // The mutex is not recursive, so a method holding it must not call another locking method of
    // this class.
    static std::mutex mutex;
    return mutex;
}

// Counts one call against an armed countdown; true when the call is the one that must fail.
bool takeFault(int& countdown)
{
    // With a countdown of 2, two calls pass (2, 1, 0), the third fails and disarms, and later
    // calls pass again.
    if (countdown < 0) {
        return false;
    }
    if (countdown == 0) {
        countdown = -1;
        return true;
    }
    --countdown;
    return false;
}

} // namespace

FileFaultState& FileFaultState::instance()
{
    static FileFaultState state;
    return state;
}

bool FileFaultState::takeWriteFault()
{
    std::lock_guard<std::mutex> lock(faultMutex());
    return takeFault(writeCountdown_);
}

bool FileFaultState::takeRenameFault()
{
    std::lock_guard<std::mutex> lock(faultMutex());
    return takeFault(renameCountdown_);
}

bool FileFaultState::takeOperation()
{
    std::lock_guard<std::mutex> lock(faultMutex());
    if (crashCountdown_ == 0) {
        return false;
    }
    if (crashCountdown_ > 0) {
        --crashCountdown_;
    }
    ++operations_;
    return true;
}

int FileFaultState::operations() const
{
    std::lock_guard<std::mutex> lock(faultMutex());
    return operations_;
}

bool FileFaultState::isCrashed() const
{
    std::lock_guard<std::mutex> lock(faultMutex());
    return crashCountdown_ == 0;
}

bool FileFaultState::reserve(size_t length)
{
    std::lock_guard<std::mutex> lock(faultMutex());
    if (freeBytes_ < 0) {
        return true;
    }
    // The budget is not negative here, so the cast keeps its value, and the unsigned comparison
    // stops a huge length from looking small.
    if (static_cast<uint64_t>(freeBytes_) < length) {
        return false;
    }
    freeBytes_ -= static_cast<int64_t>(length);
    return true;
}

void FileFaultState::release(size_t length)
{
    std::lock_guard<std::mutex> lock(faultMutex());
    // An unlimited budget must stay -1; adding to it would turn it into a finite one.
    if (freeBytes_ >= 0) {
        freeBytes_ += static_cast<int64_t>(length);
    }
}

int64_t FileFaultState::freeBytes() const
{
    std::lock_guard<std::mutex> lock(faultMutex());
    return freeBytes_;
}

void FileFaultState::armWrite(int skip)
{
    std::lock_guard<std::mutex> lock(faultMutex());
    writeCountdown_ = skip < 0 ? 0 : skip;
}

void FileFaultState::armRename(int skip)
{
    std::lock_guard<std::mutex> lock(faultMutex());
    renameCountdown_ = skip < 0 ? 0 : skip;
}

void FileFaultState::armCrash(int operations)
{
    std::lock_guard<std::mutex> lock(faultMutex());
    crashCountdown_ = operations < 0 ? 0 : operations;
}

void FileFaultState::setFreeBytes(int64_t freeBytes)
{
    std::lock_guard<std::mutex> lock(faultMutex());
    freeBytes_ = freeBytes < 0 ? 0 : freeBytes;
}

void FileFaultState::clear()
{
    std::lock_guard<std::mutex> lock(faultMutex());
    writeCountdown_ = -1;
    renameCountdown_ = -1;
    crashCountdown_ = -1;
    operations_ = 0;
    freeBytes_ = -1;
}

} // namespace engine
