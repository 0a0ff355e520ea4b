// Hard mode's round played through the harness: the parts split from the layout, the opening
// flight, drags that fit or miss, the slide home and the sounds.

#include "HardModeFixture.h"

#include "app/AudioManager.h"
#include "app/LanguageManager.h"
#include "puzzle/HardMode.h"

#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "engine/UserDefault.h"
#include "engine/testing/AudioLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

using engine::Vec2;
using harness::Harness;

namespace {

// Ambulance_c_C1: a road vehicle whose pack layout has four parts.
constexpr int kAmbulance = 30;

// A layout of a 400 x 300 root with children of the given tags (shadow 0, pieces from 1, slots from 11).
std::string layoutWithTags(const std::vector<int>& tags)
{
    // Each child sits at x = 20 times its tag and y = 100, so the tags also give every piece and
    // slot a position of its own: piece 3 lands at x 60 and slot 13 at x 260. Two nodes share a
    // position only if a tag is repeated.
    std::ostringstream text;
    text << R"({"format": "eng-layout", "version": 1, "root": {"kind": "Node", "size": [400, 300], "children": [)";
    for (size_t i = 0; i < tags.size(); ++i) {
        const int tag = tags[i];
        const char* kind = tag >= 11 ? "Node" : "Sprite";
        // The comma goes before every child except the first, which keeps the JSON valid for a
        // list of any length, an empty one included.
        text << (i ? "," : "") << R"({"kind": ")" << kind << R"(", "tag": )" << tag << R"(, "position": [)" << 20 * tag
             << ", 100]}";
    }
    text << "]}}";
    return text.str();
}

} // namespace

class HardRound : public HardModeFixture {
protected:
    void SetUp() override { bootHard(); }
};

class HardLayouts : public HardModeFixture {
protected:
    // The tests of this fixture write or copy the assets they depend on, and one of them needs a
    // layout to be absent, so a new test here must supply its own files before it opens a round.
    void SetUp() override { bootHard(harness::BootOptions(), true); }
};

TEST_F(HardLayouts, ChildCountGivesThePartCountAndMissingChildrenAreSkipped)
{
    struct Case {
        std::vector<int> tags;
        size_t parts;
    };
    // A complete layout has one shadow plus a piece and a slot for each part, so n parts make 1 +
    // 2n children: 9 for four, 11 for five, 13 for six. The last two cases have counts outside
    // that series and pin down the fallback to four parts.
    const Case cases[] = {
        {{0, 1, 2, 3, 4, 11, 12, 13, 14}, 4},
        {{0, 1, 2, 3, 4, 5, 11, 12, 13, 14, 15}, 5},
        {{0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 15, 16}, 6},
        // Ten children: treated as four parts.
        {{0, 1, 2, 3, 4, 5, 11, 12, 13, 14}, 4},
        // Seven children: four parts asked for, the fourth and its slot are missing.
        {{0, 1, 2, 3, 11, 12, 13}, 3},
    };
    for (const Case& c : cases) {
        // The same path is overwritten in each pass, so the write has to come before the round is
        // opened. Clearing the log makes the check at the end of the loop speak for this case
        // alone.
        writeAsset("res/Vehicle/AP_biplane_c.csb", layoutWithTags(c.tags));
        h.clearLog();
        HardMode* scene = openHard(4);
        ASSERT_NE(scene, nullptr);
        // This has to be fatal, because the loop below indexes the parts, slots and targets up to
        // the expected count.
        ASSERT_EQ(scene->getParts().size(), c.parts) << c.tags.size() << " children";
        for (size_t i = 0; i < c.parts; ++i) {
            // Index and tag stay in step: part i carries tag i + 1 and its slot tag i + 11. In the
            // ten-children case this also shows that the piece tagged 5 is left out, since the
            // list ends at tag 4.
            EXPECT_EQ(scene->getParts()[i]->getTag(), static_cast<int>(i) + 1);
            EXPECT_EQ(scene->getSlots()[i]->getTag(), static_cast<int>(i) + 11);
            EXPECT_FALSE(scene->getSlots()[i]->isVisible());
            // Checked straight after opening, before the parts fly off, while a part still lies
            // where the layout put it. That place is what its target has to remember.
            EXPECT_EQ(scene->getTargets()[i]->getPosition(), scene->getParts()[i]->getPosition());
        }
        // Comparing the two booleans works both ways: the message is required in the case with
        // three parts and forbidden in all the others.
        EXPECT_EQ(h.logged("HardMode: AP_biplane_c has no piece tagged 4 with its slot"), c.parts == 3);
    }
}

