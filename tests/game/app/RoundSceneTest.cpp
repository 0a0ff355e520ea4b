// The round floor's sound paths and its sound cache: one spoken-name rule for every round (the
// four airliners share one recorded name), one engine-sound path, and a preload that lists the
// path for AudioManager::clearCache.

#include "GameFixture.h"

#include "app/AudioManager.h"
#include "app/RoundScene.h"

#include "engine/testing/AudioLog.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// key is what the path functions are given; spoken is the file name expected after the voice
// folder, extension included.
struct PathCase {
    const char* key;
    std::string spoken;
};

// gtest finds this overload through the argument's namespace and shows a failing case by its key
// instead of by its bytes.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.key; }

class RoundScenePaths : public GameFixture, public ::testing::WithParamInterface<PathCase> {};

class RoundSceneCache : public GameFixture {};

} // namespace

TEST_P(RoundScenePaths, TheSpokenNameIsTheLowerCasedStemOrTheAirlinersSharedName)
{
    // The spoken path starts with the folder held in this static, so it is set before the call.
    // The engine path has a fixed folder and keeps the key's case.
    AudioManager::floderSound = "Music/Speaker/german";
    EXPECT_EQ(RoundScene::spokenNamePath(GetParam().key), "Music/Speaker/german/" + GetParam().spoken);
    EXPECT_EQ(RoundScene::engineSoundPath(GetParam().key), std::string("Music/CarSound/") + GetParam().key + ".mp3");
}

// The stem rule alone would turn Airplane_c_A1 into airplane.mp3, so the airliner rows pin the
// exception. The keys also serve as test names, which must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Keys, RoundScenePaths,
    ::testing::Values(PathCase{"Airplane_c_A1", "aeroplane2.mp3"}, PathCase{"Airplane_c2_A2", "aeroplane2.mp3"},
                      PathCase{"Airplane_c3_A3", "aeroplane2.mp3"}, PathCase{"Airplane_c4_A4", "aeroplane2.mp3"},
                      PathCase{"Biplane_c_A5", "biplane.mp3"}, PathCase{"FighterJet_A7", "fighterjet.mp3"},
                      PathCase{"MotorGrader_C_CT13", "motorgrader.mp3"}, PathCase{"Rocket", "rocket.mp3"}),
    [](const ::testing::TestParamInfo<PathCase>& info) { return std::string(info.param.key); });

TEST_F(RoundSceneCache, ARoundSoundIsPreloadedAndListedForTheCacheClear)
{
    bootServices();
    RoundScene::preloadAndList("Music/CarSound/Rocket.mp3");
    EXPECT_EQ(AudioManager::_ListSound, std::vector<std::string>{"Music/CarSound/Rocket.mp3"});
    // A fatal check, because the lines below read element 0.
    ASSERT_EQ(engine::testing::AudioLog::calls().size(), 1u);
    EXPECT_EQ(engine::testing::AudioLog::calls()[0].op, "preload");
    EXPECT_EQ(engine::testing::AudioLog::calls()[0].path, "Music/CarSound/Rocket.mp3");
}
