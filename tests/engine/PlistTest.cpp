/*
 * Turns engine values into plist text and back, and checks what the reader makes of odd, damaged
 * or missing input. Some tests pass strings straight between PlistWriter and PlistReader. Others
 * go through the FileUtils singleton with files in a temporary folder, where a rejected plist has
 * to give an empty container and a "bad asset" log line. Because the singleton and the log capture
 * are shared by the whole process, the fixture resets both around each test. The table of bad
 * inputs runs twice, once as files and once as memory blocks.
 */
#include "PlistReader.h"
#include "PlistWriter.h"
#include "TempFolder.h"
#include "ValuePrinter.h"
#include "engine/FileUtils.h"
#include "engine/testing/FileUtilsReset.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

using engine::FileUtils;
using engine::PlistReader;
using engine::PlistWriter;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;
using engine::testing::LogCapture;

namespace {

const std::string kHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                            "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n";

// Looks at nothing but the filled map, so a failed parse shows up in a test as missing or wrong
// entries, not as an error.
ValueMap readMap(const std::string& text)
{
    ValueMap map;
    PlistReader::readMap(text.data(), text.size(), map);
    return map;
}

class PlistTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Reset before the test as well as after it, since tests outside this fixture may have
        // left search paths or other state in the singleton.
        engine::testing::FileUtilsReset::reset();
        // Cleared before recording starts: some tests assert that a line is absent, and one that
        // the log is wholly empty.
        LogCapture::clear();
        LogCapture::start();
    }
    void TearDown() override
    {
        LogCapture::stop();
        LogCapture::clear();
        engine::testing::FileUtilsReset::reset();
    }

    // Made anew for each test and destroyed after TearDown. Tests append file names straight to
    // path(), so they rely on it ending in a separator.
    TempFolder folder_;
};

TEST_F(PlistTest, RoundTripKeepsEveryTypeNestingAndKeyOrder)
{
    // Keys go in against alphabetical order, here and in the outer map, so a container or writer
    // that sorted them would be noticed.
    ValueMap inner;
    inner["z"] = Value(-7);
    inner["a"] = Value(ValueVector{Value(true), Value(0.25), Value("x<&>\"'y")});
    ValueMap map;
    map["zulu"] = Value(true);
    map["alpha"] = Value(false);
    // The largest 32-bit signed integer has to stay an integer; wider ones turn into doubles, as a
    // later test shows.
    map["int"] = Value(2147483647);
    map["float"] = Value(0.1f);
    // One third has no finite binary or decimal form, so equality after the trip needs a writer
    // that prints enough digits (17 significant ones suffice for a double).
    map["double"] = Value(1.0 / 3.0);
    map["empty"] = Value("");
    // A string of blanks must survive although blanks between elements carry no meaning.
    map["spaces"] = Value("  ");
    // A hex escape swallows every hex digit that follows it. This works because "l" is not one; a
    // digit or a letter from a to f there would need a split literal.
    map["unicode"] = Value("h\xc3\xa9llo \xe2\x9c\x93");
    map["nested"] = Value(inner);
    map["list"] = Value(ValueVector{Value(ValueMap()), Value(ValueVector())});

    std::string text = PlistWriter::write(map);
    EXPECT_NE(text.find("<!DOCTYPE plist"), std::string::npos);
    ValueMap back = readMap(text);

    // Reals come back as doubles of their text; everything else, the order included, is kept.
    map["float"] = Value(0.1);
    EXPECT_EQ(back, map) << text;
    EXPECT_FALSE(LogCapture::contains("bad asset"));
}

TEST_F(PlistTest, WriterLeavesOutNullValuesWithTheirKeys)
{
    ValueMap map;
    map["gone"] = Value();
    // Dropping a null shortens the list: two elements go in, one comes back, and the 1 moves from
    // index 1 to index 0.
    map["kept"] = Value(ValueVector{Value(), Value(1)});
    ValueMap back = readMap(PlistWriter::write(map));
    EXPECT_FALSE(back.contains("gone"));
    EXPECT_EQ(back.at("kept").asValueVector(), ValueVector{Value(1)});
}

