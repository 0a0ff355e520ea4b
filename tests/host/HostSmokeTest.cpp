/*
 * Runs the built host program as a separate process and judges it from outside: by its exit code,
 * its printed answers, its trace and its screenshots. A test composes the arguments and often a
 * script, runHost carries them out, and readTrace or fileText loads the files left behind. Those
 * files go into the test's own temporary folder, which also holds the host's stored data, so one
 * test's run does not feed the next. The test process itself uses the engine only to read pictures
 * and a property list.
 */
#include "TempDir.h"

#include "app/SettingKeys.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/RefPtr.h"
#include "engine/ValueMap.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

// The code stays -1 when the host could not be started, a value that matches neither the 0 nor the
// 1 the tests expect.
struct HostRun {
    int exitCode = -1;
    std::string output;
};

// Runs the host with `arguments` (shell words), standard input from `input`, both output
// streams captured.
HostRun runHost(const std::string& arguments, const std::string& input = "")
{
    // Holds the file the shell feeds to the host, so it has to live until pclose has returned.
    harness::TempDir scratch;
    scratch.write("stdin.txt", input);
    // The shell splits the arguments, so a path with a space would need quoting by the caller.
    // path() has to end in a slash, as the file name is added straight to it.
    std::string command = std::string(WHEELIE_BINARY) + " " + arguments + " < " + scratch.path() + "stdin.txt 2>&1";
    HostRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    // The pipe is read to its end before pclose waits; a host with much to print would otherwise
    // block on a full pipe. The length n is passed on because the buffer has no terminating zero.
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    int status = pclose(pipe);
    // A status that is not a normal exit becomes -1. The shell may also report a host killed by a
    // signal as 128 plus the signal number; either way the checks for 0 and 1 fail.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// Takes one JSON object per line and skips lines that do not parse or are no objects. A trace that
// cannot be opened gives an empty list, so callers must also check that what they expect is there.
std::vector<rapidjson::Document> readTrace(const std::string& path)
{
    std::vector<rapidjson::Document> lines;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        rapidjson::Document doc;
        doc.Parse(line.c_str());
        // A rapidjson document cannot be copied, only moved.
        if (!doc.HasParseError() && doc.IsObject()) lines.push_back(std::move(doc));
    }
    return lines;
}

