/*
 * Checks that Manifest::parse reads an update manifest from JSON text and refuses a malformed one
 * with an error that points at the cause. The first tests parse good text and read the fields back
 * through the getters. The table of bad cases then drives one parameterised test, which parses
 * over a manifest that is already loaded to show that a refusal leaves nothing of the old content
 * behind.
 */
#include "engine/Manifest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using engine::Manifest;

TEST(ManifestTest, ReadsEveryField)
{
    Manifest manifest;
    std::string error;
    // The assets are written with b.png first so that the order check below means something. The
    // key engineVersion is not one the test reads back, and its presence must not make parsing
    // fail.
    ASSERT_TRUE(manifest.parse(R"({
        "packageUrl": "http://host/pkg/",
        "remoteManifestUrl": "http://host/project.manifest",
        "remoteVersionUrl": "http://host/version.manifest",
        "version": "1.2.3",
        "engineVersion": "ignored",
        "assets": {
            "b.png": {"md5": "0123ABcd", "size": 1024},
            "a.zip": {"md5": "ffee", "compressed": true}
        },
        "searchPaths": ["res/", "more"]
    })",
                               &error))
        << error;

    EXPECT_TRUE(manifest.isLoaded());
    EXPECT_EQ(manifest.getPackageUrl(), "http://host/pkg/");
    EXPECT_EQ(manifest.getManifestFileUrl(), "http://host/project.manifest");
    EXPECT_EQ(manifest.getVersionFileUrl(), "http://host/version.manifest");
    EXPECT_EQ(manifest.getVersion(), "1.2.3");
    ASSERT_EQ(manifest.getAssets().size(), 2u);
    EXPECT_EQ(manifest.getAssets().begin()->first, "a.zip") << "assets are kept in path order";
    const Manifest::Asset& archive = manifest.getAssets().at("a.zip");
    EXPECT_EQ(archive.md5, "ffee");
    EXPECT_TRUE(archive.compressed);
    // A size that is left out reads as 0, and compressed reads as false in the same way, as the
    // picture shows below.
    EXPECT_EQ(archive.size, 0u);
    const Manifest::Asset& picture = manifest.getAssets().at("b.png");
    EXPECT_EQ(picture.md5, "0123abcd") << "hex digits are kept in lower case";
    EXPECT_FALSE(picture.compressed);
    EXPECT_EQ(picture.size, 1024u);
    EXPECT_EQ(manifest.getSearchPaths(), (std::vector<std::string>{"res/", "more"}));
}

TEST(ManifestTest, AVersionAloneIsAValidVersionFile)
{
    Manifest manifest;
    // The error argument may be left out, and version is the one member that this text needs.
    ASSERT_TRUE(manifest.parse(R"({"version": "7"})"));
    EXPECT_EQ(manifest.getVersion(), "7");
    EXPECT_TRUE(manifest.getAssets().empty());
    EXPECT_TRUE(manifest.getPackageUrl().empty());
}

TEST(ManifestTest, KeepsNulBytesInsideStrings)
{
    Manifest manifest;
    ASSERT_TRUE(manifest.parse(R"({"version": "1", "assets": {"a\u0000b": {"md5": "x"}}})"));
    ASSERT_EQ(manifest.getAssets().size(), 1u);
    // The length 3 is given because a string built from the literal alone would end at the NUL.
    EXPECT_EQ(manifest.getAssets().begin()->first, std::string("a\0b", 3)) << "not cut short to \"a\"";
}

// One text to refuse. The json member is a std::string and not a char pointer, so that it can
// carry a NUL byte and a length.
struct BadCase {
    const char* name;
    std::string json;
    // Expected inside the error text.
    const char* error;
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// The rows go from text that is no JSON, through a wrong top-level type, to members that are
// missing or have the wrong type. DeepNesting opens 100000 arrays, which must end in an ordinary
// error and not in a stack overflow. NulInsideTheText gives the length 17 for 16 visible
// characters, so the NUL after the closing brace is part of the input.
const BadCase kBadCases[] = {
    {"Empty", "", "not JSON"},
    {"Garbage", "\x89PNG\r\n\x1a\n", "not JSON"},
    {"Truncated", R"({"version": "1", "assets": {)", "not JSON"},
    {"TrailingGarbage", R"({"version": "1"} x)", "not JSON"},
    {"DeepNesting", std::string(100000, '['), "not JSON"},
    {"NulInsideTheText", std::string("{\"version\": \"1\"}\0", 17), "not JSON"},
    {"Array", R"(["version", "1"])", "not a JSON object"},
    {"String", R"("version")", "not a JSON object"},
    {"NoVersion", R"({"packageUrl": "http://host/"})", "\"version\""},
    {"NumericVersion", R"({"version": 2})", "\"version\""},
    {"NumericPackageUrl", R"({"version": "1", "packageUrl": 5})", "\"packageUrl\""},
    {"NullManifestUrl", R"({"version": "1", "remoteManifestUrl": null})", "\"remoteManifestUrl\""},
    {"ArrayVersionUrl", R"({"version": "1", "remoteVersionUrl": []})", "\"remoteVersionUrl\""},
    {"AssetsArray", R"({"version": "1", "assets": []})", "\"assets\""},
    {"AssetNotObject", R"({"version": "1", "assets": {"a": "md5"}})", "asset \"a\""},
    {"AssetWithoutMd5", R"({"version": "1", "assets": {"a": {"size": 1}}})", "\"md5\""},
    {"NumericMd5", R"({"version": "1", "assets": {"a": {"md5": 12}}})", "\"md5\""},
    {"StringCompressed", R"({"version": "1", "assets": {"a": {"md5": "x", "compressed": "yes"}}})", "\"compressed\""},
    {"NegativeSize", R"({"version": "1", "assets": {"a": {"md5": "x", "size": -1}}})", "\"size\""},
    {"FractionalSize", R"({"version": "1", "assets": {"a": {"md5": "x", "size": 1.5}}})", "\"size\""},
    {"SearchPathsString", R"({"version": "1", "searchPaths": "res/"})", "\"searchPaths\""},
    {"SearchPathNumber", R"({"version": "1", "searchPaths": ["res/", 3]})", "\"searchPaths\""},
};

class ManifestBadTest : public ::testing::TestWithParam<BadCase> {};

TEST_P(ManifestBadTest, IsRefusedAndLeavesTheManifestEmpty)
{
    const BadCase& c = GetParam();
    Manifest manifest;
    // Loading good content first makes the emptiness checks below prove that the failed parse
    // cleared it; a new manifest would be empty anyway.
    ASSERT_TRUE(manifest.parse(R"({"version": "old", "assets": {"kept": {"md5": "x"}}})"));
    std::string error;
    EXPECT_FALSE(manifest.parse(c.json, &error));
    // Only a fragment is looked for, so the rest of the wording can change, but the faulty member
    // has to be named.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_FALSE(manifest.isLoaded());
    EXPECT_TRUE(manifest.getVersion().empty());
    EXPECT_TRUE(manifest.getAssets().empty());
}

// The case name becomes part of the gtest name, so it must be unique in the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, ManifestBadTest, ::testing::ValuesIn(kBadCases),
                         [](const ::testing::TestParamInfo<BadCase>& info) { return info.param.name; });

} // namespace
