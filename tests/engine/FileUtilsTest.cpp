/*
 * Checks the engine's file access on a real temporary folder: how relative names resolve through
 * the search paths, how a write replaces a file by way of a temporary one, and what remains on
 * disk when a step fails. The tests share one process-wide FileUtils, so the fixture resets it
 * before and after each test and captures the log in between. FileFaults makes chosen calls fail
 * or stops file work after a number of steps, and the tests then compare folder listings and
 * contents. Setting the writable folder plays the part of the next program start, because that
 * call clears unfinished writes away.
 */
#include "TempFolder.h"
#include "engine/FileUtils.h"
#include "engine/testing/FileFaults.h"
#include "engine/testing/FileUtilsReset.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

using engine::FileUtils;
using engine::testing::FileFaults;
using engine::testing::LogCapture;

namespace {

// Two search folders "first/" and "second/" inside a temporary folder.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Search paths, cached resolutions and the writable folder live in the singleton and would
        // leak in from an earlier test; resetting here as well as in TearDown covers a state left
        // by code outside this fixture.
        engine::testing::FileUtilsReset::reset();
        LogCapture::clear();
        LogCapture::start();
        root_ = folder_.path();
        // A fatal failure in SetUp skips the test body. With an empty root the names below would
        // land in the current directory. The tests append names directly, so the path has to end
        // in "/".
        ASSERT_FALSE(root_.empty());
        ASSERT_TRUE(files_->createDirectory(root_ + "first"));
        ASSERT_TRUE(files_->createDirectory(root_ + "second"));
    }
    void TearDown() override
    {
        LogCapture::stop();
        LogCapture::clear();
        engine::testing::FileUtilsReset::reset();
    }

    // ASSERT_TRUE needs a function returning void, and on failure it leaves this helper, not the
    // calling test, which runs on with the failure recorded.
    void write(const std::string& relative, const std::string& text)
    {
        ASSERT_TRUE(files_->writeStringToFile(text, root_ + relative));
    }
    // Names of files and folders directly inside `dir`. Directory iteration has no defined order,
    // so they are sorted to compare with plain lists.
    std::vector<std::string> entriesOf(const std::string& dir)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    // Every file below the root by relative name, with its bytes.
    std::map<std::string, std::string> snapshot()
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
            std::string name = entry.path().lexically_relative(root_).string();
            files[name] = entry.is_regular_file() ? files_->getStringFromFile(entry.path().string()) : "<folder>";
        }
        return files;
    }
    // Counts this process's open descriptors through Linux's /proc. The iterator's own descriptor
    // is counted too, but equally in each call, so two results can be compared.
    static size_t openDescriptors()
    {
        return static_cast<size_t>(
            std::distance(std::filesystem::directory_iterator("/proc/self/fd"), std::filesystem::directory_iterator()));
    }

    TempFolder folder_;
    std::string root_;
    // Fetched while the fixture is constructed, before SetUp runs the reset, so the reset has to
    // keep this instance in place.
    FileUtils* files_ = FileUtils::getInstance();
};

TEST_F(FileUtilsTest, RelativeNamesTakeTheFirstSearchPathHoldingTheFile)
{
    write("first/a.txt", "first a");
    write("second/a.txt", "second a");
    write("second/b.txt", "second b");
    // One folder is given without its final slash and one with it; both come back with exactly
    // one.
    files_->setSearchPaths({root_ + "first", root_ + "second/"});

    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{root_ + "first/", root_ + "second/"}));
    EXPECT_EQ(files_->fullPathForFilename("a.txt"), root_ + "first/a.txt");
    EXPECT_EQ(files_->fullPathForFilename("b.txt"), root_ + "second/b.txt");
    EXPECT_EQ(files_->getStringFromFile("b.txt"), "second b");
    // A miss hands back the name as given, so the result alone doesn't prove that a file exists.
    // Absolute names skip the search paths whether or not the file is there.
    EXPECT_EQ(files_->fullPathForFilename("none.txt"), "none.txt");
    EXPECT_EQ(files_->fullPathForFilename(root_ + "second/a.txt"), root_ + "second/a.txt");
    EXPECT_EQ(files_->fullPathForFilename("/no/such/file"), "/no/such/file");
    EXPECT_EQ(files_->fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, ResolutionsStayCachedUntilPurged)
{
    write("second/a.txt", "second");
    files_->setSearchPaths({root_ + "first", root_ + "second"});
    EXPECT_EQ(files_->fullPathForFilename("a.txt"), root_ + "second/a.txt");

    // The new file sits in an earlier search path and is written through FileUtils itself, yet the
    // cached answer stands until the purge.
    write("first/a.txt", "first");
    EXPECT_EQ(files_->fullPathForFilename("a.txt"), root_ + "second/a.txt");
    files_->purgeCachedEntries();
    EXPECT_EQ(files_->fullPathForFilename("a.txt"), root_ + "first/a.txt");

    // Misses are not cached: a file that appears later is found at once.
    EXPECT_FALSE(files_->isFileExist("late.txt"));
    write("second/late.txt", "x");
    EXPECT_TRUE(files_->isFileExist("late.txt"));
}

