#include "FileWriter.h"

#include "FileFaultState.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool isNoSpace(int error) { return error == ENOSPC || error == EDQUOT; }

} // namespace

FileWriter::FileWriter(const std::string& fullPath) : path_(fullPath), temporary_(fullPath + ".tmp-XXXXXX")
{
    fd_ = ::mkstemp(temporary_.data());
    if (fd_ < 0) {
        outOfSpace_ = isNoSpace(errno);
        log("write failed: %s", path_.c_str());
        return;
    }
    // mkstemp creates the file private to the user; written files are readable like any other.
    if (::fchmod(fd_, 0644) != 0) discard();
}

FileWriter::~FileWriter() { discard(); }

bool FileWriter::append(const void* data, size_t length)
{
    if (!isOpen()) return false;
    if (!FileFaultState::instance().reserve(length)) {
        outOfSpace_ = true;
        discard();
        return false;
    }
    reserved_ += length;
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t left = length;
    while (left > 0) {
        ssize_t written = ::write(fd_, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            outOfSpace_ = written < 0 && isNoSpace(errno);
            log("write failed: %s", path_.c_str());
            discard();
            return false;
        }
        bytes += written;
        left -= static_cast<size_t>(written);
    }
    size_ += length;
    return true;
}

bool FileWriter::commit()
{
    if (!isOpen()) return false;
    // On disk before it takes the real name, so a power cut never leaves a half-written file
    // under that name.
    bool faulted = FileFaultState::instance().takeWriteFault();
    bool ok = !faulted && ::fsync(fd_) == 0;
    if (!faulted && !ok && isNoSpace(errno)) outOfSpace_ = true;
    ok = ::close(fd_) == 0 && ok;
    fd_ = -1;
    ok = ok && FileUtils::getInstance()->renameFile(temporary_, path_);
    if (ok) {
        reserved_ = 0;
        return true;
    }
    log("write failed: %s", path_.c_str());
    ::unlink(temporary_.c_str());
    FileFaultState::instance().release(reserved_);
    reserved_ = 0;
    return false;
}

void FileWriter::discard()
{
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
    FileFaultState::instance().release(reserved_);
    reserved_ = 0;
}

} // namespace engine
