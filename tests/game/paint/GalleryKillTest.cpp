// The gallery stopped at every file operation of each of its operations, as a kill would stop
// it, on galleries of several sizes: after a restart (unflushed settings and caches dropped, the
// writable folder set again) and the open's tidy, no earlier drawing is lost or mixed, the one
// being saved or deleted is wholly there or wholly gone, the counters match the cells, no
// temporary file is left, and the next save and delete work.

#include "GalleryFixture.h"

#include "paint/DataManager.h"
#include "paint/GallerySave.h"

#include "engine/Clock.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/TextureCache.h"
#include "engine/UserDefault.h"
#include "engine/testing/FileFaults.h"
#include "engine/testing/UserDefaultHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using engine::testing::FileFaults;

namespace {

enum class Operation { SAVE, DELETE_FIRST, DELETE_MIDDLE, DELETE_LAST, OPEN };

struct Case {
    Operation operation;
    // Drawings in the gallery before the operation.
    int drawings;
};

std::string nameOf(const Case& c)
{
    const char* names[] = {"Save", "DeleteFirst", "DeleteMiddle", "DeleteLast", "Open"};
    return names[static_cast<int>(c.operation)] + std::to_string(c.drawings);
}

std::string testName(const ::testing::TestParamInfo<Case>& info) { return nameOf(info.param); }

void PrintTo(const Case& c, std::ostream* out) { *out << nameOf(c); }

// What the folder holds after the restart's tidy: for each cell in index order, the drawing
// whose two files it has ("p<serial>"/"i<serial>" for the earlier ones, "new" for the one
// saved), or "mixed:..." when a cell's files are not of one drawing or one is missing.
using Cells = std::vector<std::string>;

class GalleryKillTest : public GalleryFixture, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override
    {
        // The folder lives in memory, so that the hundreds of runs cost no disk flushes.
        if (fs::is_directory("/dev/shm")) setenv("TMPDIR", "/dev/shm", 1);
        GalleryFixture::SetUp();
        template_ = h.writablePath() + "template/";
        fs::create_directories(template_);
    }

    std::string folderPath() const { return h.writablePath(); }

    // The gallery before the operation, made by hand as earlier saves leave it: drawing k
    // (serial k) at index k, both files stamped with one ID; the oldest is the one at index
    // `drawings` / 3. An open finds work to do: the drawings one place up with the counters two
    // above them (an older version's renumbering cut short), or, in a full gallery,
    // "STTIMAGE_ICON" one short (an older version stopped between its two counters).
    void buildGallery()
    {
        const Case c = GetParam();
        bool shifted = c.operation == Operation::OPEN && c.drawings < DataManager::kMaxPictures;
        int oldest = c.drawings / 3;
        for (int k = 0; k < c.drawings; ++k) {
            int index = shifted ? k + 1 : k;
            int64_t id = k == oldest ? 1000 : 2000 + k;
            DataManager::getInstance()->writeToFile(DataManager::picturePath(index), "p" + std::to_string(k), id);
            DataManager::getInstance()->writeToFile(DataManager::iconPath(index), "i" + std::to_string(k), id);
        }
        engine::UserDefault* settings = engine::UserDefault::getInstance();
        bool full = c.operation == Operation::OPEN && !shifted;
        settings->setIntegerForKey("STTIMAGE", shifted ? c.drawings + 2 : c.drawings);
        settings->setIntegerForKey("STTIMAGE_ICON", shifted ? c.drawings + 2 : c.drawings - (full ? 1 : 0));
        settings->flush();
        for (const auto& entry : fs::directory_iterator(folderPath()))
            if (entry.is_regular_file()) fs::copy_file(entry.path(), template_ + entry.path().filename().string());
    }

    // Puts the folder back as buildGallery() left it and drops what memory holds.
    void restoreGallery()
    {
        for (const auto& entry : fs::directory_iterator(folderPath()))
            if (entry.is_regular_file()) fs::remove(entry.path());
        for (const auto& entry : fs::directory_iterator(template_))
            fs::copy_file(entry.path(), folderPath() + entry.path().filename().string());
        restart();
    }

    // What a new process has: no crash point, no unflushed settings, no cached textures, and
    // the file utilities' start-up clean-up of the writable folder.
    void restart()
    {
        FileFaults::reset();
        engine::testing::UserDefaultHooks::reload();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::FileUtils::getInstance()->setWritablePath(folderPath());
    }

    // Runs the operation on the gallery; the save's canvas is tiny, so its JPEGs cost little.
    void runOperation()
    {
        const Case c = GetParam();
        int count = engine::UserDefault::getInstance()->getIntegerForKey("STTIMAGE", 0);
        switch (c.operation) {
        case Operation::SAVE: GallerySave(canvas_, 0.5f).run(); break;
        case Operation::DELETE_FIRST: DataManager::getInstance()->deletePair(0, count); break;
        case Operation::DELETE_MIDDLE: DataManager::getInstance()->deletePair(c.drawings / 2, count); break;
        case Operation::DELETE_LAST: DataManager::getInstance()->deletePair(c.drawings - 1, count); break;
        case Operation::OPEN: DataManager::getInstance()->tidyPairs(); break;
        }
    }

    std::string dataOf(const std::string& path)
    {
        if (!engine::FileUtils::getInstance()->isFileExist(path)) return "none";
        std::vector<std::string> data = DataManager::getInstance()->readFromFile(path, "ImageData", "DATA");
        return data.empty() ? "empty" : data.front();
    }

