#pragma once

#include <string>
#include <vector>

namespace engine {

// Moves a staged asset update into the storage folder so that the folder always holds one
// whole version. The staging folder holds the new version's files and, once complete, its
// manifest; the manifest taking its place in the storage folder is the moment the new version
// is in. Before that, every live entry in a staged file's way (the old file, a file where the
// new version has a folder, a folder where it has a file) is kept aside in a backup folder, and
// the staged files are listed in a journal, so that a failed step can put every new file back
// into the staging folder and every old entry back in place. Each step is one file operation
// and the work can start again from any point: a process killed during an install finishes it
// at its next start (install() again), and one killed after it, or during a roll-back's last
// steps, only leaves the backup and journal to remove. Every change goes through FileUtils.
class AssetInstaller {
public:
    enum class Result {
        INSTALLED,
        // A step failed and the previous version is whole again; the staged files are still
        // staged, without their manifest.
        ROLLED_BACK,
        // A step failed and so did the roll-back: the staged manifest is left, and the next
        // install() finishes the update.
        UNFINISHED,
    };

    // Absolute folders ending in "/"; `manifestName` is the manifest's file name in both;
    // `reserved` the file names no staged file may take.
    AssetInstaller(std::string storagePath, std::string stagingPath, std::string manifestName,
                   std::vector<std::string> reserved);

    // Whether a complete update is staged (its manifest is).
    bool hasStagedUpdate() const;
    // Installs the staged update; on success the staging folder, backup and journal are gone.
    Result install() const;
    // Removes the backup folder and the journal that no install in progress needs any more.
    void clearLeftovers() const;

    const std::string& backupPath() const { return backupPath_; }
    const std::string& journalPath() const { return journalPath_; }

private:
    // The staged files, from the journal when an install already began, else from the staging
    // folder (and then written to the journal); false when the journal cannot be written.
    bool stagedFiles(std::vector<std::string>& files) const;
    std::vector<std::string> listStaging() const;
    // Moves one staged file in, after its way is cleared.
    bool installFile(const std::string& relative) const;
    // Keeps aside the live entries in the way of the staged file `relative`.
    bool moveAside(const std::string& relative) const;
    bool keepAside(const std::string& relative) const;
    // Puts every moved file back into staging and every kept entry back in place.
    bool rollBack(const std::vector<std::string>& files) const;
    bool restore(const std::string& relative) const;

    std::string storagePath_;
    std::string stagingPath_;
    std::string backupPath_;
    std::string journalPath_;
    std::string manifestName_;
    std::vector<std::string> reserved_;
};

} // namespace engine
