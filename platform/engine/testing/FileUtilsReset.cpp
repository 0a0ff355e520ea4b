/*
 * Puts the shared file lookup object back to empty paths and an empty cache under its own mutex,
 * then clears the fault state.
 */
#include "engine/testing/FileUtilsReset.h"

#include "engine/FileUtils.h"
#include "FileFaultState.h"

namespace engine::testing {

void FileUtilsReset::reset()
{
    FileUtils* files = FileUtils::getInstance();
    std::lock_guard<std::mutex> lock(files->mutex_);
    files->writablePath_.clear();
    files->searchPaths_.clear();
    files->cache_.clear();
    FileFaultState::instance().clear();
}

} // namespace engine::testing