    Cells cells()
    {
        Cells cells;
        for (int i = 0; i < DataManager::kMaxPictures; ++i) {
            std::string picture = dataOf(DataManager::picturePath(i));
            std::string icon = dataOf(DataManager::iconPath(i));
            if (picture == "none" && icon == "none") continue;
            if (picture == newPicture_ && icon == newIcon_) {
                cells.push_back("new");
            } else if (picture.size() > 1 && picture[0] == 'p' && icon == "i" + picture.substr(1)) {
                cells.push_back(picture);
            } else {
                cells.push_back("mixed:" + std::to_string(i) + ":" + picture.substr(0, 8) + "/" + icon.substr(0, 8));
            }
        }
        return cells;
    }

    // The cells before the operation, and the acceptable outcomes: the operation undone or done.
    std::vector<Cells> outcomes(const Cells& before)
    {
        const Case c = GetParam();
        Cells done = before;
        switch (c.operation) {
        case Operation::SAVE:
            if (c.drawings < DataManager::kMaxPictures) {
                done.push_back("new");
            } else {
                done[size_t(c.drawings / 3)] = "new";
            }
            break;
        case Operation::DELETE_FIRST: done.erase(done.begin()); break;
        case Operation::DELETE_MIDDLE: done.erase(done.begin() + c.drawings / 2); break;
        case Operation::DELETE_LAST: done.pop_back(); break;
        case Operation::OPEN: return {before};
        }
        return {before, done};
    }

    // The invariants of a folder after a restart and the open's tidy.
    void expectSound(const std::vector<Cells>& allowed)
    {
        DataManager::getInstance()->tidyPairs();
        Cells now = cells();
        bool matches = false;
        for (const Cells& outcome : allowed) matches |= now == outcome;
        EXPECT_TRUE(matches) << ::testing::PrintToString(now);
        int count = static_cast<int>(now.size());
        EXPECT_EQ(pictureCounter(), count);
        EXPECT_EQ(iconCounter(), count);
        for (const auto& entry : fs::directory_iterator(folderPath())) {
            std::string name = entry.path().filename().string();
            EXPECT_TRUE(name.find(".tmp-") == std::string::npos && name.find("Next") == std::string::npos &&
                        name != "galleryJournal.txt")
                << name << " was left";
        }
        engine::testing::UserDefaultHooks::reload();
        EXPECT_EQ(pictureCounter(), count) << "the counters were not flushed";

        // The next save and the next delete work.
        engine::Clock::advance(1);
        EXPECT_TRUE(GallerySave(canvas_, 0.5f).run());
        int saved = std::min(count + 1, DataManager::kMaxPictures);
        EXPECT_EQ(static_cast<int>(cells().size()), saved);
        DataManager::getInstance()->deletePair(0, saved);
        EXPECT_EQ(static_cast<int>(cells().size()), saved - 1);
        EXPECT_EQ(pictureCounter(), saved - 1);
    }

    std::string template_;
    engine::Node* canvas_ = nullptr;
    // The two texts of the drawing the save writes (the canvas renders the same every time).
    std::string newPicture_ = "-";
    std::string newIcon_ = "-";
};

TEST_P(GalleryKillTest, AStopAtEveryFileOperationLosesOrMixesNoDrawing)
{
    engine::LayerColor* canvas = engine::LayerColor::create(engine::Color4B(200, 60, 30, 255), 24, 16);
    canvas->retain();
    canvas_ = canvas;
    buildGallery();
    restart();
    const Cells before = cells();

    // Once through to count the steps and learn the saved drawing's texts.
    FileFaults::reset();
    runOperation();
    const int steps = FileFaults::operations();
    if (GetParam().operation == Operation::SAVE) {
        int at = GetParam().drawings < DataManager::kMaxPictures ? GetParam().drawings : GetParam().drawings / 3;
        newPicture_ = dataOf(DataManager::picturePath(at));
        newIcon_ = dataOf(DataManager::iconPath(at));
    }
    std::vector<Cells> allowed = outcomes(before);
    {
        SCOPED_TRACE("not stopped");
        restart();
        expectSound({allowed.back()});
    }
    for (int stop = 0; stop < steps; ++stop) {
        SCOPED_TRACE("stopped before step " + std::to_string(stop) + " of " + std::to_string(steps));
        restoreGallery();
        FileFaults::crashAfter(stop);
        runOperation();
        restart();
        expectSound(allowed);
        if (HasFailure()) break;
    }
    canvas->release();
}

// A gallery of 0 drawings is saved and opened only.
const Case kCases[] = {
    {Operation::SAVE, 0},          {Operation::SAVE, 1},           {Operation::SAVE, 3},
    {Operation::SAVE, 69},         {Operation::SAVE, 70},          {Operation::DELETE_FIRST, 1},
    {Operation::DELETE_FIRST, 3},  {Operation::DELETE_FIRST, 69},  {Operation::DELETE_FIRST, 70},
    {Operation::DELETE_MIDDLE, 3}, {Operation::DELETE_MIDDLE, 69}, {Operation::DELETE_MIDDLE, 70},
    {Operation::DELETE_LAST, 1},   {Operation::DELETE_LAST, 3},    {Operation::DELETE_LAST, 69},
    {Operation::DELETE_LAST, 70},  {Operation::OPEN, 0},           {Operation::OPEN, 1},
    {Operation::OPEN, 3},          {Operation::OPEN, 69},          {Operation::OPEN, 70},
};

INSTANTIATE_TEST_SUITE_P(Table, GalleryKillTest, ::testing::ValuesIn(kCases), testName);

} // namespace