// An unknown element is passed over without using up its key, so "skipped" takes the integer 5
// that follows. Line breaks inside the base64 text are ignored, while undecodable data keeps its
// key with an empty string.
TEST_F(PlistTest, ReaderHandlesDatesDataUnknownElementsAndWideIntegers)
{
    ValueMap map = readMap(kHeader + R"(<plist version="1.0"><dict>
        <key>when</key><date>2024-01-01T00:00:00Z</date>
        <key>blob</key><data>
            SGVs
            bG8=
        </data>
        <key>badBlob</key><data>not base64!</data>
        <key>skipped</key><mystery>1</mystery><integer>5</integer>
        <key>big</key><integer>9999999999</integer>
        <key>neg</key><integer>-12</integer>
        <key>real</key><real>2.5</real>
        <key>cdata</key><string><![CDATA[<raw>]]></string>
        <key>entity</key><string>a &amp; b</string>
        <string>value without a key</string>
    </dict></plist>)");
    EXPECT_EQ(map.at("when").asString(), "2024-01-01T00:00:00Z");
    EXPECT_EQ(map.at("blob").asString(), "Hello");
    EXPECT_EQ(map.at("badBlob"), Value(""));
    EXPECT_EQ(map.at("skipped"), Value(5));
    // Too wide for a 32-bit int, so it arrives as a double. Doubles hold whole numbers exactly up
    // to 2 to the 53rd, which makes this comparison exact.
    EXPECT_EQ(map.at("big"), Value(9999999999.0));
    EXPECT_EQ(map.at("neg"), Value(-12));
    EXPECT_EQ(map.at("real"), Value(2.5));
    EXPECT_EQ(map.at("cdata").asString(), "<raw>");
    EXPECT_EQ(map.at("entity").asString(), "a & b");
    // Nine keys, nine entries: the string without a key adds none.
    EXPECT_EQ(map.size(), 9u);
}

TEST_F(PlistTest, ExternalEntitiesAreNeverResolved)
{
    std::string secret = folder_.path() + "secret.txt";
    // The file must really exist, otherwise a parser that did follow the entity would find nothing
    // and the test would pass for the wrong reason.
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile("SECRET", secret));
    std::string text = "<?xml version=\"1.0\"?><!DOCTYPE plist [<!ENTITY x SYSTEM \"file://" + secret +
                       "\">]><plist><dict><key>k</key><string>&x;</string></dict></plist>";
    ValueMap map = readMap(text);
    // The key has to be present, but its text is left open apart from not holding the file's
    // content.
    EXPECT_EQ(map.at("k").asString().find("SECRET"), std::string::npos);
}

// One row of the table. The bytes are a std::string and not a C string because the binary row
// contains NUL characters.
struct BadInput {
    const char* label;
    std::string bytes;
};

// GoogleTest finds this overload by argument type and prints the label, in place of a raw dump of
// the struct.
void PrintTo(const BadInput& input, std::ostream* out) { *out << input.label; }

class PlistBadInputTest : public PlistTest, public ::testing::WithParamInterface<BadInput> {};

TEST_P(PlistBadInputTest, FileGivesEmptyMapAndLogsBadAsset)
{
    std::string path = folder_.path() + "input.plist";
    ASSERT_TRUE(FileUtils::getInstance()->writeStringToFile(GetParam().bytes, path));
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(path).empty());
    // The log line must name the file, so a bad asset can be traced from the log alone.
    EXPECT_TRUE(LogCapture::contains("bad asset: " + path));
}

TEST_P(PlistBadInputTest, DataGivesEmptyMapAndLogsBadAsset)
{
    const std::string& bytes = GetParam().bytes;
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromData(bytes.data(), bytes.size()).empty());
    // Memory blocks have no path, so the message carries a fixed placeholder.
    EXPECT_TRUE(LogCapture::contains("bad asset: <data>"));
}