TEST_F(HardLayouts, ANameWiderThan1002PointsIsShownAt0Point7)
{
    copyPackAsset("fonts/NewFontColor/font_latin_color.fnt");
    copyPackAsset("fonts/NewFontColor/font_latin_color.png");
    // One word stays whole on its line however long it is.
    const std::string wide(120, 'W');
    // The language file has to be written before readFile() is called, and both before a round
    // opens, because the label takes its text from the loaded names. The keys match vehicles 30
    // and 31, so the first round gets 120 letters and the second gets three.
    writeAsset("Language/en.json", R"({"Ambulance_c_C1": ")" + wide + R"(", "Bus_c_C2": "Bus"})");
    LanguageManager::getInstance()->readFile();
    struct Case {
        int index;
        float scale;
    };
    for (const Case& c : {Case{30, 0.7f}, Case{31, 1.0f}}) {
        HardMode* scene = openHard(c.index);
        ASSERT_NE(scene, nullptr);
        auto* label = h.find("lblNameAnimal");
        ASSERT_NE(label, nullptr);
        // On failure the message shows the label's unscaled width, the number to hold against the
        // limit of 1002.
        EXPECT_FLOAT_EQ(scene->getLabelScale(), c.scale) << label->getContentSize().width;
        EXPECT_FLOAT_EQ(label->getScale(), c.scale);
        EXPECT_FALSE(label->isVisible()) << "hidden until the win";
    }
}

TEST_F(HardLayouts, AMissingLayoutGivesARoundWithoutPartsThatStillLeaves)
{
    // No layout is written for this vehicle, so the round has to open and get past its opening
    // steps with nothing to place.
    HardMode* scene = openAndWait(4);
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(h.logged("missing asset: res/Vehicle/AP_biplane_c.csb"));
    EXPECT_TRUE(h.logged("HardMode: AP_biplane_c has no shadow"));
    EXPECT_TRUE(scene->getParts().empty());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("HARD_GUI")) << "the guide step ran";
    // The hand is recognised by its z-order of 1000 among the scene's direct children. A change of
    // that order in the game must be made here too, or this check would pass without testing
    // anything.
    for (engine::Node* child : scene->getChildren())
        EXPECT_NE(child->getLocalZOrder(), 1000) << "without parts, no hand";
    // An empty part list could be mistaken for one in which all parts are placed, so the win check
    // is called directly and must leave the round unwon.
    scene->isWin();
    EXPECT_FALSE(scene->isWon());
    scene->imageNextButton();
    h.run(0.5f);
    ASSERT_NE(hardScene(), nullptr);
    // After the switch the old pointer is compared but no longer dereferenced.
    EXPECT_NE(hardScene(), scene) << "next still opens a new round";
}