// A file that cannot be opened gives an empty string, not an error.
std::string fileText(const std::string& path)
{
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The scenes the tour opens, in order. Next opens a fresh round scene; play-again restarts the
// round in the same scene; each language picked rebuilds the home screen. Each ride's next opens
// the next ride of the shuffled order, and the ride button the ride at the order's current
// position. The studio's back button returns to a new chooser; the gallery's home button too.
// Hard and easy mode's next open a fresh round.
const std::vector<std::string> kTourScenes = {"LoadScene",
                                              "HomeScene",
                                              "SelectionScene",
                                              "MainScene",
                                              "MainScene",
                                              "HomeScene",
                                              "HomeScene",
                                              "HomeScene",
                                              "SelectionScene",
                                              "Ship",
                                              "Car",
                                              "HomeScene",
                                              "SelectionScene",
                                              "ChoosePaintCarScene",
                                              "HomeScene",
                                              "SelectionScene",
                                              "ChoosePaintCarScene",
                                              "PaintCarScene",
                                              "ChoosePaintCarScene",
                                              "HomeScene",
                                              "SelectionScene",
                                              "ChoosePaintCarScene",
                                              "PaintCarScene",
                                              "ChoosePaintCarScene",
                                              "GalleryScene",
                                              "ChoosePaintCarScene",
                                              "HomeScene",
                                              "SelectionScene",
                                              "HardMode",
                                              "HardMode",
                                              "HomeScene",
                                              "SelectionScene",
                                              "HardMode",
                                              "HomeScene",
                                              "SelectionScene",
                                              "EasyMode",
                                              "EasyMode",
                                              "HomeScene",
                                              "SelectionScene",
                                              "AirPlane",
                                              "CTT",
                                              "Train",
                                              "Car",
                                              "HomeScene",
                                              "SelectionScene",
                                              "Train",
                                              "HomeScene",
                                              "SelectionScene",
                                              "AirPlane",
                                              "HomeScene",
                                              "SelectionScene",
                                              "Car",
                                              "HomeScene",
                                              "SelectionScene",
                                              "CTT",
                                              "HomeScene",
                                              "SelectionScene",
                                              "AllVehicle",
                                              "HomeScene"};

// A long stretch of play as a restless child gives it: taps anywhere and on the menus' buttons,
// drags, the settings panel's switches, single back presses, pauses. Seeded, so every run is
// the same; `seconds` gets the virtual time its waits add up to.
std::string mixedPlay(unsigned seed, int actions, double& seconds)
{
    // The generator's numbers are fixed by the C++ standard but the distribution's mapping is not,
    // so a seed gives the same script only with the same standard library.
    std::mt19937 random(seed);
    auto uniform = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // The play button, the home buttons in the top corners, the more-games board, the ride
    // speed buttons and the end controls' corner.
    const int spots[][2] = {{404, 487}, {1297, 715}, {40, 715}, {1000, 300}, {1200, 80}, {667, 375}};
    std::ostringstream script;
    seconds = 0;
    auto wait = [&](double time) {
        script << "wait " << time << "\n";
        seconds += time;
    };
    for (int i = 0; i < actions; ++i) {
        // The limits split 100 draws into 45 taps anywhere, 25 taps near a button, 15 drags, 7
        // visits to the settings, 5 back presses and 3 pauses.
        const int kind = uniform(0, 99);
        if (kind < 45) {
            // Operands of << are evaluated left to right since C++17, so x is drawn before y and
            // the script is well defined for a seed.
            script << "tap " << uniform(0, 1334) << ' ' << uniform(0, 750) << "\n";
        } else if (kind < 70) {
            const int* spot = spots[uniform(0, static_cast<int>(std::size(spots)) - 1)];
            // The offset of up to 30 keeps the tap on the 1334 by 750 screen even for the corner
            // spots: 1297 + 30 = 1327 and 715 + 30 = 745.
            script << "tap " << spot[0] + uniform(-30, 30) << ' ' << spot[1] + uniform(-30, 30) << "\n";
        } else if (kind < 85) {
            script << "drag " << uniform(0, 1334) << ' ' << uniform(0, 750) << ' ' << uniform(0, 1334) << ' '
                   << uniform(0, 750) << " 0.4\n";
        } else if (kind < 92) {
            // On the home screen: the gear, the music button, then the music or the speaker switch.
            script << "tap 71 66\n";
            wait(0.6);
            script << "tap 72 330\n";
            wait(0.6);
            script << "tap 181 " << (uniform(0, 1) ? 429 : 275) << "\n";
        } else if (kind < 97) {
            // Never two within the quick double press that quits.
            script << "back\n";
            // Together with the wait of at least 0.3 at the end of the loop, this puts two back
            // presses at least 0.9 s apart.
            wait(0.6);
        } else {
            script << "background\n";
            wait(0.5);
            script << "foreground\n";
        }
        // Gives 0.3 to 2.0 s, 1.15 on average, so 1000 actions make roughly 1150 s of virtual time
        // before the extra waits.
        wait(uniform(3, 20) / 10.0);
    }
    return script.str();
}

class HostSmokeTest : public ::testing::Test {
protected:
    // Images read back go to the pool; nothing else drains it here.
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }

    // The data folder is new for each test, so the tour starts without stored settings. The seed
    // belongs to kTourScenes: another one may shuffle the rides differently and change the
    // expected list.
    std::string tourArguments() const
    {
        return std::string("--script ") + WHEELIE_TOUR + " --assets " + WHEELIE_ASSETS_DIR + " --trace " + out.path() +
               "trace.jsonl --out " + out.path() + " --data " + out.path() + "data --seed 1";
    }

    harness::TempDir out;
};

TEST_F(HostSmokeTest, TheTourVisitsEveryScreenInOrderWithoutMissingAssets)
{
    HostRun run = runHost(tourArguments());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::vector<std::string> scenes;
    std::vector<std::string> missing;
    for (const rapidjson::Document& line : readTrace(out.path() + "trace.jsonl")) {
        std::string event = line["event"].GetString();
        if (event == "scene") scenes.push_back(line["class"].GetString());
        if (event == "log" && std::string(line["line"].GetString()).find("missing asset") != std::string::npos)
            missing.push_back(line["line"].GetString());
    }
    // gtest evaluates the message only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(missing.empty()) << missing.front();
    EXPECT_EQ(scenes, kTourScenes);
    EXPECT_EQ(run.output.find("cpSpace"), std::string::npos) << "the physics library's banner: " << run.output;
}

