/*
 * Checks a particle system's settings and its active state: reading a property list, starting on
 * entry to a running scene, ending by duration or by request, and drawing. Most systems here are
 * made by writing a small plist to the test folder and loading it, so the file reader is exercised
 * too. Timing tests count frames of 0.02 s, and the reset count tells a restart from a system that
 * simply kept running.
 */
#include "EngineFixture.h"
#include "FontFixture.h"

#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/NodeCapture.h"
#include "engine/ParticleSystem.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "engine/ValueMap.h"

#include <string>
#include <vector>

using engine::Color4B;
using engine::Color4F;
using engine::ParticleSystem;
using engine::Value;
using engine::ValueMap;
using engine::Vec2;

namespace {

class ParticleSystemTest : public harness::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // Adding a system to this scene is what starts it, because the scene is already running.
        scene = runScene();
    }

    // Writes `properties` as "<name>.plist" in the test folder; returns its full path.
    std::string writePlist(const std::string& name, const ValueMap& properties) const
    {
        std::string path = h.writablePath() + name + ".plist";
        engine::FileUtils::getInstance()->writeToFile(properties, path);
        return path;
    }

    // Sets the duration alone and leaves the rest to the defaults. Each call overwrites the same
    // "burst.plist".
    ParticleSystem* burst(float duration)
    {
        ValueMap properties;
        properties["duration"] = duration;
        return ParticleSystem::create(writePlist("burst", properties));
    }

    engine::Scene* scene = nullptr;
};

TEST_F(ParticleSystemTest, ReadsThePropertyBagLenientlyWithDefaultsForMissingKeys)
{
    // Mixes integers, decimals and numeric text on purpose: each is converted to the type that the
    // setting needs. An unknown key is ignored.
    ValueMap properties;
    properties["maxParticles"] = 350;
    properties["duration"] = "0.3";
    properties["particleLifespan"] = 0.4;
    properties["startParticleSize"] = 24.0;
    properties["finishParticleSize"] = 6;
    properties["rotationStart"] = 15.0;
    properties["speed"] = "two hundred";
    properties["angle"] = 90.0;
    properties["gravityy"] = -80.0;
    properties["sourcePositionVariancex"] = 8.0;
    properties["startColorRed"] = 1.0;
    properties["startColorGreen"] = 0.5;
    properties["startColorBlue"] = 0.0;
    properties["finishColorAlpha"] = 0.0;
    properties["unknownKey"] = true;
    ParticleSystem* system = ParticleSystem::create(writePlist("bag", properties));

    ASSERT_TRUE(system);
    EXPECT_FALSE(system->isEmpty());
    EXPECT_EQ(system->getTotalParticles(), 350);
    EXPECT_FLOAT_EQ(system->getDuration(), 0.3f);
    EXPECT_FLOAT_EQ(system->getLife(), 0.4f);
    EXPECT_EQ(system->getStartSize(), 24.0f);
    EXPECT_EQ(system->getEndSize(), 6.0f);
    EXPECT_EQ(system->getStartSpin(), 15.0f);
    // No end spin was given and the start spin of 15 is not carried over; the default is 0.
    EXPECT_EQ(system->getEndSpin(), 0.0f);
    EXPECT_EQ(system->getSpeed(), 0.0f) << "text that is no number reads as 0";
    EXPECT_EQ(system->getAngle(), 90.0f);
    // Each component is a key of its own, so a missing x reads as 0 beside the given y.
    EXPECT_EQ(system->getGravity(), Vec2(0, -80));
    EXPECT_EQ(system->getPosVar(), Vec2(8, 0));
    EXPECT_EQ(system->getStartColor(), Color4F(1, 0.5f, 0, 1));
    // Missing colour channels default to 1, so giving just the alpha yields white at alpha 0.
    EXPECT_EQ(system->getEndColor(), Color4F(1, 1, 1, 0));
    // 350 / 0.4 = 875 particles a second, the rate that keeps the full number alive.
    EXPECT_FLOAT_EQ(system->getEmissionRate(), 350 / 0.4f) << "default rate: particles over life";
    EXPECT_EQ(system->getTexture(), nullptr);
}

TEST_F(ParticleSystemTest, LoadsTheTextureNamedNextToThePlistAndRefusesPathsOutsideIt)
{
    // One opaque red pixel in RGBA order, the smallest picture that can be loaded.
    std::vector<uint8_t> red = {255, 0, 0, 255};
    engine::RefPtr<engine::Image> dot = engine::Image::createWithRawData(red.data(), red.size(), 1, 1);
    dot->saveToFile(h.writablePath() + "dot.png");
    ValueMap properties;
    properties["textureFileName"] = "dot.png";
    ParticleSystem* textured = ParticleSystem::create(writePlist("textured", properties));
    ASSERT_TRUE(textured->getTexture());
    // The name is resolved against the folder of the plist, so the key is a full path.
    EXPECT_EQ(textured->getTexture()->getKey(), h.writablePath() + "dot.png");

    properties["textureFileName"] = "../dot.png";
    ParticleSystem* escaping = ParticleSystem::create(writePlist("escaping", properties));
    // A refused texture does not fail the whole system: it is still created, without a texture,
    // and the log names the plist that asked for it.
    EXPECT_EQ(escaping->getTexture(), nullptr);
    EXPECT_TRUE(h.logged("bad asset: " + h.writablePath() + "escaping.plist"));
}