TEST_F(FileUtilsTest, AddSearchPathAtTheFrontMovesAnExistingEntryAndPurges)
{
    write("first/a.txt", "first");
    write("second/a.txt", "second");
    files_->setSearchPaths({root_ + "first", root_ + "second"});
    // This read puts first/a.txt into the cache; the read after addSearchPath can give "second"
    // only if the cache was dropped.
    EXPECT_EQ(files_->getStringFromFile("a.txt"), "first");
    files_->addSearchPath(root_ + "second", true);
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{root_ + "second/", root_ + "first/"}));
    EXPECT_EQ(files_->getStringFromFile("a.txt"), "second");
    // Without the flag the entry moves to the back. The size stays 2, as adding a known folder
    // moves it instead of listing it twice.
    files_->addSearchPath(root_ + "second");
    EXPECT_EQ(files_->getSearchPaths().back(), root_ + "second/");
    EXPECT_EQ(files_->getSearchPaths().size(), 2u);
}

TEST_F(FileUtilsTest, PathsAreNeverNormalised)
{
    write("first/a.txt", "x");
    // The path already ends in a slash, so none is added and the double slash survives. Names are
    // joined by plain concatenation, which also keeps the "./" below.
    files_->setSearchPaths({root_ + "first//"});
    EXPECT_EQ(files_->fullPathForFilename("a.txt"), root_ + "first//a.txt");
    EXPECT_EQ(files_->fullPathForFilename("./a.txt"), root_ + "first//./a.txt");
}

TEST_F(FileUtilsTest, WritableFolderAlwaysEndsInSlashAndIsAbsolute)
{
    EXPECT_EQ(files_->getWritablePath(), std::filesystem::current_path().string() + "/");
    files_->setWritablePath(root_ + "data");
    EXPECT_EQ(files_->getWritablePath(), root_ + "data/");
    // An empty path is ignored and the former folder stays; a relative one is completed with the
    // current directory.
    files_->setWritablePath("");
    EXPECT_EQ(files_->getWritablePath(), root_ + "data/");
    files_->setWritablePath("rel");
    EXPECT_EQ(files_->getWritablePath(), std::filesystem::current_path().string() + "/rel/");
}

TEST_F(FileUtilsTest, WriteReplacesTheWholeFileAndLeavesNoTemporaryFile)
{
    std::string path = root_ + "first/data.bin";
    // At 27 characters this is longer than the 5 bytes that follow, so a write that reused the
    // file without cutting it would show in the size.
    ASSERT_TRUE(files_->writeStringToFile("a much longer first version", path));
    std::vector<uint8_t> bytes{0, 1, 2, 255, 0};
    ASSERT_TRUE(files_->writeDataToFile(bytes, path));
    EXPECT_EQ(files_->getDataFromFile(path), bytes);
    EXPECT_EQ(files_->getFileSize(path), 5);
    EXPECT_EQ(entriesOf(root_ + "first"), std::vector<std::string>{"data.bin"});
    // Temporary files are often created for their owner alone, and a rename keeps the mode, so the
    // finished file must have been opened up to other readers.
    auto permissions = std::filesystem::status(path).permissions();
    EXPECT_NE(permissions & std::filesystem::perms::others_read, std::filesystem::perms::none);
}

