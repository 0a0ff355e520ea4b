/*
 * Checks the settings store: typed reads and writes in memory, saving them with flush, and loading
 * them back from settings.xml. Each test works in its own temporary folder.
 * UserDefaultHooks::reload stands in for a restart: it drops what is in memory, so the next read
 * has to come from the file. Much of the code deals with files that cannot be used, which are
 * moved aside under a ".bad" name and logged, leaving the store empty but able to save again. Log
 * lines are captured so that both the messages and their absence can be checked.
 */
#include "TempFolder.h"
#include "engine/Application.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/testing/FileUtilsReset.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/UserDefaultHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

using engine::FileUtils;
using engine::UserDefault;
using engine::Value;
using engine::ValueMap;
using engine::testing::LogCapture;
using engine::testing::UserDefaultHooks;

namespace {

// A settings store in a fresh writable folder, nothing loaded yet.
class UserDefaultTest : public ::testing::Test {
protected:
    // The order matters: file access is reset before the new writable path is set, and the store
    // is reset after that, so nothing it loads can come from an earlier test's folder. The log is
    // cleared before capture starts, so tests can expect it to be exactly empty.
    void SetUp() override
    {
        ASSERT_FALSE(folder_.path().empty());
        engine::testing::FileUtilsReset::reset();
        FileUtils::getInstance()->setWritablePath(folder_.path());
        UserDefaultHooks::reset();
        LogCapture::clear();
        LogCapture::start();
    }
    // Runs even when the assertion in SetUp fails. It also runs before folder_ is destroyed, so
    // the shared state is reset while the folder still exists.
    void TearDown() override
    {
        LogCapture::stop();
        LogCapture::clear();
        UserDefaultHooks::reset();
        engine::testing::FileUtilsReset::reset();
    }

    std::string settingsPath() const { return folder_.path() + "settings.xml"; }

