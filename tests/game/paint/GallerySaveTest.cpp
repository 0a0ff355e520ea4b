// Saving a drawing into the gallery: the pair it writes, the full gallery, and every point at
// which a save can fail or be cut short.

#include "GalleryFixture.h"

#include "paint/DataManager.h"
#include "paint/GallerySave.h"

#include "engine/Base64.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/UserDefault.h"
#include "engine/testing/FileFaults.h"
#include "engine/testing/UserDefaultHooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>

using engine::testing::FileFaults;

namespace {

class GallerySaveTest : public GalleryFixture {
protected:
    // The first "DATA" text of a pair file, decoded.
    std::vector<uint8_t> decodedData(const std::string& path)
    {
        std::vector<std::string> texts = DataManager::getInstance()->readFromFile(path, "ImageData", "DATA");
        std::vector<uint8_t> bytes;
        if (!texts.empty()) engine::Base64::decode(texts.front(), bytes);
        return bytes;
    }
    // The gallery is whole: counters equal and matching the pairs, no half pair, no staging file.
    void expectWhole(int pairs)
    {
        EXPECT_EQ(pairsOnDisk(), pairs);
        EXPECT_EQ(pictureCounter(), pairs);
        EXPECT_EQ(iconCounter(), pairs);
        EXPECT_EQ(pairFiles().size(), static_cast<size_t>(2 * pairs));
        for (const auto& [name, bytes] : folder()) {
            EXPECT_EQ(name.find("Next"), std::string::npos) << name << " was left staged";
            EXPECT_NE(name, "galleryJournal.txt");
        }
    }
    // Pair `index` holds the last save's two JPEG files.
    void expectLastSaveAt(int index)
    {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        EXPECT_EQ(decodedData(DataManager::picturePath(index)), files->getDataFromFile(GallerySave::picturePath()));
        EXPECT_EQ(decodedData(DataManager::iconPath(index)), files->getDataFromFile(GallerySave::iconPath()));
    }
    // `before` still on disk, byte for byte, except the names in `except`.
    void expectKept(const std::map<std::string, std::string>& before, const std::set<std::string>& except = {})
    {
        std::map<std::string, std::string> now = folder();
        for (const auto& [name, bytes] : before) {
            if (except.count(name)) continue;
            EXPECT_EQ(now[name], bytes) << name << " was altered";
        }
    }
    std::map<std::string, std::string> earlierPairs() { return pairFiles(); }
};

TEST_F(GallerySaveTest, ASaveWritesOnePairOfTheTwoJpegFilesAndRaisesBothCounters)
{
    ASSERT_TRUE(saveDrawing(1));
    ASSERT_TRUE(saveDrawing(2));
    expectWhole(2);
    std::vector<uint8_t> jpeg = engine::FileUtils::getInstance()->getDataFromFile(GallerySave::picturePath());
    std::vector<uint8_t> icon = engine::FileUtils::getInstance()->getDataFromFile(GallerySave::iconPath());
    EXPECT_EQ(decodedData(DataManager::picturePath(1)), jpeg);
    EXPECT_EQ(decodedData(DataManager::iconPath(1)), icon);
    EXPECT_NE(decodedData(DataManager::picturePath(0)), jpeg);

    engine::Image image;
    ASSERT_TRUE(image.initWithImageData(jpeg.data(), jpeg.size()));
    EXPECT_EQ(image.getWidth(), 400);
    EXPECT_EQ(image.getHeight(), 240);
    ASSERT_TRUE(image.initWithImageData(icon.data(), icon.size()));
    EXPECT_EQ(image.getWidth(), 330);
    EXPECT_EQ(image.getHeight(), 198);
    engine::testing::UserDefaultHooks::reload();
    EXPECT_EQ(pictureCounter(), 2);
}

TEST_F(GallerySaveTest, AFullGalleryReplacesTheOldestPairOnlyAndKeepsItsCounters)
{
    for (int i = 0; i < 69; ++i) writePair(i, "old" + std::to_string(i));
    // Pair 5 is made the oldest by hand: its ID is before all others.
    engine::FileUtils::getInstance()->writeStringToFile(
        R"({"ImageData":[{"ID":[1000],"DATE":"2023-1-1","DATA":["oldest"]}]})", DataManager::picturePath(5));
    ASSERT_TRUE(saveDrawing());
    expectWhole(70);
    EXPECT_NE(decodedData(DataManager::picturePath(69)), std::vector<uint8_t>());

    auto before = earlierPairs();
    ASSERT_TRUE(saveDrawing());
    expectWhole(70);
    expectKept(before, {"imageData5.json", "imageDataIcon5.json"});
    EXPECT_EQ(decodedData(DataManager::picturePath(5)),
              engine::FileUtils::getInstance()->getDataFromFile(GallerySave::picturePath()));
    // With every ID equal to the next one's the lowest index goes next: pair 0.
    before = earlierPairs();
    ASSERT_TRUE(saveDrawing());
    expectKept(before, {"imageData0.json", "imageDataIcon0.json"});
}

// Every write and every rename of a save, made to fail one at a time, and a disk that fills up
// part of the way: the save fails cleanly or succeeds, nothing earlier changes, the counters
// match the pairs, and the next save works. Run on a gallery with room and on a full one, where
// the oldest pair is either kept whole or replaced whole by the new drawing, never a mix.
TEST_F(GallerySaveTest, EachPointOfFailureKeepsTheGalleryWhole)
{
    struct Fault {
        std::string name;
        std::function<void()> arm;
    };
    std::vector<Fault> faults;
    faults.reserve(6 + 8 + 4);
    for (int k = 0; k < 6; ++k) faults.push_back({"write " + std::to_string(k), [k] { FileFaults::failWrite(k); }});
    for (int k = 0; k < 8; ++k) faults.push_back({"rename " + std::to_string(k), [k] { FileFaults::failRename(k); }});
    for (int64_t room : {0, 2000, 8000, 12000})
        faults.push_back({"room " + std::to_string(room), [room] { FileFaults::fillDisk(room); }});

    for (int full : {0, 1}) {
        h.shutdown();
        SetUp();
        int pairs = full ? 70 : 3;
        for (int i = 0; i < pairs; ++i) writePair(i, "earlier" + std::to_string(i));
        DataManager::getInstance()->tidyPairs();
        for (const Fault& fault : faults) {
            SCOPED_TRACE((full ? "full, " : "room, ") + fault.name);
            auto before = earlierPairs();
            int oldest = DataManager::getInstance()->oldestPair(pairs);
            fault.arm();
            bool saved = saveDrawing(pairs);
            FileFaults::reset();
            if (saved) ++pairs;
            if (full) pairs = 70;
            expectWhole(pairs);
            std::string oldPicture = "imageData" + std::to_string(oldest) + ".json";
            std::string oldIcon = "imageDataIcon" + std::to_string(oldest) + ".json";
            if (full && saved) {
                expectKept(before, {oldPicture, oldIcon});
            } else {
                expectKept(before);
            }
            if (saved) {
                expectLastSaveAt(full ? oldest : pairs - 1);
            } else {
                EXPECT_TRUE(h.logged("nothing was saved"));
            }
            h.clearLog();

            before = earlierPairs();
            ASSERT_TRUE(saveDrawing(pairs));
            if (!full) ++pairs;
            expectWhole(pairs);
        }
    }
}

// The process cut after each stage (the save simply stops), then a restart that drops any
// settings not flushed: no earlier drawing is lost or altered and the next save succeeds.
TEST_F(GallerySaveTest, ACutAfterAnyStageLosesNoEarlierDrawing)
{
    for (int full : {0, 1}) {
        int earlier = full ? 70 : 2;
        for (int cut = 1; cut < static_cast<int>(GallerySave::Stage::DONE); ++cut) {
            SCOPED_TRACE((full ? "full, cut after stage " : "cut after stage ") + std::to_string(cut));
            h.shutdown();
            SetUp();
            for (int i = 0; i < earlier; ++i) writePair(i, "earlier" + std::to_string(i));
            DataManager::getInstance()->tidyPairs();
            auto before = earlierPairs();
            {
                GallerySave save(makeCanvas(7), 0.5f);
                for (int s = 0; s < cut; ++s) ASSERT_TRUE(save.step());
            }
            engine::testing::UserDefaultHooks::reload();

            ASSERT_TRUE(saveDrawing(8));
            int pairs = pairsOnDisk();
            EXPECT_EQ(pictureCounter(), pairs);
            EXPECT_EQ(iconCounter(), pairs);
            // Once the icon has its number the cut drawing is completed and kept as well.
            const bool placed = cut > static_cast<int>(GallerySave::Stage::PLACE_ICON);
            if (!full) {
                EXPECT_EQ(pairs, earlier + (placed ? 2 : 1));
                expectKept(before);
            } else {
                EXPECT_EQ(pairs, 70);
                EXPECT_EQ(pairFiles().size(), 140u);
            }
            // Every pair's picture and icon belong to one drawing.
            DataManager* data = DataManager::getInstance();
            for (int i = 0; i < pairs; ++i)
                EXPECT_EQ(data->readIntFromFile(DataManager::picturePath(i), "ImageData", "ID"),
                          data->readIntFromFile(DataManager::iconPath(i), "ImageData", "ID"))
                    << "pair " << i;
        }
    }
}

// A save cut after its icon took pair 2 leaves its picture staged for that number; while the
// picture cannot be placed, a delete moves nothing, so that the icon stays where its picture goes.
TEST_F(GallerySaveTest, ADeleteWaitsForAStagedPictureToBePlaced)
{
    for (int i = 0; i < 2; ++i) writePair(i, "earlier" + std::to_string(i));
    {
        GallerySave save(makeCanvas(7), 0.5f);
        while (save.stage() != GallerySave::Stage::PLACE_PICTURE) ASSERT_TRUE(save.step());
    }
    FileFaults::failRename();
    DataManager::getInstance()->deletePair(0, 3);
    FileFaults::reset();
    EXPECT_EQ(pairFiles().size(), 5u);
    DataManager::getInstance()->deletePair(0, 3);
    expectWhole(2);
    DataManager* data = DataManager::getInstance();
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(data->readIntFromFile(DataManager::picturePath(i), "ImageData", "ID"),
                  data->readIntFromFile(DataManager::iconPath(i), "ImageData", "ID"))
            << "pair " << i;
    EXPECT_EQ(decodedData(DataManager::picturePath(1)),
              engine::FileUtils::getInstance()->getDataFromFile(GallerySave::picturePath()));
}

TEST_F(GallerySaveTest, AFailedJpegSaveWritesNothingAndMovesNoCounter)
{
    ASSERT_TRUE(saveDrawing());
    auto before = folder();
    EXPECT_FALSE(GallerySave(nullptr, 1.0f).run());
    EXPECT_TRUE(h.logged("saveGallery: the JPEG save failed; nothing was saved"));
    // An empty canvas gives no picture at all.
    engine::Node* empty = makeCanvas();
    empty->setContentSize(engine::Size(0, 0));
    EXPECT_FALSE(GallerySave(empty, 1.0f).run());
    expectKept(before);
    expectWhole(1);
}

} // namespace