// Whatever a child does, the game writes no setting but its own keys and the weights of the
// games its more-games list names.
TEST_F(HostSmokeTest, EverySettingWrittenIsOneOfTheGamesKeysOrAListedGamesWeight)
{
    double playSeconds = 0;
    std::ifstream tour(WHEELIE_TOUR);
    std::ostringstream script;
    // The tour goes first because it has to bring about writes of the game's keys, which random
    // play alone could miss. Its file must end in a newline, or its last command would run into
    // the first random one.
    script << tour.rdbuf() << mixedPlay(24, 1000, playSeconds);
    out.write("play.script", script.str());
    HostRun run = runHost("--script " + out.path() + "play.script --assets " + WHEELIE_ASSETS_DIR + " --trace " +
                          out.path() + "trace.jsonl --out " + out.path() + " --data " + out.path() + "data --seed 1");
    ASSERT_EQ(run.exitCode, 0) << run.output;

    // The set starts with one key, so the size check below holds only if the list file gave at
    // least one name.
    std::set<std::string> listed = {SettingKeys::kMoreGamesTile};
    const engine::ValueMap list = engine::FileUtils::getInstance()->getValueMapFromFile(
        std::string(WHEELIE_ASSETS_DIR) + "/WheelieMosaic/moreGame720.plist");
    for (const auto& [index, entry] : list) listed.insert(entry.asValueMap().at("NAME").asString());
    ASSERT_GT(listed.size(), 1u);

    std::set<std::string> written;
    std::set<std::string> strangers;
    std::vector<std::string> scenes;
    bool quit = false;
    double end = 0;
    for (const rapidjson::Document& line : readTrace(out.path() + "trace.jsonl")) {
        const std::string event = line["event"].GetString();
        // After the loop this is the time of the last trace line, which shows how far the run got.
        end = line["t"].GetDouble();
        if (event == "scene") scenes.push_back(line["class"].GetString());
        // This log line is taken as the sign that the game quit. A run cut short would check fewer
        // writes and still look good, hence the check on it below.
        if (event == "log" && std::string(line["line"].GetString()) == "CLICK2") quit = true;
        if (event != "settings") continue;
        const std::string key = line["key"].GetString();
        written.insert(key);
        // A listed name or a key of the game is accepted; anything else is collected, so the
        // failure message can name one.
        if (!listed.count(key) && !SettingKeys::isGameKey(key)) strangers.insert(key);
    }
    EXPECT_TRUE(strangers.empty()) << *strangers.begin() << " is no key of the game's";
    // And the list holds no key that the game does not write, but the one it only reads.
    for (const char* key : SettingKeys::kAll)
        if (std::string(key) != SettingKeys::kGameManagerLanguage) {
            EXPECT_EQ(written.count(key), 1u) << key;
        }
    EXPECT_FALSE(quit) << "the play ran to its end";
    // playSeconds counts only the random part's waits, and the tour's time comes on top, so it is
    // a lower bound.
    EXPECT_GE(end, playSeconds);
    // Must be fatal: the next line steps kTourScenes.size() places into the list and would pass
    // its end if there were fewer scenes. The set then counts distinct classes, so returning to
    // one scene does not help to reach 5.
    ASSERT_GT(scenes.size(), kTourScenes.size());
    const std::set<std::string> scenesInPlay(scenes.begin() + static_cast<long>(kTourScenes.size()), scenes.end());
    EXPECT_GE(scenesInPlay.size(), 5u) << "the play went through the game";
}

TEST_F(HostSmokeTest, ScreenshotsAreWholeFramesThatShowSomething)
{
    ASSERT_EQ(runHost(tourArguments()).exitCode, 0);
    int shots = 0;
    for (const auto& entry : std::filesystem::directory_iterator(out.path())) {
        if (entry.path().extension() != ".png") continue;
        ++shots;
        SCOPED_TRACE(entry.path().filename().string());
        engine::RefPtr<engine::Image> image = engine::Image::createWithFile(entry.path().string());
        ASSERT_TRUE(image);
        EXPECT_EQ(image->getWidth(), 1334);
        EXPECT_EQ(image->getHeight(), 750);
        const uint8_t* first = image->getData();
        bool varied = false;
        // Compares each later pixel, four bytes at a time, with the first one and stops at the
        // first difference; the start at 4 skips the first pixel itself.
        for (size_t i = 4; i < image->getDataLen() && !varied; i += 4)
            varied = std::memcmp(first, image->getData() + i, 4) != 0;
        EXPECT_TRUE(varied) << "a flat colour";
    }
    // Without a minimum, a run that wrote no picture would pass, since the loop would have nothing
    // to check.
    EXPECT_GE(shots, 5);
}

