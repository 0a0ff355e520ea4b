#include "engine/testing/FileFaults.h"

#include "FileFaultState.h"

namespace engine::testing {

void FileFaults::failWrite(int skip) { FileFaultState::instance().armWrite(skip); }

void FileFaults::failRename(int skip) { FileFaultState::instance().armRename(skip); }

void FileFaults::fillDisk(int64_t freeBytes) { FileFaultState::instance().setFreeBytes(freeBytes); }

void FileFaults::crashAfter(int operations) { FileFaultState::instance().armCrash(operations); }

int FileFaults::operations() { return FileFaultState::instance().operations(); }

void FileFaults::reset() { FileFaultState::instance().clear(); }

} // namespace engine::testing