    TempFolder folder_;
    // The pointer is kept across reset and reload, so those hooks have to change the state of this
    // one instance and not replace it.
    UserDefault* settings_ = UserDefault::getInstance();
};

TEST_F(UserDefaultTest, MissingKeysGiveTheDefaults)
{
    EXPECT_FALSE(settings_->getBoolForKey("none"));
    EXPECT_TRUE(settings_->getBoolForKey("none", true));
    EXPECT_EQ(settings_->getIntegerForKey("none"), 0);
    EXPECT_EQ(settings_->getIntegerForKey("none", 7), 7);
    EXPECT_EQ(settings_->getFloatForKey("none", 1.5f), 1.5f);
    EXPECT_EQ(settings_->getDoubleForKey("none"), 0.0);
    EXPECT_EQ(settings_->getStringForKey("none"), "");
    EXPECT_EQ(settings_->getStringForKey("none", "en"), "en");
    // A missing key is an ordinary case and must not be logged.
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST_F(UserDefaultTest, FlushedValuesSurviveARestartWithTheirTypes)
{
    // Text that XML handles badly: a parser turns a raw CR LF into LF, markup characters need
    // escaping, and XML 1.0 has no way to write the control character 0x01. The two bytes before
    // it are one UTF-8 letter.
    const std::string tricky = "line1\r\nline2\t<&>\"' \xc3\xa9\x01";
    settings_->setBoolForKey("bool", true);
    settings_->setIntegerForKey("int", -123456);
    settings_->setFloatForKey("float", 0.1f);
    // One third has no exact decimal form, so the equality check after the reload fails unless
    // enough digits are written to restore the same double.
    settings_->setDoubleForKey("double", 1.0 / 3.0);
    settings_->setStringForKey("string", tricky);
    // A value of spaces alone is easily lost by a parser that trims or skips blank text.
    settings_->setStringForKey("spaces", "  ");
    settings_->setStringForKey("key with \"quotes\" & <angles>\nnewline", "v");
    ASSERT_TRUE(settings_->flush());

    UserDefaultHooks::reload();
    EXPECT_TRUE(settings_->getBoolForKey("bool"));
    EXPECT_EQ(settings_->getIntegerForKey("int"), -123456);
    EXPECT_EQ(settings_->getFloatForKey("float"), 0.1f);
    EXPECT_EQ(settings_->getDoubleForKey("double"), 1.0 / 3.0);
    EXPECT_EQ(settings_->getStringForKey("string"), tricky);
    EXPECT_EQ(settings_->getStringForKey("spaces"), "  ");
    EXPECT_EQ(settings_->getStringForKey("key with \"quotes\" & <angles>\nnewline"), "v");
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST_F(UserDefaultTest, ReloadDropsUnflushedWrites)
{
    settings_->setIntegerForKey("kept", 1);
    settings_->flush();
    settings_->setIntegerForKey("kept", 2);
    settings_->setIntegerForKey("lost", 3);
    // Reads see the unflushed 2 at once, while the file still holds 1, which is what the reload
    // brings back.
    EXPECT_EQ(settings_->getIntegerForKey("kept"), 2);

    UserDefaultHooks::reload();
    EXPECT_EQ(settings_->getIntegerForKey("kept"), 1);
    EXPECT_EQ(settings_->getIntegerForKey("lost", -1), -1);
}

TEST_F(UserDefaultTest, DeletedKeysStayDeletedAfterFlush)
{
    settings_->setStringForKey("a", "x");
    // The first flush puts the key in the file, so the second has to take it out again and not
    // merely leave it unwritten.
    settings_->flush();
    settings_->deleteValueForKey("a");
    EXPECT_EQ(settings_->getStringForKey("a", "gone"), "gone");
    settings_->flush();
    UserDefaultHooks::reload();
    EXPECT_EQ(settings_->getStringForKey("a", "gone"), "gone");
}

TEST_F(UserDefaultTest, ReadsOfAnotherTypeConvert)
{
    settings_->setStringForKey("text", "true");
    settings_->setStringForKey("number", "42.9");
    settings_->setIntegerForKey("int", 5);
    settings_->setBoolForKey("bool", true);
    settings_->setFloatForKey("float", 2.5f);
    settings_->flush();
    // The conversions are checked on values that have been through the file, where each one's type
    // must be known again.
    UserDefaultHooks::reload();
    EXPECT_TRUE(settings_->getBoolForKey("text"));
    // Text with a fraction is cut, not rounded: "42.9" gives 42, and the float 2.5 below gives 2.
    EXPECT_EQ(settings_->getIntegerForKey("number"), 42);
    EXPECT_DOUBLE_EQ(settings_->getDoubleForKey("number"), 42.9);
    EXPECT_EQ(settings_->getStringForKey("int"), "5");
    EXPECT_TRUE(settings_->getBoolForKey("int"));
    EXPECT_EQ(settings_->getStringForKey("bool"), "true");
    EXPECT_EQ(settings_->getIntegerForKey("bool"), 1);
    EXPECT_EQ(settings_->getIntegerForKey("float"), 2);
    EXPECT_EQ(settings_->getStringForKey("float"), "2.5");
}

// One kind of unusable settings file: the label becomes part of the test name, the text is the
// file's whole content.
struct CorruptFile {
    const char* label;
    std::string text;
};

// GoogleTest finds this overload by argument type and prints the label in place of the raw
// content, which may be binary.
void PrintTo(const CorruptFile& file, std::ostream* out) { *out << file.label; }

class UserDefaultCorruptTest : public UserDefaultTest, public ::testing::WithParamInterface<CorruptFile> {};

TEST_P(UserDefaultCorruptTest, IsMovedAsideLoggedOnceAndReadAsEmpty)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string aside = settingsPath() + ".bad";
    // A leftover from an earlier failure must not stop the new file from taking the ".bad" name.
    ASSERT_TRUE(files->writeStringToFile("an older bad file", aside));
    ASSERT_TRUE(files->writeStringToFile(GetParam().text, settingsPath()));
    // The first read loads the file, and so it is this call that moves it aside. The second read
    // must not log again, which is why the whole list of lines is compared.
    EXPECT_EQ(settings_->getIntegerForKey("a", 9), 9);
    EXPECT_EQ(settings_->getStringForKey("b"), "");
    EXPECT_EQ(LogCapture::lines(),
              std::vector<std::string>{"bad settings file: " + settingsPath() + ", moved to " + aside});
    EXPECT_EQ(files->getStringFromFile(aside), GetParam().text) << "kept whole for whoever can mend it";

    // The next flush writes a good file beside it.
    settings_->setIntegerForKey("a", 1);
    // The path is free after the move, so flush creates a new file there and leaves the one set
    // aside untouched.
    ASSERT_TRUE(settings_->flush());
    UserDefaultHooks::reload();
    EXPECT_EQ(settings_->getIntegerForKey("a"), 1);
    EXPECT_EQ(files->getStringFromFile(aside), GetParam().text);
}

// An existing file of no length counts as bad, unlike a missing one. The binary text starts with a
// zero byte, so its length is given: 4 bytes plus the 7 of "garbage" make 11. GoogleTest needs the
// labels to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Table, UserDefaultCorruptTest,
                         ::testing::Values(CorruptFile{"empty", ""},
                                           CorruptFile{"truncated",
                                                       "<?xml version=\"1.0\"?><settings><entry key=\"a\" ty"},
                                           CorruptFile{"binary", std::string("\0\xff\xfe\x01garbage", 11)},
                                           CorruptFile{"otherRoot", "<plist><dict/></plist>"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(UserDefaultTest, AFolderInTheFilesPlaceIsMovedAsideAndTheNextFlushSaves)
{
    FileUtils* files = FileUtils::getInstance();
    // Creates settings.xml itself as a folder along with the inner one. It has to be moved whole,
    // contents included, because a folder left there would block the next flush.
    ASSERT_TRUE(files->createDirectory(settingsPath() + "/inner"));
    ASSERT_TRUE(files->writeStringToFile("kept", settingsPath() + "/inner/file.txt"));
    EXPECT_EQ(settings_->getIntegerForKey("a", 9), 9);
    EXPECT_TRUE(LogCapture::contains("bad settings file: " + settingsPath() + ", moved to " + settingsPath() + ".bad"));
    EXPECT_EQ(files->getStringFromFile(settingsPath() + ".bad/inner/file.txt"), "kept");

    settings_->setIntegerForKey("a", 1);
    ASSERT_TRUE(settings_->flush());
    UserDefaultHooks::reload();
    EXPECT_EQ(settings_->getIntegerForKey("a"), 1);
}

// Each start that finds a bad file keeps it aside; the three latest are kept, newest first.
TEST_F(UserDefaultTest, TheLastThreeBadFilesAreKeptAndTheOldestIsDropped)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string bad = settingsPath() + ".bad";
    // The second bad one is a folder: it moves back like a file and is dropped the same way.
    for (const char* text : {"first", "", "third", "fourth", "fifth"}) {
        // The empty text stands for the folder case.
        if (*text)
            ASSERT_TRUE(files->writeStringToFile(text, settingsPath()));
        else
            ASSERT_TRUE(files->createDirectory(settingsPath() + "/second"));
        // Without the reload the store would keep its loaded state and never look at the new bad
        // file.
        UserDefaultHooks::reload();
        EXPECT_EQ(settings_->getStringForKey("a"), "");
    }
    // After "third" the names hold third, the folder and first. "fourth" pushes out first and
    // "fifth" pushes out the folder, leaving fifth, fourth and third.
    EXPECT_EQ(files->getStringFromFile(bad), "fifth");
    EXPECT_EQ(files->getStringFromFile(bad + ".1"), "fourth");
    EXPECT_EQ(files->getStringFromFile(bad + ".2"), "third");
    EXPECT_FALSE(files->isDirectoryExist(bad + ".3"));
    EXPECT_FALSE(files->isFileExist(bad + ".3"));
    EXPECT_FALSE(files->isDirectoryExist(settingsPath()));
    const std::vector<std::string> lines = LogCapture::lines();
    // One line for each bad file found; shifting the older ones along adds none.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("moved to") != std::string::npos; }),
              5);

    UserDefaultHooks::reload();
    // Now a folder is the newest, so files must shift behind it: fifth goes to ".1", fourth to
    // ".2", and third is dropped.
    files->createDirectory(settingsPath());
    EXPECT_EQ(settings_->getStringForKey("a"), "");
    EXPECT_TRUE(files->isDirectoryExist(bad));
    EXPECT_EQ(files->getStringFromFile(bad + ".1"), "fifth");
    EXPECT_EQ(files->getStringFromFile(bad + ".2"), "fourth");
}

// A settings file over the limit is moved aside without being read; one at the limit is read.
TEST_F(UserDefaultTest, AFileOverTheLimitIsMovedAsideUnread)
{
    FileUtils* files = FileUtils::getInstance();
    // The size at the limit goes first, so no file has been moved aside when its round is checked.
    for (int64_t size : {UserDefault::kMaxFileBytes, UserDefault::kMaxFileBytes + 1}) {
        SCOPED_TRACE(size);
        const std::string head = "<settings><entry key=\"a\" type=\"int\">7</entry><entry key=\"pad\">";
        const std::string tail = "</entry></settings>";
        std::string text = head;
        // The padding fills what head and tail leave, so the file is exactly `size` bytes long.
        // Both files are well formed, and length alone decides the outcome.
        text.append(static_cast<size_t>(size) - head.size() - tail.size(), 'x').append(tail);
        ASSERT_TRUE(files->writeStringToFile(text, settingsPath()));
        UserDefaultHooks::reload();
        // Clears what the previous round logged, so the check below sees this round's lines only.
        LogCapture::clear();
        const bool read = size <= UserDefault::kMaxFileBytes;
        EXPECT_EQ(settings_->getIntegerForKey("a"), read ? 7 : 0);
        EXPECT_EQ(files->isFileExist(settingsPath()), read);
        EXPECT_EQ(LogCapture::contains("moved to " + settingsPath() + ".bad"), !read);
    }
    EXPECT_EQ(files->getFileSize(settingsPath() + ".bad"), UserDefault::kMaxFileBytes + 1);
}

TEST_F(UserDefaultTest, ValuesTooLargeToBeReadBackAreNotSaved)
{
    settings_->setStringForKey("a", "kept");
    ASSERT_TRUE(settings_->flush());
    // The value alone fills the limit, so the tags around it push the file over.
    settings_->setStringForKey("big", std::string(static_cast<size_t>(UserDefault::kMaxFileBytes), 'x'));
    EXPECT_FALSE(settings_->flush());
    EXPECT_TRUE(LogCapture::contains("settings not saved"));
    // A refused flush leaves the value in memory and the earlier file on disk as it was, so the
    // reload below still finds "a".
    EXPECT_EQ(settings_->getStringForKey("big").size(), static_cast<size_t>(UserDefault::kMaxFileBytes));
    UserDefaultHooks::reload();
    EXPECT_EQ(settings_->getStringForKey("a"), "kept");
    EXPECT_EQ(settings_->getStringForKey("big"), "");
}

TEST_F(UserDefaultTest, UnknownTypesReadAsStringsAndKeylessEntriesAreSkipped)
{
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(
        "<settings><entry key=\"a\" type=\"weird\">12</entry><entry>lost</entry>"
        "<entry key=\"b\" type=\"int\">oops</entry><other key=\"c\">1</other></settings>",
        settingsPath()));
    // "12" stays text under an unknown type, "oops" read as an int gives 0, and both the entry
    // without a key and the element that is not an entry are left out.
    EXPECT_EQ(UserDefaultHooks::dump(), (std::map<std::string, std::string>{{"a", "12"}, {"b", "0"}}));
}

TEST_F(UserDefaultTest, ObserverSeesEverySetAsText)
{
    std::vector<std::pair<std::string, std::string>> seen;
    settings_->setWriteObserver(
        [&](const std::string& key, const std::string& value) { seen.emplace_back(key, value); });
    settings_->setBoolForKey("b", false);
    settings_->setIntegerForKey("i", 3);
    settings_->setFloatForKey("f", 0.5f);
    settings_->setStringForKey("s", "x");
    settings_->deleteValueForKey("s");
    // The order is that of the calls, and the values are in text form. Deleting "s" adds nothing
    // to the list.
    EXPECT_EQ(seen,
              (std::vector<std::pair<std::string, std::string>>{{"b", "false"}, {"i", "3"}, {"f", "0.5"}, {"s", "x"}}));
}

TEST_F(UserDefaultTest, PreloadActsLikeAnEarlierRunAndWipeIsAFreshInstall)
{
    bool observed = false;
    settings_->setWriteObserver([&](const std::string&, const std::string&) { observed = true; });
    ValueMap values;
    values["LANGUAGE"] = Value("fr");
    values["SPEED"] = Value(2);
    // A list cannot be stored as a setting: it is named in the log and left out, while the other
    // values are kept.
    values["list"] = Value(engine::ValueVector{Value(1)});
    UserDefaultHooks::preload(values);
    EXPECT_FALSE(observed);
    EXPECT_TRUE(LogCapture::contains("list"));

    // Preloaded values survive a reload, so they must have been written to the file and not only
    // to memory.
    UserDefaultHooks::reload();
    EXPECT_EQ(UserDefaultHooks::dump(), (std::map<std::string, std::string>{{"LANGUAGE", "fr"}, {"SPEED", "2"}}));

    UserDefaultHooks::wipe();
    EXPECT_FALSE(FileUtils::getInstance()->isFileExist(settingsPath()));
    EXPECT_TRUE(UserDefaultHooks::dump().empty());
    // The reload rules out a wipe that only emptied memory, since a file left behind would bring
    // "fr" back.
    UserDefaultHooks::reload();
    EXPECT_EQ(settings_->getStringForKey("LANGUAGE", "en"), "en");
}

// An application whose background hook writes a setting, as a game's pause may.
class BackgroundWriter : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
    // Writes without flushing, so the value reaches the file only if enterBackground flushes after
    // calling this.
    void applicationDidEnterBackground() override { UserDefault::getInstance()->setIntegerForKey("paused", 1); }
    void applicationWillEnterForeground() override {}
};

TEST_F(UserDefaultTest, EnteringTheBackgroundFlushesAfterTheHook)
{
    settings_->setStringForKey("before", "x");
    BackgroundWriter app;
    // The test itself never flushes; "before" and "paused" both depend on the flush made here.
    app.enterBackground();
    UserDefaultHooks::reload();
    EXPECT_EQ(settings_->getStringForKey("before"), "x");
    EXPECT_EQ(settings_->getIntegerForKey("paused"), 1) << "the hook's own write is flushed too";
}

TEST_F(UserDefaultTest, FlushIntoAMissingFolderFailsAndKeepsValuesInMemory)
{
    // Points the store at a folder that does not exist, so the write fails. The value must stay
    // readable, because memory is then the only place that holds it.
    FileUtils::getInstance()->setWritablePath(folder_.path() + "missing");
    settings_->setIntegerForKey("a", 1);
    EXPECT_FALSE(settings_->flush());
    EXPECT_EQ(settings_->getIntegerForKey("a"), 1);
    EXPECT_TRUE(LogCapture::contains("write failed"));
}

} // namespace