TEST_F(FileUtilsTest, FailedWritesLeaveNothingBehind)
{
    // The parent folder is not created on the way: the write fails, logs the full path and leaves
    // the disk as it was.
    EXPECT_FALSE(files_->writeStringToFile("x", root_ + "missing/file.txt"));
    EXPECT_FALSE(std::filesystem::exists(root_ + "missing"));
    EXPECT_TRUE(LogCapture::contains("write failed: " + root_ + "missing/file.txt"));

    // A folder in the way: the rename fails and the temporary file goes again.
    EXPECT_FALSE(files_->writeStringToFile("x", root_ + "first"));
    // The temporary file would lie beside its target, here in the root, and make a third entry
    // next to "first" and "second".
    EXPECT_EQ(entriesOf(root_).size(), 2u);
    EXPECT_TRUE(entriesOf(root_ + "first").empty());
}

TEST_F(FileUtilsTest, MissingOrFolderReadsAreEmptyWithoutLogging)
{
    EXPECT_EQ(files_->getStringFromFile(root_ + "none.txt"), "");
    EXPECT_TRUE(files_->getDataFromFile("none.txt").empty());
    EXPECT_EQ(files_->getStringFromFile(root_ + "first"), "");
    // Size -1 tells a missing file or a folder from an empty file. Failed reads stay silent,
    // unlike failed writes, so callers may probe for optional files without filling the log.
    EXPECT_EQ(files_->getFileSize(root_ + "none.txt"), -1);
    EXPECT_EQ(files_->getFileSize(root_ + "first"), -1);
    EXPECT_FALSE(files_->isFileExist(root_ + "first"));
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST_F(FileUtilsTest, DirectoriesCreateRecursivelyResolveAndRemove)
{
    EXPECT_TRUE(files_->createDirectory(root_ + "x/y/z/"));
    EXPECT_TRUE(files_->isDirectoryExist(root_ + "x/y/z"));
    write("x/y/z/f.txt", "f");
    files_->setSearchPaths({root_ + "first", root_ + "x"});
    // Relative folders resolve through the search paths too: "y/z" is found below x/, while "z"
    // lies directly in neither search folder.
    EXPECT_TRUE(files_->isDirectoryExist("y/z"));
    EXPECT_FALSE(files_->isDirectoryExist("z"));
    // f.txt is a regular file, so no folder can be made beneath it.
    EXPECT_FALSE(files_->createDirectory(root_ + "x/y/z/f.txt/sub"));

    // Removal takes the contents along and accepts a trailing slash; a second removal finds
    // nothing and reports false.
    EXPECT_TRUE(files_->removeDirectory(root_ + "x/"));
    EXPECT_FALSE(files_->isDirectoryExist(root_ + "x"));
    EXPECT_FALSE(files_->removeDirectory(root_ + "x"));
}

TEST_F(FileUtilsTest, RenameAndRemoveReportSuccess)
{
    write("first/old.txt", "content");
    EXPECT_TRUE(files_->renameFile(root_ + "first", "old.txt", "new.txt"));
    EXPECT_EQ(files_->getStringFromFile(root_ + "first/new.txt"), "content");
    // This fails because old.txt has already been renamed, not because of the slash: the folder
    // form accepts the folder with or without one.
    EXPECT_FALSE(files_->renameFile(root_ + "first/", "old.txt", "again.txt"));
    EXPECT_TRUE(files_->renameFile(root_ + "first/new.txt", root_ + "second/moved.txt"));
    EXPECT_TRUE(files_->removeFile(root_ + "second/moved.txt"));
    EXPECT_FALSE(files_->removeFile(root_ + "second/moved.txt"));
    EXPECT_FALSE(files_->removeFile(root_ + "second"));
    EXPECT_TRUE(files_->isDirectoryExist(root_ + "second"));
}

// Each armed fault fails exactly the call it names, keeps the previous file and any temporary
// file off the disk, and the next call works again.
TEST_F(FileUtilsTest, ArmedFaultsFailTheirCallAndLeaveThePreviousFile)
{
    std::string path = root_ + "first/data.txt";
    write("first/data.txt", "old");
    struct Case {
        const char* name;
        void (*arm)();
    };
    // The argument is the number of calls let through first, so with 1 the write of b.txt succeeds
    // and the next one fails. For fillDisk it is the room in bytes.
    const Case cases[] = {
        {"second write", [] { FileFaults::failWrite(1); }},
        {"second rename", [] { FileFaults::failRename(1); }},
        {"disk full after 5 bytes", [] { FileFaults::fillDisk(5); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write("second/a.txt", "12345");
        c.arm();
        // Uses up the allowance. In the disk case its 5 bytes take all the room, so the 3 bytes of
        // "new" no longer fit; b.txt exists by then, and the bytes it replaces are not given back.
        write("second/b.txt", "12345");
        EXPECT_FALSE(files_->writeStringToFile("new", path));
        EXPECT_EQ(files_->getStringFromFile(path), "old");
        EXPECT_EQ(entriesOf(root_ + "first"), std::vector<std::string>{"data.txt"});
        // Lifts what is still armed, above all the full disk, so that the write below and the next
        // case start clean.
        FileFaults::reset();
        EXPECT_TRUE(files_->writeStringToFile("old", path));
    }

    // Without an argument the very next rename fails, and the one after it goes through.
    FileFaults::failRename();
    EXPECT_FALSE(files_->renameFile(path, root_ + "second/moved.txt"));
    EXPECT_TRUE(files_->renameFile(path, root_ + "second/moved.txt"));

    // Room given back by a failed write is there for the next one.
    FileFaults::fillDisk(4);
    FileFaults::failWrite();
    // The failed write returns its 4 bytes, the second takes them again, and then not even one
    // byte is left.
    EXPECT_FALSE(files_->writeStringToFile("four", path));
    EXPECT_TRUE(files_->writeStringToFile("four", path));
    EXPECT_FALSE(files_->writeStringToFile("x", root_ + "second/more.txt"));
}

// Free space comes from the disk of the nearest existing folder, unless a test sets the room.
TEST_F(FileUtilsTest, FreeSpaceIsTheDisksOrTheRoomATestLeaves)
{
    int64_t free = files_->getFreeSpace(root_ + "first");
    EXPECT_GT(free, 0);
    int64_t below = files_->getFreeSpace(root_ + "first/not/yet/made.txt");
    EXPECT_GT(below, 0);
    // Other processes may write between the two readings, so they may differ by up to 64 MiB.
    EXPECT_LT(std::abs(below - free), int64_t{64} << 20) << "the same disk";
    FileFaults::fillDisk(1234);
    EXPECT_EQ(files_->getFreeSpace(root_ + "first"), 1234);
    write("first/four.txt", "four");
    // The 4 bytes of "four" come off the room: 1234 - 4 = 1230.
    EXPECT_EQ(files_->getFreeSpace(root_ + "first"), 1230);
}

// A whole write is five steps (temporary file, bytes, flush, rename, folder sync). Stopped
// before each of them the name holds the old text or the new, never a mix, the steps after the
// crash point change nothing (not even the clean-up of the temporary file), and the next start
// removes what was left.
TEST_F(FileUtilsTest, AWriteStoppedAtEveryStepLeavesTheOldOrTheNewFileWhole)
{
    std::string path = root_ + "first/data.txt";
    write("first/data.txt", "old");
    // Sets the step counter back to zero, so that the 5 counted below belong to this write alone.
    // The loop's range rests on that number.
    FileFaults::reset();
    ASSERT_TRUE(files_->writeStringToFile("new", path));
    ASSERT_EQ(FileFaults::operations(), 5);

    for (int crash = 0; crash < 5; ++crash) {
        SCOPED_TRACE(crash);
        write("first/data.txt", "old");
        FileFaults::reset();
        // `crash` steps still run and the rest are refused: 0 stops before the temporary file is
        // made, 3 before the rename, 4 before the folder sync.
        FileFaults::crashAfter(crash);
        bool written = files_->writeStringToFile("new", path);
        EXPECT_EQ(FileFaults::operations(), crash);
        std::vector<std::string> entries = entriesOf(root_ + "first");
        // Once the temporary file exists the crash point keeps it; once renamed it is gone.
        EXPECT_EQ(entries.size(), crash == 0 || crash >= 4 ? 1u : 2u);
        // Nothing changes after the crash point.
        auto before = snapshot();
        EXPECT_FALSE(files_->writeStringToFile("later", root_ + "second/b.txt"));
        EXPECT_FALSE(files_->removeFile(path));
        EXPECT_FALSE(files_->renameFile(path, root_ + "second/moved.txt"));
        EXPECT_FALSE(files_->createDirectory(root_ + "third"));
        EXPECT_FALSE(files_->removeDirectory(root_ + "second"));
        EXPECT_EQ(snapshot(), before);
        // Refused calls are not counted as steps either.
        EXPECT_EQ(FileFaults::operations(), crash);

        // Lifting the crash point and setting the writable folder stand for a restart, and the
        // clean-up happens in the second call.
        FileFaults::reset();
        files_->setWritablePath(root_ + "first");
        EXPECT_EQ(files_->getStringFromFile(path), crash >= 4 ? "new" : "old");
        // After 4 steps the rename is done and only the folder sync is missing; the write then
        // counts as successful, and the name already holds the new text.
        EXPECT_EQ(written, crash >= 4);
        EXPECT_EQ(entriesOf(root_ + "first"), std::vector<std::string>{"data.txt"});
    }
}

TEST_F(FileUtilsTest, SettingTheWritableFolderRemovesTheTemporaryFilesOfUnfinishedWrites)
{
    // The pattern that gets removed: a name, then ".tmp-", then exactly six letters or digits at
    // the very end.
    const std::vector<std::string> leftovers = {"imageData3.json.tmp-AbC123", "settings.xml.tmp-zz09ZZ",
                                                "RimMosaic.jpg.tmp-000000"};
    // Near misses, in order: five characters, seven, one that is neither letter nor digit, text
    // after the suffix, no name before it, and an ordinary file.
    const std::vector<std::string> kept = {"keep.tmp-12345",       "keep.tmp-1234567", "keep.tmp-ABCDE!",
                                           "keep.tmp-ABCDEF.json", ".tmp-ABCDEF",      "imageData0.json"};
    for (const std::string& name : leftovers) write("first/" + name, "x");
    for (const std::string& name : kept) write("first/" + name, "x");
    ASSERT_TRUE(files_->createDirectory(root_ + "first/sub"));
    write("first/sub/deeper.tmp-abcdef", "x");
    // A folder stays even when its name fits the pattern, and files in subfolders are not looked
    // at.
    ASSERT_TRUE(files_->createDirectory(root_ + "first/folder.tmp-abcdef"));

    files_->setWritablePath(root_ + "first");
    std::vector<std::string> expected = kept;
    expected.push_back("folder.tmp-abcdef");
    expected.push_back("sub");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entriesOf(root_ + "first"), expected);
    EXPECT_EQ(entriesOf(root_ + "first/sub"), std::vector<std::string>{"deeper.tmp-abcdef"});
    for (const std::string& name : leftovers) EXPECT_TRUE(LogCapture::contains("removed the unfinished write " + name));
}

// A thousand failed writes of every kind close every descriptor they opened, and those that
// failed on their own (not at a crash point) leave no temporary file taking room.
TEST_F(FileUtilsTest, FailedWritesCloseWhatTheyOpened)
{
    std::string path = root_ + "first/data.txt";
    // The order matters: the first three fail on their own and clean up, the last three are crash
    // points that leave a temporary file; `kind < 3` below relies on it. A crash after 4 steps
    // would report success and so is not listed.
    const std::vector<void (*)()> faults = {
        [] { FileFaults::failWrite(); },   [] { FileFaults::failRename(); },  [] { FileFaults::fillDisk(2); },
        [] { FileFaults::crashAfter(1); }, [] { FileFaults::crashAfter(2); }, [] { FileFaults::crashAfter(3); },
    };
    size_t before = openDescriptors();
    for (int i = 0; i < 1000; ++i) {
        size_t kind = static_cast<size_t>(i) % faults.size();
        // Listed anew in each round, since the crash rounds pile up temporary files: 166 full
        // cycles of six leave 3 each and the last four rounds 1 more, 499 in all.
        std::vector<std::string> entries = entriesOf(root_ + "first");
        faults[kind]();
        EXPECT_FALSE(files_->writeStringToFile("new text", path)) << i;
        FileFaults::reset();
        if (kind < 3) {
            EXPECT_EQ(entriesOf(root_ + "first"), entries) << i;
        }
    }
    EXPECT_EQ(openDescriptors(), before);
    files_->setWritablePath(root_ + "first");
    // No write has succeeded so far, so data.txt was never made, and once the leftovers are
    // removed the folder is empty.
    EXPECT_TRUE(entriesOf(root_ + "first").empty());
    EXPECT_TRUE(files_->writeStringToFile("new text", path));
}

} // namespace
