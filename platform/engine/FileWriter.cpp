#include "FileWriter.h"

#include "FileFaultState.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

bool isNoSpace(int error) { return error == ENOSPC || error == EDQUOT; }

// One more step that changes the disk may run (the crash point of engine/testing/FileFaults.h).
bool mayChangeDisk() { return FileFaultState::instance().takeOperation(); }

// The folder part of `path` ("." for a bare name).
std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Flushes the folder's entries to disk: a rename is durable only once its folder is.
bool syncFolder(const std::string& folder)
{
    if (!mayChangeDisk()) return false;
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool synced = ::fsync(fd) == 0;
    return ::close(fd) == 0 && synced;
}

} // namespace

FileWriter::FileWriter(const std::string& fullPath) : path_(fullPath), temporary_(fullPath + TEMPORARY_SUFFIX)
{
    fd_ = mayChangeDisk() ? ::mkostemp(temporary_.data(), O_CLOEXEC) : -1;
    if (fd_ < 0) {
        outOfSpace_ = isNoSpace(errno);
        log("write failed: %s", path_.c_str());
        return;
    }
    // mkstemp creates the file private to the user; written files are readable like any other.
    if (::fchmod(fd_, 0644) != 0) fail();
}

FileWriter::~FileWriter() { discard(); }

bool FileWriter::takeWriteStep()
{
    if (wroteStep_) return !FileFaultState::instance().isCrashed();
    wroteStep_ = true;
    return mayChangeDisk();
}

bool FileWriter::append(const void* data, size_t length)
{
    if (!isOpen()) return false;
    if (!FileFaultState::instance().reserve(length)) {
        outOfSpace_ = true;
        fail();
        return false;
    }
    reserved_ += length;
    if (!takeWriteStep()) {
        fail();
        return false;
    }
    const auto* bytes = static_cast<const uint8_t*>(data);
    size_t left = length;
    while (left > 0) {
        ssize_t written = ::write(fd_, bytes, left);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            outOfSpace_ = written < 0 && isNoSpace(errno);
            fail();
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
    bool ok = takeWriteStep() && !FileFaultState::instance().takeWriteFault() && mayChangeDisk();
    if (ok && ::fsync(fd_) != 0) {
        outOfSpace_ = isNoSpace(errno);
        ok = false;
    }
    if (!ok) {
        fail();
        return false;
    }
    // Closed on every path: a failed write keeps no descriptor.
    bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed || !FileUtils::getInstance()->renameFile(temporary_, path_)) {
        FileUtils::getInstance()->removeFile(temporary_);
        FileFaultState::instance().release(reserved_);
        reserved_ = 0;
        log("write failed: %s", path_.c_str());
        return false;
    }
    reserved_ = 0;
    // The new file has its name either way; only its survival of a power cut is in doubt.
    if (!syncFolder(folderOf(path_))) log("folder sync failed: %s", path_.c_str());
    return true;
}

void FileWriter::fail()
{
    log("write failed: %s", path_.c_str());
    discard();
}

void FileWriter::discard()
{
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    // After a crash point the temporary file stays, as after a kill, for the next start.
    FileUtils::getInstance()->removeFile(temporary_);
    FileFaultState::instance().release(reserved_);
    reserved_ = 0;
}

} // namespace engine
