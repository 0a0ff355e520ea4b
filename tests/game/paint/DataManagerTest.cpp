// The saved-picture files: their exact text, the readers' tolerance of other shapes, write
// failures, and the numbering that follows the files on disk.

#include "GalleryFixture.h"

#include "paint/DataManager.h"

#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/testing/FileFaults.h"
#include "engine/testing/UserDefaultHooks.h"

#include <gtest/gtest.h>

#include <stdexcept>

using engine::testing::FileFaults;

namespace {

// Works on real files in the harness's writable folder. write() stores raw text without going
// through DataManager, which lets a test create shapes and half pairs that writeToFile() would not
// produce.
class DataManagerTest : public GalleryFixture {
protected:
    DataManager* data() { return DataManager::getInstance(); }
    std::string path(const std::string& name) const { return h.writablePath() + name; }
    void write(const std::string& name, const std::string& text)
    {
        ASSERT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path(name)));
    }
    // Picture and icon counters are separate settings; both are set so that a test can start with
    // numbers that agree or disagree with the files.
    void storeCounters(int value)
    {
        engine::UserDefault::getInstance()->setIntegerForKey("STTIMAGE", value);
        engine::UserDefault::getInstance()->setIntegerForKey("STTIMAGE_ICON", value);
    }
};

TEST_F(DataManagerTest, WritesThirteenPrettyLinesThatReadBack)
{
    // The comparison is byte for byte: four-space indent, no newline at the end, "/" left
    // unescaped, month and day without leading zeros, and the ID as the clock's time in whole
    // seconds.
    data()->writeToFile(path("imageData0.json"), "AB+/cd==");
    // The harness clock starts at 2024-01-01 00:00:00 UTC.
    EXPECT_EQ(readFile("imageData0.json"), "{\n"
                                           "    \"ImageData\": [\n"
                                           "        {\n"
                                           "            \"ID\": [\n"
                                           "                1704067200\n"
                                           "            ],\n"
                                           "            \"DATE\": \"2024-1-1\",\n"
                                           "            \"DATA\": [\n"
                                           "                \"AB+/cd==\"\n"
                                           "            ]\n"
                                           "        }\n"
                                           "    ]\n"
                                           "}");
    EXPECT_EQ(data()->readFromFile(path("imageData0.json"), "ImageData", "DATA"), std::vector<std::string>{"AB+/cd=="});
    EXPECT_EQ(data()->readIntFromFile(path("imageData0.json"), "ImageData", "ID"), 1704067200);

    // Text that needs escaping is escaped and reads back as it was.
    data()->writeToFile(path("imageData1.json"), "a\"b\\c\n");
    // The raw string is the text as stored: quote, backslash and newline each appear as a
    // two-character escape.
    EXPECT_NE(readFile("imageData1.json").find(R"("a\"b\\c\n")"), std::string::npos);
    EXPECT_EQ(data()->readFromFile(path("imageData1.json"), "ImageData", "DATA"),
              std::vector<std::string>{"a\"b\\c\n"});
}

TEST_F(DataManagerTest, ReadersSkipWhatIsNotOfTheirShape)
{
    struct Case {
        const char* text;
        std::vector<std::string> data;
        int id;
        bool logged;
    };
    // Elements of the wrong type are passed over one by one, not the whole file. In the second
    // case "9" is a string and 3 is no object, so the ID comes from the third entry, 4. 4294967296
    // is 2^32, too large for an int, and gives 0 rather than a cut-off value. Where ID holds
    // several numbers, the first counts.
    const Case cases[] = {
        // Another member order and extra members, as older files may have.
        {R"({"x":1,"ImageData":[{"DATA":["one","two"],"DATE":"2020-1-1","ID":[7,8]}]})", {"one", "two"}, 7, false},
        {R"({"ImageData":[{"ID":["9"],"DATA":[5,"ok",null]},3,{"ID":[4]}]})", {"ok"}, 4, false},
        {R"({"ImageData":{"ID":[1],"DATA":["x"]}})", {}, 0, false},
        {R"({"ImageData":[{"ID":1,"DATA":"x"}]})", {}, 0, false},
        {R"(["ImageData"])", {}, 0, false},
        {R"({"ImageData":[{"ID":[4294967296],"DATA":[1.5]}]})", {}, 0, false},
        {R"({"ImageData":[{"ID":[1],"DATA":["trunc)", {}, 0, true},
        {"", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        write("shape.json", c.text);
        // Cleared for each case, so that the count below belongs to this text alone.
        h.clearLog();
        EXPECT_EQ(data()->readFromFile(path("shape.json"), "ImageData", "DATA"), c.data);
        EXPECT_EQ(data()->readIntFromFile(path("shape.json"), "ImageData", "ID"), c.id);
        // Two readers run on the text and each logs once when it can't be parsed. Valid JSON of
        // another shape is not an error: it gives an empty result or 0 in silence.
        EXPECT_EQ(h.logCount("MyLog: Error read file json!"), c.logged ? 2u : 0u);
    }
    EXPECT_TRUE(data()->readFromFile(path("missing.json"), "ImageData", "DATA").empty());
    EXPECT_TRUE(h.logged("MyLog: Error read file json!"));
}

TEST_F(DataManagerTest, AFailedWriteThrowsAndKeepsThePreviousFile)
{
    data()->writeToFile(path("imageData0.json"), "old");
    std::string before = readFile("imageData0.json");
    // The plus turns each lambda into a plain function pointer. Lambdas have distinct types, and
    // the braced list needs a single one.
    for (auto arm :
         {+[] { FileFaults::failWrite(); }, +[] { FileFaults::failRename(); }, +[] { FileFaults::fillDisk(10); }}) {
        arm();
        try {
            data()->writeToFile(path("imageData0.json"), "new");
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ(error.what(), "Can't write the JSON string to the file!");
        }
        FileFaults::reset();
        // Whichever step fails, the old content must survive complete, so the new text can't be
        // written straight over it.
        EXPECT_EQ(readFile("imageData0.json"), before);
        // One file in the folder means that the failed attempt left no temporary file behind.
        EXPECT_EQ(folder().size(), 1u);
    }
}

// Half pairs are drawings too: tidying closes the gaps between cells and keeps every file.
TEST_F(DataManagerTest, TidyingFollowsThePairsOnDisk)
{
    // The start is pairs 0, 1 and 3, a picture without an icon at 4 and an icon without a picture
    // at 5; number 2 is free.
    writePair(0, "a");
    writePair(1, "b");
    writePair(3, "d");
    write("imageData4.json", readFile("imageData0.json"));
    write("imageDataIcon5.json", readFile("imageData1.json"));
    std::string d = readFile("imageData3.json");
    // 9 matches nothing on disk: the counters have to be worked out from the files, not adjusted.
    storeCounters(9);

    // Position is the new number and value the old one: 3 moved to 2, 4 to 3 and 5 to 4.
    EXPECT_EQ(data()->tidyPairs(), (std::vector<int>{0, 1, 3, 4, 5}));
    EXPECT_EQ(pictureCounter(), 5);
    EXPECT_EQ(iconCounter(), 5);
    EXPECT_EQ(readFile("imageData2.json"), d);
    EXPECT_EQ(readFile("imageData3.json"), readFile("imageData0.json"));
    EXPECT_EQ(readFile("imageDataIcon4.json"), readFile("imageData1.json"));
    // Three whole pairs make six files, and the two halves one each.
    EXPECT_EQ(pairFiles().size(), 8u);
    // The halves must not be merged into one pair: cell 3 has no icon and cell 4 no picture. Pair
    // 3's old icon has also left its place.
    EXPECT_EQ(pairFiles().count("imageDataIcon3.json") + pairFiles().count("imageData4.json"), 0u);
    // The journal exists to resume an interrupted change, so a finished one must leave none.
    EXPECT_EQ(folder().count("galleryJournal.txt"), 0u);
    // Flushed: a restart reads the same counters.
    engine::testing::UserDefaultHooks::reload();
    EXPECT_EQ(pictureCounter(), 5);
}

TEST_F(DataManagerTest, ARefusedRenameKeepsEveryPairAndCountsPastIt)
{
    writePair(0, "a");
    writePair(2, "c");
    writePair(3, "d");
    auto before = pairFiles();
    // First the rename that records the change, then pair 2's picture, then its icon (the
    // picture then goes back, so that the drawing stays whole under one number). Once recorded,
    // the change is taken up again from the journal: the picture's move comes first.
    for (int refused : {2, 1, 0}) {
        SCOPED_TRACE(refused);
        FileFaults::failRename(refused);
        // -1 marks a number without a drawing. Pair 2 could not move, so the gap at 1 stays and
        // pair 3 keeps its number too.
        EXPECT_EQ(data()->tidyPairs(), (std::vector<int>{0, -1, 2, 3}));
        FileFaults::reset();
        EXPECT_EQ(pairFiles(), before);
        // The highest number in use plus one, 3 + 1, and not the three pairs present: a counter of
        // 3 would let the next save land on pair 3.
        EXPECT_EQ(pictureCounter(), 4);
        EXPECT_EQ(iconCounter(), 4);
    }
    // With renames working again the same call finishes the change, and the gap closes.
    EXPECT_EQ(data()->tidyPairs(), (std::vector<int>{0, 2, 3}));
}

// A folder as saves and deletes leave it: opening touches no file, and a delete changes only
// the files that it names.
TEST_F(DataManagerTest, AFolderInOrderIsLeftAsItIs)
{
    for (int i = 0; i < 3; ++i) writePair(i, std::string(1, static_cast<char>('a' + i)));
    // The stored counters must already match the three pairs and be flushed, or tidying would have
    // a reason to rewrite the settings file compared below.
    storeCounters(3);
    engine::UserDefault::getInstance()->flush();
    auto before = folder();
    std::string settings = readFile("settings.xml");
    // Restarts the count of file operations, so that the setup above is not included.
    FileFaults::reset();
    EXPECT_EQ(data()->tidyPairs(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(FileFaults::operations(), 0);
    EXPECT_EQ(folder(), before);
    EXPECT_EQ(readFile("settings.xml"), settings);
}

TEST_F(DataManagerTest, DeletingRenumbersTheLaterPairsAndNeverGoesBelowZero)
{
    for (int i = 0; i < 5; ++i) writePair(i, std::string(1, static_cast<char>('a' + i)));
    storeCounters(5);
    std::string d = readFile("imageData3.json");
    std::string e = readFile("imageDataIcon4.json");

    // The arguments are the pair to delete and the number of pairs the caller believes in. The
    // result again lists old numbers by new position, with 2 gone.
    EXPECT_EQ(data()->deletePair(2, 5), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(readFile("imageData2.json"), d);
    EXPECT_EQ(readFile("imageDataIcon3.json"), e);
    EXPECT_EQ(pairFiles().size(), 8u);
    EXPECT_EQ(pictureCounter(), 4);
    EXPECT_EQ(iconCounter(), 4);
    EXPECT_FALSE(h.logged("FILE  IS NOT EXIST !!!"));

    // The gallery still counts 5 and the last pair is gone already.
    EXPECT_EQ(data()->deletePair(0, 5), (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(h.logged("FILE  IS NOT EXIST !!!"));

    // The count stays at 3 while the folder shrinks from three pairs to none, so the later calls
    // pass a number that is too high.
    for (int i = 0; i < 3; ++i) data()->deletePair(0, 3);
    EXPECT_TRUE(pairFiles().empty());
    // Deleting from an empty folder returns an empty list and leaves the counters at 0, not -1.
    EXPECT_EQ(data()->deletePair(0, 0), std::vector<int>{});
    EXPECT_EQ(pictureCounter(), 0);
    EXPECT_EQ(iconCounter(), 0);
}

TEST_F(DataManagerTest, TheOldestPairHasTheSmallestIdAndTheLowestIndexOnATie)
{
    // Writes just the members the search needs, with an ID chosen by the test instead of the
    // clock.
    const auto withId = [](int id) {
        return "{\"ImageData\":[{\"ID\":[" + std::to_string(id) + "],\"DATA\":[\"x\"]}]}";
    };
    struct Case {
        std::vector<int> ids;
        int oldest;
    };
    // On a tie the lower index wins: {30, 10, 10} gives 1. Zero and negative IDs are ordinary
    // values, so -1 beats 0, and with no pictures at all the answer is 0.
    const Case cases[] = {{{30, 10, 20}, 1}, {{30, 10, 10}, 1}, {{5, 5, 5}, 0}, {{-1, 0, 7}, 0}, {{}, 0}};
    for (const Case& c : cases) {
        // Clears the previous case's files, since a longer list would otherwise leave pictures
        // behind for a shorter one.
        for (const auto& [name, bytes] : pairFiles()) engine::FileUtils::getInstance()->removeFile(path(name));
        for (size_t i = 0; i < c.ids.size(); ++i) write("imageData" + std::to_string(i) + ".json", withId(c.ids[i]));
        // One more than the number of files, so each search also meets an index without a picture.
        // If that counted as ID 0, {30, 10, 20} would give 3 instead of 1.
        EXPECT_EQ(data()->oldestPair(static_cast<int>(c.ids.size()) + 1), c.oldest);
    }
    // A missing first picture: the first one that exists seeds the search.
    engine::FileUtils::getInstance()->removeFile(path("imageData0.json"));
    write("imageData1.json", withId(50));
    write("imageData2.json", withId(60));
    // Index 0 has no file and must be skipped; among the IDs 50 and 60 the smaller is at index 1.
    EXPECT_EQ(data()->oldestPair(3), 1);
}

} // namespace
