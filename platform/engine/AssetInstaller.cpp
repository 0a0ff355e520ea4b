/*
 * Turns a staged update into the live version by renames, in an order that a cut run can resume.
 * install() takes its file list from stagedFiles(), sends each file through moveAside() and
 * moveInto(), and renames the manifest last; a failure on the way hands the same list to
 * rollBack(). The object holds only paths and reserved names: progress is read back from the disk,
 * from what stands in the staging, storage and backup folders, so the order of the steps carries
 * the state.
 */
#include "AssetInstaller.h"

#include "AssetStorage.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace engine {

namespace {

enum class Kind { NONE, FOLDER, OTHER };

// What stands at `path`, symbolic links not followed.
Kind kindOf(const std::string& path)
{
    // A path whose status cannot be read counts as NONE, like a missing one. Since links are not
    // followed, a link to a folder is OTHER, and removeEntry() treats it as a file instead of
    // emptying the folder it points to.
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (error || !fs::exists(status)) return Kind::NONE;
    return fs::is_directory(status) ? Kind::FOLDER : Kind::OTHER;
}

// The folders above a relative path, outermost first: "a/b/c" gives "a" and "a/b".
std::vector<std::string> foldersAbove(const std::string& relative)
{
    std::vector<std::string> folders;
    for (size_t slash = relative.find('/'); slash != std::string::npos; slash = relative.find('/', slash + 1))
        folders.push_back(relative.substr(0, slash));
    return folders;
}

// The folder part of a relative path with its trailing "/" ("" at the top).
std::string parentOf(const std::string& relative)
{
    size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash + 1);
}

std::string withoutTrailingSlash(const std::string& path) { return path.substr(0, path.size() - 1); }

bool removeEntry(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    return kindOf(path) == Kind::FOLDER ? files->removeDirectory(path) : files->removeFile(path);
}

// `from` takes the name `to`, the folders above `to` made first; `toRoot` ends in "/".
bool moveInto(const std::string& from, const std::string& toRoot, const std::string& relative)
{
    FileUtils* files = FileUtils::getInstance();
    return files->createDirectory(toRoot + parentOf(relative)) && files->renameFile(from, toRoot + relative);
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    // A last line without a newline is kept and an empty text gives no lines: "a\nb" and "a\nb\n"
    // both give "a" and "b".
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

} // namespace

// The backup and journal are siblings of the storage folder, not entries in it: "/data/assets/"
// gives "/data/assets.backup/" and "/data/assets.journal". Both are built from the member, as the
// parameter has been moved from by then, so storagePath_ must stay declared before them.
AssetInstaller::AssetInstaller(std::string storagePath, std::string stagingPath, std::string manifestName,
                               std::vector<std::string> reserved)
    : storagePath_(std::move(storagePath)), stagingPath_(std::move(stagingPath)),
      backupPath_(withoutTrailingSlash(storagePath_) + ".backup/"),
      journalPath_(withoutTrailingSlash(storagePath_) + ".journal"), manifestName_(std::move(manifestName)),
      reserved_(std::move(reserved))
{
}

bool AssetInstaller::hasStagedUpdate() const
{
    return !manifestName_.empty() && kindOf(stagingPath_ + manifestName_) == Kind::OTHER;
}

AssetInstaller::Result AssetInstaller::install() const
{
    std::vector<std::string> files;
    bool listed = stagedFiles(files);
    bool moved = listed && std::all_of(files.begin(), files.end(),
                                       [this](const std::string& relative) { return installFile(relative); });
    // The manifest goes last because a staged manifest marks the install as pending. If it went
    // first, a run cut right after it would not be resumed and the files still in staging would be
    // missing from the storage folder.
    if (!moved || !FileUtils::getInstance()->renameFile(stagingPath_ + manifestName_, storagePath_ + manifestName_))
        return rollBack(files) ? Result::ROLLED_BACK : Result::UNFINISHED;
    FileUtils* utils = FileUtils::getInstance();
    clearLeftovers();
    if (kindOf(stagingPath_) != Kind::NONE && !utils->removeDirectory(stagingPath_))
        log("asset update: cannot remove %s", stagingPath_.c_str());
    return Result::INSTALLED;
}

void AssetInstaller::clearLeftovers() const
{
    FileUtils* files = FileUtils::getInstance();
    if (kindOf(backupPath_) != Kind::NONE && !removeEntry(backupPath_))
        log("asset update: cannot remove %s", backupPath_.c_str());
    if (kindOf(journalPath_) != Kind::NONE && !files->removeFile(journalPath_))
        log("asset update: cannot remove %s", journalPath_.c_str());
}