TEST_F(HardRound, PartsWaitOnTheShadowFlyToTheirSlotsAndTakeTouchesFrom4Seconds)
{
    HardMode* scene = openHard(kAmbulance);
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->getParts().size(), 4u);
    // The positions are copied by value before any time passes, since the parts themselves are
    // about to move.
    std::vector<Vec2> homes;
    for (engine::Sprite* part : scene->getParts()) homes.push_back(part->getPosition());

    h.run(2.4f);
    for (size_t i = 0; i < homes.size(); ++i) EXPECT_EQ(scene->getParts()[i]->getPosition(), homes[i]);
    // The flight falls between the two checks: at 2.4 s the parts have not left home, and by 2.82
    // s they lie exactly on their slots.
    h.run(0.42f);
    for (size_t i = 0; i < homes.size(); ++i)
        EXPECT_EQ(scene->getParts()[i]->getPosition(), scene->getSlots()[i]->getPosition()) << i;

    // A drag before 4 s is refused.
    engine::Sprite* part = scene->getParts()[0];
    const Vec2 slot = part->getPosition();
    h.drag(Harness::worldCentre(part), Vec2(667, 375));
    EXPECT_EQ(part->getPosition(), slot);
    EXPECT_FALSE(scene->isTouchEnabled());
    EXPECT_EQ(h.find("Home/guide.png"), nullptr);

    // This comes to 0.96 s, so the explicit runs add up to 2.4 + 0.42 + 0.96 = 3.78 s. Changing
    // one of the earlier runs means adjusting this sum as well, or the check lands on the wrong
    // side of the moment touches open.
    h.run(4.0f - 2.84f - 0.2f);
    EXPECT_TRUE(scene->isTouchEnabled());
    EXPECT_TRUE(engine::UserDefault::getInstance()->getBoolForKey("HARD_GUI"));
    // The hand starts on the third part, in the layer's space.
    bool handOnThirdPart = false;
    for (engine::Node* child : scene->getChildren())
        if (child->getLocalZOrder() == 1000 && child->getPosition() == Harness::worldCentre(scene->getParts()[2]))
            handOnThirdPart = true;
    EXPECT_TRUE(handOnThirdPart);

    HardMode* second = openAndWait();
    size_t hands = 0;
    // A match adds 1 as a converted bool, so this counts the hands in the second round.
    for (engine::Node* child : second->getChildren()) hands += child->getLocalZOrder() == 1000;
    EXPECT_EQ(hands, 0u) << "the hand shows once a run";
}

TEST_F(HardRound, APartDroppedOverItsHomeSnapsThereUprightAndStaysPut)
{
    HardMode* scene = openAndWait(kAmbulance);
    // If the two spaces coincided, code that mixed them up would pass the checks below, so the
    // test insists on an offset first.
    engine::Sprite* part = scene->getParts()[1];
    // The layout root's space is offset from the layer's, so the home is found in world space.
    ASSERT_NE(part->getParent()->convertToWorldSpace(Vec2::ZERO), Vec2::ZERO);
    const Vec2 home = homeOf(part);
    // The same place is held twice: home in world space for the drag and the burst, target in the
    // layout's space for the part's own position.
    const Vec2 target = scene->getTargets()[1]->getPosition();
    const size_t mark = playMark();
    // The drop is 50 points off (40 across, 30 down), so the exact match below comes from the snap
    // and not from the drag.
    dragPartTo(part, home + Vec2(40, -30));

    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/magic6.mp3"});
    EXPECT_EQ(part->getPosition(), target);
    EXPECT_EQ(Harness::worldCentre(part), home);
    EXPECT_EQ(part->getRotation(), 0);
    // The placed part leaves the list but stays in the scene, which is why the pointer taken
    // earlier still serves for the checks that follow.
    EXPECT_EQ(scene->getParts().size(), 3u);
    EXPECT_EQ(scene->getPlacedCount(), 1);
    auto* burst = dynamic_cast<engine::ParticleSystem*>(h.find("_emitter"));
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->getPosition(), home);
    EXPECT_GE(burst->getResetCount(), 1u);

    // A slide would need time to show, so the position is read after the settling time has passed.
    h.drag(home, Vec2(667, 700));
    h.run(kSettle);
    EXPECT_EQ(part->getPosition(), target) << "a placed part no longer moves";
}

TEST_F(HardRound, AMissSendsEveryPartHomeWithOneFailAndPausesTouches)
{
    HardMode* scene = openAndWait(kAmbulance);
    engine::Sprite* part = scene->getParts()[0];
    const size_t mark = playMark();
    // The release is followed at once by the checks, with no settling run between, because the
    // pause in touches is over 0.42 s later.
    h.drag(Harness::worldCentre(part), Vec2(667, 650));
    EXPECT_EQ(playedSince(mark), std::vector<std::string>{"Music/fail.mp3"});
    EXPECT_FALSE(scene->isTouchEnabled());
    h.run(0.42f);
    EXPECT_TRUE(scene->isTouchEnabled());
    h.run(kSettle);
    // The loop covers all the parts, not just the dragged one, because a miss sends the whole list
    // back to the slots.
    for (size_t i = 0; i < scene->getParts().size(); ++i) {
        EXPECT_EQ(scene->getParts()[i]->getPosition(), scene->getSlots()[i]->getPosition()) << i;
        EXPECT_NEAR(scene->getParts()[i]->getRotation(), 0, 1e-3) << "the wiggle ends upright";
    }
}

