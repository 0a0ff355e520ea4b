/*
 * Calls AppBridge and compares what BridgeScript recorded with expected lists of name, arguments
 * and result, in order. The fixture points the album at a temporary folder, so that album copies
 * can be told apart from the pictures in the writable folder. The tests cover copies that succeed,
 * lack their picture or have refused names, the connectivity switch, and entry points that are
 * just recorded. A call through callStaticVoid or callStaticBool to a method the bridge knows
 * leaves two records, its own first.
 */
#include "EngineFixture.h"
#include "TempFolder.h"

#include "sdk/AppBridge.h"
#include "sdk/testing/BridgeScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using sdk::AppBridge;
using sdk::testing::BridgeScript;
using sdk::testing::CallRecord;

// Slashes as JNI writes class names. The signatures below are JNI's too, such as "()Z" for no
// arguments and a boolean result.
constexpr const char* kHelperClass = "org/wheelie/app/AppActivity";
constexpr const char* kPicture = "RimMosaic.jpg";
constexpr const char* kAlbum = "Tarvik_RimMosaicGame";
// Bytes of a JPEG start, a NUL and a high byte: the copy must be binary.
const std::string kJpegBytes("\xff\xd8\xff\xe0\0\x10JFIF\x80", 11);

std::string readFile(const std::string& path)
{
    // A missing file reads as an empty string, so comparing with kJpegBytes also proves that the
    // file exists.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class AppBridgeTest : public harness::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        BridgeScript::setAlbumRoot(albumRoot.path());
    }
    void writePicture(const std::string& name)
    {
        // Opening a stream creates no folders: a name such as "sub/inner.jpg" needs its folder
        // first.
        std::ofstream(h.writablePath() + name, std::ios::binary) << kJpegBytes;
    }
    std::string albumCopy(const std::string& album, const std::string& file) const
    {
        return albumRoot.path() + "album/" + album + "/" + file;
    }

    TempFolder albumRoot;
};

TEST_F(AppBridgeTest, StaticSaveToAlbumCopiesTheBareNameFromTheWritableFolder)
{
    writePicture(kPicture);
    AppBridge::callStaticVoid(kHelperClass, "saveToAlbum", "(Ljava/lang/String;Ljava/lang/String;)V",
                              {kPicture, kAlbum});
    EXPECT_EQ(readFile(albumCopy(kAlbum, kPicture)), kJpegBytes);
    EXPECT_EQ(readFile(h.writablePath() + kPicture), kJpegBytes) << "the original stays";
    const std::vector<CallRecord> expected = {
        {"callStaticVoid",
         {kHelperClass, "saveToAlbum", "(Ljava/lang/String;Ljava/lang/String;)V", kPicture, kAlbum},
         ""},
        {"saveToAlbum", {kPicture, kAlbum}, "copied"},
    };
    // Compared before the second copy below, which adds a record of its own.
    EXPECT_EQ(BridgeScript::calls(), expected);

    // A second copy replaces the first.
    EXPECT_TRUE(AppBridge::saveToAlbum(kPicture, kAlbum));
}

TEST_F(AppBridgeTest, MissingPictureIsRecordedAsMissing)
{
    EXPECT_FALSE(AppBridge::saveToAlbum("nothing.jpg", kAlbum));
    EXPECT_EQ(BridgeScript::calls(), (std::vector<CallRecord>{{"saveToAlbum", {"nothing.jpg", kAlbum}, "missing"}}));
    EXPECT_TRUE(h.logged("album copy failed: missing file " + h.writablePath() + "nothing.jpg"));
    // Not even the album folder may appear when the picture is missing.
    EXPECT_FALSE(std::filesystem::exists(albumRoot.path() + "album"));
}