TEST_F(HostSmokeTest, SameSeedSameScriptGivesTheSameTrace)
{
    // The second run needs a folder of its own: in the first one it would find the settings stored
    // by the earlier run and might play differently.
    harness::TempDir again;
    ASSERT_EQ(runHost(tourArguments()).exitCode, 0);
    std::string second = std::string("--script ") + WHEELIE_TOUR + " --assets " + WHEELIE_ASSETS_DIR + " --trace " +
                         again.path() + "trace.jsonl --out " + again.path() + " --data " + again.path() +
                         "data --seed 1";
    ASSERT_EQ(runHost(second).exitCode, 0);
    std::string first = fileText(out.path() + "trace.jsonl");
    std::string other = fileText(again.path() + "trace.jsonl");
    // The trace names the writable folder, which differs between the two runs.
    auto scrub = [](std::string text, const std::string& folder) {
        // The search resumes at the same place, because erasing moves the rest of the text there.
        // The folder must not be empty, or it would be found again without end.
        for (size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at))
            text.erase(at, folder.size());
        return text;
    };
    EXPECT_EQ(scrub(first, out.path()), scrub(other, again.path()));
}

TEST_F(HostSmokeTest, ABadScriptLineStopsTheRunWithItsNumber)
{
    out.write("bad.script", "wait 0.1\n# a comment\nfly 1 2\nwait 1\n");
    HostRun run = runHost("--script " + out.path() + "bad.script --assets " + WHEELIE_ASSETS_DIR + " --data " +
                          out.path() + "data --seed 1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.output.find("line 3: unknown command fly"), std::string::npos) << run.output;
}

TEST_F(HostSmokeTest, StandardInputScriptsAreAnsweredLineByLine)
{
    // Unlike a bad line in a script file, an error here is answered and the run goes on to exit
    // with 0. The five lines get four answers: after quit, the last wait is no longer read or
    // answered.
    HostRun run =
        runHost("--script - --assets " + std::string(WHEELIE_ASSETS_DIR) + " --data " + out.path() + "data --seed 1",
                "wait 0.5\ntap 10 10 extra\ntap-node nothing-here\nquit\nwait 1\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, "ok\nerror: tap takes 2 arguments\nerror: no node nothing-here in the running scene\nok\n");
}

// Lines a script may hold that the host must refuse, or carry out, without ever writing a tree
// that is not JSON.
TEST_F(HostSmokeTest, OutOfRangeCoordinatesAreRefusedAndTreesStayJson)
{
    // The limits are inclusive: 100000 and -100000 are accepted while 1e30 is out of range, and
    // nan and inf are refused as no numbers at all. The tree command stands after the accepted
    // extreme touches, so the file is written with their effects in place.
    const std::pair<std::string, std::string> lines[] = {
        {"tap 1e30 0", "error: tap takes X Y within -100000 to 100000"},
        {"down 0 -3.4e38", "error: down takes X Y within -100000 to 100000"},
        {"move nan 0", "error: move needs X Y numbers"},
        {"up inf 0", "error: up needs X Y numbers"},
        {"drag 0 0 3.4e38 -3.4e38", "error: drag takes X0 Y0 X1 Y1 within -100000 to 100000"},
        {"drag 0 0 100000 -100000 0.1", "ok"},
        {"tap -100000 100000", "ok"},
        {"tree " + out.path() + "tree.json", "ok"},
        // Whitespace of any kind only: a blank line, skipped without an answer.
        {"\f\v\f", ""},
    };
    std::string script;
    std::string expected;
    for (const auto& [line, answer] : lines) {
        // Script and expected answers grow in one loop, and the whole output is compared, so an
        // answer to the blank line would show up as a difference.
        script += line + "\n";
        if (!answer.empty()) expected += answer + "\n";
    }
    HostRun run = runHost(
        "--script - --assets " + std::string(WHEELIE_ASSETS_DIR) + " --data " + out.path() + "data --seed 1", script);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, expected);
    rapidjson::Document tree;
    // An empty text is a parse error for rapidjson, so a tree that was not written fails here as
    // well.
    tree.Parse(fileText(out.path() + "tree.json").c_str());
    EXPECT_FALSE(tree.HasParseError());
}

} // namespace