TEST_F(HardRound, EveryPartUnderTheLiftPointIsJudgedOnceWhileAFitRemovesOne)
{
    HardMode* scene = openAndWait(kAmbulance);
    engine::Sprite* first = scene->getParts()[0];
    engine::Sprite* second = scene->getParts()[1];
    const Vec2 home = homeOf(first);
    // The second part lies on the first one's home, where it does not fit.
    second->setPosition(scene->getTargets()[0]->getPosition());
    const size_t mark = playMark();
    // Both parts now lie under the lift point. The fit takes the first out of the list while the
    // list is being judged, which moves the second to index 0. A loop that simply stepped on to
    // index 1 would skip it, and its fail sound would be missing.
    dragPartTo(first, home);

    const std::vector<std::string> played = playedSince(mark);
    EXPECT_EQ(countOf(played, "Music/magic6.mp3"), 1u);
    EXPECT_EQ(countOf(played, "Music/fail.mp3"), 1u) << "the part after the placed one is judged too";
    EXPECT_EQ(scene->getParts().size(), 3u);
    EXPECT_EQ(scene->getParts().front(), second);
    // Parts and slots are paired by index, so after the removal the second part must match
    // whatever slot now heads the slot list.
    EXPECT_EQ(second->getPosition(), scene->getSlots().front()->getPosition());
}

TEST_F(HardRound, VoiceAndShadowFollowTheVehicleAndVariant)
{
    struct Case {
        int index;
        Variant variant;
        const char* voice;
        const char* shadow;
    };
    // The rows pick names that do not follow one pattern: vehicles 0 and 3 share a voice, the
    // rocket's shadow has no letter code, and the rotation variant takes its shadow from the
    // hardest folder under a name ending in _p.
    const Case cases[] = {
        {0, Variant::HARD, "Music/Speaker/english/aeroplane2.mp3", "Loading/HardShadow/Airplane_c_A1.png"},
        {3, Variant::HARDEST, "Music/Speaker/english/aeroplane2.mp3", "Loading/HardestShadow/Airplane_c4_A4.png"},
        {15, Variant::HARD, "Music/Speaker/english/rocket.mp3", "Loading/HardShadow/Rocket.png"},
        {16, Variant::ROTATION, "Music/Speaker/english/boat.mp3", "Loading/HardestShadow/Boat_c_B1_p.png"},
        {51, Variant::HARD, "Music/Speaker/english/pickuptruck.mp3", "Loading/HardShadow/pickuptruck.png"},
    };
    for (const Case& c : cases) {
        HardMode* scene = openHard(c.index, c.variant);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(scene->getVoicePath(), c.voice);
        // The list must equal this one entry, so a voice left over from the round before would
        // fail from the second case on.
        EXPECT_EQ(AudioManager::_ListSound, std::vector<std::string>{c.voice}) << "the voice is cached for the round";
        auto* shadow = dynamic_cast<engine::Sprite*>(h.find("nodeMain/spriteBase"));
        ASSERT_NE(shadow, nullptr);
        EXPECT_EQ(shadow->getTextureKey(), c.shadow);
    }
    // Read after the loop, so the log covers all the rounds opened above; the rocket's engine
    // sound belongs to the case with index 15.
    const std::vector<std::string> preloaded = engine::testing::AudioLog::preloaded();
    EXPECT_NE(std::find(preloaded.begin(), preloaded.end(), "Music/CarSound/Rocket.mp3"), preloaded.end());
}