// Goes five levels past the reader's limit. Both loops must run equally often: with unbalanced
// tags the row would be rejected as broken XML and prove nothing about depth.
std::string deeplyNested()
{
    std::string text = kHeader + "<plist>";
    for (int i = 0; i < PlistReader::kMaxDepth + 5; ++i) {
        text += "<dict><key>k</key>";
    }
    for (int i = 0; i < PlistReader::kMaxDepth + 5; ++i) {
        text += "</dict>";
    }
    return text + "</plist>";
}

// The start of a binary plist: magic, a one-entry dict, NUL bytes of the trailer.
const char kBinaryPlist[] = "bplist00\xd1\x01\x02QaQb\x08\x0b\x0d\0\0\0";

// Labels become part of the test names, so they must be unique and made of letters, digits or
// underscores. The binary row passes its length because construction from a plain pointer would
// stop at the first NUL; the minus one drops the literal's own terminator. "arrayRoot" is well
// formed and fails just because a map was asked for.
INSTANTIATE_TEST_SUITE_P(
    Table, PlistBadInputTest,
    ::testing::Values(BadInput{"empty", ""},
                      BadInput{"htmlPage", "<!DOCTYPE html><html><body><h1>502 Bad Gateway</h1></body></html>"},
                      BadInput{"truncated", kHeader + "<plist version=\"1.0\"><dict><key>a</key><str"},
                      BadInput{"binaryPlist", std::string(kBinaryPlist, sizeof kBinaryPlist - 1)},
                      BadInput{"plainText", "isValid=true"},
                      BadInput{"emptyPlist", kHeader + "<plist version=\"1.0\"></plist>"},
                      BadInput{"arrayRoot", kHeader + "<plist><array><integer>1</integer></array></plist>"},
                      BadInput{"tooDeep", deeplyNested()}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(PlistTest, VectorFileReadsArrayRootAndRejectsDictRoot)
{
    FileUtils* files = FileUtils::getInstance();
    std::string arrayPath = folder_.path() + "array.plist";
    std::string dictPath = folder_.path() + "dict.plist";
    ASSERT_TRUE(files->writeStringToFile(
        kHeader + "<plist><array><integer>1</integer><string>b</string></array></plist>", arrayPath));
    // Even an empty map is written with a dict root, which is the wrong kind for the vector
    // reader.
    ASSERT_TRUE(files->writeToFile(ValueMap(), dictPath));
    EXPECT_EQ(files->getValueVectorFromFile(arrayPath), (ValueVector{Value(1), Value("b")}));
    EXPECT_TRUE(files->getValueVectorFromFile(dictPath).empty());
    EXPECT_TRUE(LogCapture::contains("bad asset: " + dictPath));
}

// A missing file is not a bad asset: the result is empty but nothing is logged, whether the name
// is a full path or is looked up by name.
TEST_F(PlistTest, MissingFileIsEmptyWithoutLogging)
{
    EXPECT_TRUE(FileUtils::getInstance()->getValueMapFromFile(folder_.path() + "none.plist").empty());
    EXPECT_TRUE(FileUtils::getInstance()->getValueVectorFromFile("none.plist").empty());
    EXPECT_TRUE(LogCapture::lines().empty());
}

TEST_F(PlistTest, WriteToFileThenReadThroughSearchPath)
{
    FileUtils* files = FileUtils::getInstance();
    ValueMap map;
    map["isValid"] = Value(true);
    map["percentInter"] = Value(0.5f);
    ASSERT_TRUE(files->writeToFile(map, folder_.path() + "temp.plist"));
    // Written by full path but read by bare name, so the read succeeds only through this search
    // path. TearDown's reset removes it again.
    files->setSearchPaths({folder_.path()});
    ValueMap back = files->getValueMapFromFile("temp.plist");
    EXPECT_TRUE(back.at("isValid").asBool());
    EXPECT_FLOAT_EQ(back.at("percentInter").asFloat(), 0.5f);
}

} // namespace