TEST_F(AppBridgeTest, UnsafeNamesAreRefusedAndWriteNothing)
{
    writePicture(kPicture);
    std::filesystem::create_directories(h.writablePath() + "sub");
    // The nested picture really exists, so its refusal comes from the name and not from a missing
    // file.
    writePicture("sub/inner.jpg");
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"../RimMosaic.jpg", kAlbum},
        {"sub/inner.jpg", kAlbum},
        {"sub\\inner.jpg", kAlbum},
        {"..", kAlbum},
        {"", kAlbum},
        {kPicture, "../escape"},
        {kPicture, "a/b"},
        {kPicture, ""},
        {kPicture, ".."},
    };
    for (const auto& [file, album] : cases) {
        EXPECT_FALSE(AppBridge::saveToAlbum(file, album)) << file << " in " << album;
        // The newest record belongs to the call just made, and shows the names as they were passed
        // in.
        EXPECT_EQ(BridgeScript::calls().back(), (CallRecord{"saveToAlbum", {file, album}, "refused"}));
    }
    EXPECT_FALSE(std::filesystem::exists(albumRoot.path() + "album"));
    // "../escape" as an album name would land here, beside the album folder.
    EXPECT_FALSE(std::filesystem::exists(albumRoot.path() + "escape"));
    EXPECT_EQ(h.logCount("album copy refused"), cases.size());
}

TEST_F(AppBridgeTest, AlbumRootDefaultsToTheWritableFolder)
{
    // SetUp has already set a root, so it must be cleared before the default can show.
    BridgeScript::setAlbumRoot("");
    writePicture(kPicture);
    EXPECT_TRUE(AppBridge::saveToAlbum(kPicture, kAlbum));
    EXPECT_EQ(readFile(h.writablePath() + "album/" + kAlbum + "/" + kPicture), kJpegBytes);
}

TEST_F(AppBridgeTest, ConnectivityFollowsTheSwitchThroughBothEntryPoints)
{
    EXPECT_TRUE(AppBridge::isConnected()) << "on by default";
    BridgeScript::setConnected(false);
    EXPECT_FALSE(AppBridge::isConnected());
    EXPECT_FALSE(AppBridge::callStaticBool(kHelperClass, "isConnected", "()Z"));
    BridgeScript::setConnected(true);
    EXPECT_TRUE(AppBridge::callStaticBool(kHelperClass, "isConnected", "()Z"));

    // A method the bridge does not know gives false, a log line and a single record.
    EXPECT_FALSE(AppBridge::callStaticBool(kHelperClass, "isTablet", "()Z"));
    EXPECT_TRUE(h.logged(std::string("unknown host method: ") + kHelperClass + ".isTablet()Z"));
    // The callStaticBool record stands before the isConnected record it leads to, although its
    // result depends on that inner call.
    const std::vector<CallRecord> expected = {
        {"isConnected", {}, "true"},
        {"isConnected", {}, "false"},
        {"callStaticBool", {kHelperClass, "isConnected", "()Z"}, "false"},
        {"isConnected", {}, "false"},
        {"callStaticBool", {kHelperClass, "isConnected", "()Z"}, "true"},
        {"isConnected", {}, "true"},
        {"callStaticBool", {kHelperClass, "isTablet", "()Z"}, "false"},
    };
    EXPECT_EQ(BridgeScript::calls(), expected);
}

TEST_F(AppBridgeTest, OtherEntryPointsAreRecordedInFullForTheObserver)
{
    std::vector<CallRecord> heard;
    // Installed before the first call, so the observer's list and the recorded one must come out
    // equal.
    BridgeScript::setObserver([&](const CallRecord& record) { heard.push_back(record); });
    AppBridge::shareSheet("Share via", "https://example.invalid/app", "icon/Icon.png");
    EXPECT_TRUE(AppBridge::openUrl("market://details?id=&reviewId=0"));
    AppBridge::logAppEvent("moreGameAND");
    AppBridge::setUpPlatform();
    AppBridge::setDispatchInterval(10);
    AppBridge::setKeepScreenOn(true);
    AppBridge::shareSheet("", "", "");
    AppBridge::callStaticVoid(kHelperClass, "vibrate", "(I)V", {"20"});

    // Numbers and booleans are recorded as text, and the arguments of a static call follow its
    // class, method and signature.
    const std::vector<CallRecord> expected = {
        {"shareSheet", {"Share via", "https://example.invalid/app", "icon/Icon.png"}, ""},
        {"openUrl", {"market://details?id=&reviewId=0"}, "true"},
        {"logAppEvent", {"moreGameAND"}, ""},
        {"setUpPlatform", {}, ""},
        {"setDispatchInterval", {"10"}, ""},
        {"setKeepScreenOn", {"true"}, ""},
        {"shareSheet", {"", "", ""}, ""},
        {"callStaticVoid", {kHelperClass, "vibrate", "(I)V", "20"}, ""},
    };
    EXPECT_EQ(BridgeScript::calls(), expected);
    EXPECT_EQ(heard, expected);
}

} // namespace