// Releases in quick succession (several fingers) each send the parts home again, cutting the
// wiggle of the one before short; every wiggle still ends with each waiting part at the rotation
// it had before: upright in hard and hardest, its turned start angle in the rotation variant
// (which does not wiggle).
struct WiggleCase {
    const char* name;
    HardModeFixture::Variant variant;
    int releases;
};

// GoogleTest finds this overload through the type's namespace and uses it to print the parameter,
// instead of dumping the bytes of the struct.
void PrintTo(const WiggleCase& c, std::ostream* out) { *out << c.name; }

class HardWiggle : public HardModeFixture, public ::testing::WithParamInterface<WiggleCase> {
protected:
    void SetUp() override { bootHard(); }
};

TEST_P(HardWiggle, QuickReleasesLeaveEveryWaitingPartAtItsRotationFromBefore)
{
    const WiggleCase& c = GetParam();
    // The gaps let the next release cut the running wiggle at different points, so that a part
    // caught at various angles still has to come back to its starting one.
    for (const float gap : {0.05f, 0.1f, 0.17f, 0.23f, 0.29f}) {
        SCOPED_TRACE(testing::Message() << "releases " << gap << " s apart");
        HardMode* scene = openAndWait(kAmbulance, c.variant);
        ASSERT_NE(scene, nullptr);
        // This is a copy, so the indexes used below would hold even if the scene's own list
        // changed.
        const std::vector<engine::Sprite*> parts = scene->getParts();
        ASSERT_GE(parts.size(), static_cast<size_t>(c.releases));
        std::vector<float> before;
        before.reserve(parts.size());
        for (engine::Sprite* part : parts) before.push_back(part->getRotation());
        // All fingers go down first, one to a part, and are then lifted one after another. Each is
        // lifted where it went down, at the slot and away from the part's home, so every release
        // is a miss.
        for (int finger = 0; finger < c.releases; ++finger)
            h.touchDown(Harness::worldCentre(parts[static_cast<size_t>(finger)]), finger);
        for (int finger = 0; finger < c.releases; ++finger) {
            // There is no wait before the first release, so with three fingers two gaps pass in
            // total.
            if (finger > 0) h.runExactly(gap);
            h.touchUp(Harness::worldCentre(parts[static_cast<size_t>(finger)]), finger);
        }
        EXPECT_EQ(scene->getPlacedCount(), 0);
        // The last release's wiggle runs whole: 30 degrees either side (none while turning).
        float swing = 0;
        for (int frame = 0; frame < 50; ++frame) {
            h.step();
            // The swing is measured from the starting angle rather than from zero, since parts in
            // the rotation variant begin turned.
            swing = std::max(swing, std::fabs(parts[0]->getRotation() - before[0]));
        }
        EXPECT_NEAR(swing, c.variant == Variant::ROTATION ? 0 : 30, 0.5f);
        for (size_t i = 0; i < parts.size(); ++i) {
            // A wiggle that took the angle of an interrupted one as its resting angle would leave
            // the part tilted, and this comparison would show it.
            EXPECT_FLOAT_EQ(parts[i]->getRotation(), before[i]) << "part " << i;
            EXPECT_EQ(parts[i]->getPosition(), scene->getSlots()[i]->getPosition()) << "part " << i;
        }
    }
}

// Each variant runs with two and with three releases. The generator turns the names into test
// names, so they must be unique and hold nothing but letters and digits.
INSTANTIATE_TEST_SUITE_P(Variants, HardWiggle,
                         ::testing::Values(WiggleCase{"HardTwo", HardModeFixture::Variant::HARD, 2},
                                           WiggleCase{"HardThree", HardModeFixture::Variant::HARD, 3},
                                           WiggleCase{"HardestTwo", HardModeFixture::Variant::HARDEST, 2},
                                           WiggleCase{"HardestThree", HardModeFixture::Variant::HARDEST, 3},
                                           WiggleCase{"RotationTwo", HardModeFixture::Variant::ROTATION, 2},
                                           WiggleCase{"RotationThree", HardModeFixture::Variant::ROTATION, 3}),
                         [](const ::testing::TestParamInfo<WiggleCase>& info) { return std::string(info.param.name); });