TEST_F(ParticleSystemTest, RestartsOnEnteringAndStaysActiveUntilItsDuration)
{
    ParticleSystem* system = burst(0.3f);
    EXPECT_FALSE(system->isActive()) << "not yet in the running scene";
    EXPECT_EQ(system->getResetCount(), 0u);

    scene->addChild(system);
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getResetCount(), 1u);
    // One frame short of the end: 14 * 0.02 = 0.28 s.
    h.step(14);
    EXPECT_TRUE(system->isActive());
    h.step();
    EXPECT_FALSE(system->isActive()) << "15 frames of 0.02 s reach 0.3 s";
    EXPECT_EQ(system->getParent(), scene) << "no auto-remove";

    // Without this reference the system could be deleted once it is off its parent, before it is
    // added again.
    engine::RefPtr<ParticleSystem> held = system;
    system->removeFromParent();
    scene->addChild(system);
    EXPECT_TRUE(system->isActive());
    // Entering again restarts a finished system from the beginning.
    EXPECT_EQ(system->getResetCount(), 2u);
}

TEST_F(ParticleSystemTest, EndlessSystemRunsUntilStoppedAndResetRestartsIt)
{
    ParticleSystem* system = burst(ParticleSystem::DURATION_INFINITY);
    scene->addChild(system);
    // 500 frames are 10 s, far longer than the finite durations used here.
    h.step(500);
    EXPECT_TRUE(system->isActive());
    system->stopSystem();
    EXPECT_FALSE(system->isActive());
    system->resetSystem();
    EXPECT_TRUE(system->isActive());
    EXPECT_EQ(system->getElapsed(), 0.0f);
    // One reset came from entering the scene and one from resetSystem(); stopping adds none.
    EXPECT_EQ(system->getResetCount(), 2u);
}

TEST_F(ParticleSystemTest, AutoRemoveTakesAFinishedSystemOffItsParent)
{
    ParticleSystem* system = burst(0.1f);
    system->setAutoRemoveOnFinish(true);
    // Auto-remove drops the scene's reference, so the test needs its own to ask for the parent
    // afterwards.
    engine::RefPtr<ParticleSystem> held = system;
    scene->addChild(system);
    // 4 frames are 0.08 s of the 0.1 s duration; the fifth ends it and removes it in the same
    // step.
    h.step(4);
    EXPECT_EQ(system->getParent(), scene);
    h.step();
    EXPECT_EQ(system->getParent(), nullptr);
}

TEST_F(ParticleSystemTest, MissingPlistGivesAnEmptyInactiveSystem)
{
    ParticleSystem* system = ParticleSystem::create("Praticle/none.plist");
    // A missing file still gives an object, so callers can add it and change its settings without
    // a null check.
    ASSERT_TRUE(system);
    EXPECT_TRUE(h.logged("missing asset: Praticle/none.plist"));
    EXPECT_TRUE(system->isEmpty());
    scene->addChild(system);
    // Neither entering the scene nor an explicit reset can make an empty system active.
    system->resetSystem();
    EXPECT_FALSE(system->isActive());
    system->setStartSize(30);
    EXPECT_EQ(system->getContentSize(), engine::Size::ZERO);
}

TEST_F(ParticleSystemTest, DrawsOneMarkInItsStartColourWhileActive)
{
    ParticleSystem* system = ParticleSystem::createWithTotalParticles(10);
    system->setStartSize(8);
    system->setStartColor(Color4F(1, 1, 0, 1));
    engine::Node* holder = engine::Node::create();
    // The holder's size fixes the captured area. The system itself has no content size to capture.
    holder->setContentSize(engine::Size(20, 20));
    holder->addChild(system);
    system->setPosition(10, 10);
    scene->addChild(holder);
    ASSERT_TRUE(system->isActive());

    engine::RefPtr<engine::Image> shot = engine::NodeCapture::capture(holder);
    EXPECT_EQ(fontfixture::pixel(*shot, 10, 10), Color4B(255, 255, 0, 255)) << "the star's centre";
    // With a start size of 8 the mark reaches 4 from its centre at (10, 10), so x = 6 is the tip
    // of an arm. (6, 6) lies in the gap on the diagonal, and x = 2 is beyond the mark.
    EXPECT_EQ(fontfixture::pixel(*shot, 6, 10), Color4B(255, 255, 0, 255)) << "its left arm";
    EXPECT_EQ(fontfixture::pixel(*shot, 6, 6).a, 0) << "between its arms";
    EXPECT_EQ(fontfixture::pixel(*shot, 2, 10).a, 0) << "outside";

    system->stopSystem();
    shot = engine::NodeCapture::capture(holder);
    // Stopping takes the mark away at once, with no frame in between.
    EXPECT_EQ(fontfixture::pixel(*shot, 10, 10).a, 0);
}

} // namespace
