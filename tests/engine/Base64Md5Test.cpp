/*
 * Checks Base64 coding and MD5 digests against known values. Decoding runs from a table of valid
 * and malformed texts; encoding is compared with fixed strings and then decoded back. File digests
 * are compared with the digest of the same bytes in memory, using a temporary folder.
 */
#include "TempFolder.h"
#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Md5.h"

#include <gtest/gtest.h>

using engine::Base64;
using engine::Md5;

namespace {

struct Base64Case {
    std::string text;
    // Number of decoded bytes, or -1 when the text must be rejected.
    int length;
    std::string decoded;
};

// GoogleTest finds this by argument type and uses it to show the parameter. PrintToString escapes
// control characters, so cases with a line break or a zero byte stay readable.
void PrintTo(const Base64Case& c, std::ostream* out) { *out << ::testing::PrintToString(c.text); }

class Base64DecodeTest : public ::testing::TestWithParam<Base64Case> {};

TEST_P(Base64DecodeTest, DecodesOrFails)
{
    const Base64Case& c = GetParam();
    // Starts non-empty to show that decoding replaces old contents, and that a failure leaves the
    // vector empty.
    std::vector<uint8_t> out{9, 9};
    EXPECT_EQ(Base64::decode(c.text, out), c.length) << c.text;
    EXPECT_EQ(std::string(out.begin(), out.end()), c.decoded) << c.text;
}

// Rejected texts include whitespace, the URL-safe alphabet, lengths not divisible by four, and
// padding before the end. The zero-byte case passes its length, as the literal would otherwise end
// after "Zm".
INSTANTIATE_TEST_SUITE_P(
    Table, Base64DecodeTest,
    ::testing::Values(Base64Case{"", 0, ""}, Base64Case{"Zg==", 1, "f"}, Base64Case{"Zm8=", 2, "fo"},
                      Base64Case{"Zm9v", 3, "foo"}, Base64Case{"Zm9vYmFy", 6, "foobar"},
                      Base64Case{"+/+/", 3, "\xfb\xff\xbf"}, Base64Case{"Zm9", -1, ""}, Base64Case{"Zm9vY", -1, ""},
                      Base64Case{"Zm9v\n", -1, ""}, Base64Case{"Zm 9", -1, ""}, Base64Case{"Zm9v YmFy", -1, ""},
                      Base64Case{"Zm-_", -1, ""}, Base64Case{"Z===", -1, ""}, Base64Case{"====", -1, ""},
                      Base64Case{"Zm=v", -1, ""}, Base64Case{"Zg==Zg==", -1, ""},
                      Base64Case{std::string("Zm\0v", 4), -1, ""}, Base64Case{"Zm9v\xc3\xa9==", -1, ""}));

TEST(Base64Test, EncodesEveryPaddingCaseAndRoundTripsAllBytes)
{
    EXPECT_EQ(Base64::encode(std::string("")), "");
    EXPECT_EQ(Base64::encode(std::string("f")), "Zg==");
    EXPECT_EQ(Base64::encode(std::string("fo")), "Zm8=");
    EXPECT_EQ(Base64::encode(std::string("foobar")), "Zm9vYmFy");
    // A null pointer gives an empty text even with a non-zero length.
    EXPECT_EQ(Base64::encode(nullptr, 4), "");

    std::vector<uint8_t> bytes;
    bytes.reserve(256 * 3 + 1);
    // Since 7 is odd, each run of 256 covers all byte values, and three runs put each value at
    // every position of a 3-byte group. The extra byte, 769 in all, forces padding.
    for (int i = 0; i < 256 * 3 + 1; ++i) {
        bytes.push_back(static_cast<uint8_t>(i * 7));
    }
    std::string text = Base64::encode(bytes);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    std::vector<uint8_t> back;
    EXPECT_EQ(Base64::decode(text, back), static_cast<int>(bytes.size()));
    EXPECT_EQ(back, bytes);
}

TEST(Md5Test, KnownDigests)
{
    EXPECT_EQ(Md5::hex(std::string()), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(Md5::hex(std::string("abc")), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Md5::hex(std::string("The quick brown fox jumps over the lazy dog")), "9e107d9d372bb6826bd81d3542a419d6");
    // A zero byte is data, not an end mark, in both overloads.
    EXPECT_EQ(Md5::hex(std::string("\0\xff", 2)), Md5::hex("\0\xff", 2));
}

TEST(Md5Test, FilesDigestTheirBytesAndUnreadableOnesGiveEmpty)
{
    TempFolder folder;
    // The path is used as a prefix below, so an empty one would write outside the temporary
    // folder.
    ASSERT_FALSE(folder.path().empty());
    // Larger than one read chunk.
    std::string big(200000, 'a');
    std::string path = folder.path() + "big.bin";
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(big, path));
    EXPECT_EQ(Md5::hexOfFile(path), Md5::hex(big));
    EXPECT_EQ(Md5::hexOfFile(folder.path() + "none.bin"), "");
    // A folder can't be digested and answers like a missing file.
    EXPECT_EQ(Md5::hexOfFile(folder.path()), "");
}

} // namespace