bool AssetInstaller::stagedFiles(std::vector<std::string>& files) const
{
    FileUtils* utils = FileUtils::getInstance();
    // A journal means an earlier run may have moved some files already. The staging folder would
    // show only the rest, and a roll-back would miss the moved ones, so the journal's list wins.
    if (kindOf(journalPath_) == Kind::OTHER) {
        for (const std::string& line : linesOf(utils->getStringFromFile(journalPath_)))
            if (AssetStorage::isPlainName(line)) files.push_back(line);
        return true;
    }
    files = listStaging();
    std::string journal;
    for (const std::string& relative : files) journal += relative + "\n";
    // The journal must be written before the first move; a failed write stops the install while
    // the staged files are all still in staging.
    if (utils->writeStringToFile(journal, journalPath_)) return true;
    log("asset update: cannot write %s", journalPath_.c_str());
    return false;
}

std::vector<std::string> AssetInstaller::listStaging() const
{
    AssetStorage live(storagePath_, "", reserved_);
    std::vector<std::string> files;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(stagingPath_, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        // is_regular_file() follows links, so leaving out links to files takes the second test.
        if (!entry->is_regular_file(error) || entry->is_symlink(error)) continue;
        std::string relative = entry->path().lexically_relative(stagingPath_).generic_string();
        if (relative == manifestName_ || AssetStorage::isTransientName(entry->path().filename().string())) continue;
        if (live.isSafe(relative))
            files.push_back(relative);
        else
            log("asset update: unsafe staged file skipped: %s", relative.c_str());
    }
    if (error) log("asset update: cannot read the staged update: %s", error.message().c_str());
    // Always the same order, so that a restarted install takes the same steps.
    std::sort(files.begin(), files.end());
    return files;
}

bool AssetInstaller::installFile(const std::string& relative) const
{
    std::string staged = stagingPath_ + relative;
    // A listed file that is no longer staged was moved in by an earlier run, so a resumed install
    // passes over it.
    if (kindOf(staged) == Kind::NONE) return true;
    if (moveAside(relative) && moveInto(staged, storagePath_, relative)) return true;
    log("asset update: cannot install %s", relative.c_str());
    return false;
}

bool AssetInstaller::moveAside(const std::string& relative) const
{
    // For "a/b/c.png" this looks at "a", then at "a/b". A missing folder means nothing can be in
    // the way, and a file in a folder's place is the only obstacle. When both are folders, the
    // last line checks "a/b/c.png" itself, which may be a file or a whole folder.
    for (const std::string& folder : foldersAbove(relative)) {
        Kind kind = kindOf(storagePath_ + folder);
        if (kind == Kind::NONE) return true;
        // A file where the new version has a folder: nothing lies below it.
        if (kind == Kind::OTHER) return keepAside(folder);
    }
    return kindOf(storagePath_ + relative) == Kind::NONE || keepAside(relative);
}

bool AssetInstaller::keepAside(const std::string& relative) const
{
    return moveInto(storagePath_ + relative, backupPath_, relative);
}

bool AssetInstaller::rollBack(const std::vector<std::string>& files) const
{
    log("asset update: the install failed, the previous version is put back");
    // New files leave the storage folder before anything old comes back, because restore() deletes
    // what stands in an old entry's place. A file still staged was not moved, and one found in
    // neither folder leaves nothing to move.
    for (auto relative = files.rbegin(); relative != files.rend(); ++relative) {
        if (kindOf(stagingPath_ + *relative) != Kind::NONE || kindOf(storagePath_ + *relative) == Kind::NONE) continue;
        if (!moveInto(storagePath_ + *relative, stagingPath_, *relative)) return false;
    }
    if (!std::all_of(files.begin(), files.end(), [this](const std::string& relative) { return restore(relative); }))
        return false;
    // The staged manifest goes only once the old entries are back: the earlier returns leave it
    // there, so that a later install() can take the update up again.
    if (kindOf(stagingPath_ + manifestName_) != Kind::NONE &&
        !FileUtils::getInstance()->removeFile(stagingPath_ + manifestName_))
        return false;
    clearLeftovers();
    return true;
}

bool AssetInstaller::restore(const std::string& relative) const
{
    std::vector<std::string> candidates = foldersAbove(relative);
    candidates.push_back(relative);
    for (const std::string& candidate : candidates) {
        Kind kept = kindOf(backupPath_ + candidate);
        // A folder above a kept entry is only the backup's own scaffolding.
        if (kept == Kind::NONE || (kept == Kind::FOLDER && candidate != relative)) continue;
        std::string live = storagePath_ + candidate;
        // What stands here by now came with the new version, for example the folder "a" made for
        // "a/b" where the old version had a file "a".
        if (kindOf(live) != Kind::NONE && !removeEntry(live)) return false;
        if (!moveInto(backupPath_ + candidate, storagePath_, candidate)) return false;
    }
    return true;
}

} // namespace engine
