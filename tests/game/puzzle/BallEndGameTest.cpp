// The balloon reward on the real physics world of its host scene.

#include "GameFixture.h"

#include "app/AudioManager.h"
#include "puzzle/BallEndGame.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/PhysicsBody.h"
#include "engine/PhysicsWorld.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/AudioLog.h"
#include "engine/testing/RandomScript.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>

using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {

// Seconds of a balloon's path: its 0.1 s wait and 1.5 s spline.
constexpr float kPathSeconds = 1.6f;

// The path layout with only the tags given.
std::string pathLayout(const std::vector<int>& tags)
{
    // Children are joined with commas inside one root node, so {1, 2} gives two objects and an
    // empty list gives an empty array. The nodes share the position [50, 100]; callers vary
    // nothing but which tags exist.
    std::string children;
    for (int tag : tags) {
        if (!children.empty()) children += ",";
        children += "{\"kind\": \"Node\", \"tag\": " + std::to_string(tag) + ", \"position\": [50, 100]}";
    }
    return "{\"format\": \"eng-layout\", \"version\": 1, \"root\": {\"kind\": \"Node\", \"children\": [" + children +
           "]}}";
}

// Recognises the path by its length, not by a name: a running Sequence that lasts 1.6 s. The
// tolerance of 1e-4 is there because 0.1 + 1.5 in float need not equal the constant bit for bit. A
// change to the wait or the spline time must be made in kPathSeconds too, or no balloon counts as
// following a path.
bool followsAPath(const Sprite* balloon)
{
    for (const auto& info : engine::Director::getInstance()->getActionManager()->listActions(balloon))
        if (info.kind == "Sequence" && std::fabs(info.duration - kPathSeconds) < 1e-4f) return true;
    return false;
}

} // namespace

class BallEndGameTest : public GameFixture {
protected:
    // Boots, then shows the reward in a physics scene with upward gravity, as a won round does;
    // `draws` are the first values rand() gives it.
    void showReward(harness::BootOptions options = harness::BootOptions(), bool ownAssets = false,
                    const std::vector<int>& draws = {})
    {
        bootServices(std::move(options), ownAssets);
        // The script is filled before create() and startNormal(), so the values are waiting
        // whichever of the two draws first. With an empty list no value is forced and the count is
        // whatever the reward draws.
        engine::testing::RandomScript::queue(draws);
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Home/ballDeal.plist");
        engine::Scene* scene = engine::Scene::createWithPhysics();
        scene->getPhysicsWorld()->setGravity(Vec2(0, 15));
        engine::Layer* host = engine::Layer::create();
        scene->addChild(host);
        reward = BallEndGame::create();
        // A fatal gtest assertion can stand only in a function returning void, so the reward is
        // handed to the tests through the field, not as a result.
        ASSERT_NE(reward, nullptr);
        reward->startNormal();
        reward->setPosition(Vec2::ZERO);
        // Same name and depth under which the easy mode test expects to find the reward after a
        // win.
        host->addChild(reward, 101, "layerBallEnd");
        engine::Director::getInstance()->runWithScene(scene);
        // This frame counts towards the reward's clock: a test that then runs 0.98 s looks at it
        // one frame later than that.
        h.step();
    }

    // Pops the balloon under `point`; the balloon whose body left the world, or nullptr.
    Sprite* popAt(const Vec2& point)
    {
        h.tap(point);
        // The tap gives no result, so the popped balloon is found by its effect: its body is out
        // of the world. Popped balloons can still be in the list, so those returned by earlier
        // calls are skipped; without that a second pop would report the first balloon again.
        for (const RefPtr<Sprite>& balloon : reward->getBalloons())
            if (balloon->getPhysicsBody() && !balloon->getPhysicsBody()->isInWorld() && !popped(balloon.get()))
                return remember(balloon.get());
        // Reached when the tap hit no balloon, or one that an earlier call had returned. Callers
        // assert on it before using the result.
        return nullptr;
    }

    // The first balloon not popped yet.
    Sprite* unpopped() const
    {
        // Decides by the physics body and not by popped_, so a balloon counts as popped from the
        // moment its body leaves the world, even if popAt was not the one to find it.
        for (const RefPtr<Sprite>& balloon : reward->getBalloons())
            if (balloon->getPhysicsBody()->isInWorld()) return balloon.get();
        return nullptr;
    }

    // Null until showReward has run; a plain pointer that the fixture does not own.
    BallEndGame* reward = nullptr;

private:
    bool popped(const Sprite* balloon) const
    {
        return std::find(popped_.begin(), popped_.end(), balloon) != popped_.end();
    }
    Sprite* remember(Sprite* balloon)
    {
        popped_.push_back(balloon);
        return balloon;
    }
    // Balloons already returned by popAt, in the order they were popped. The pointers are compared
    // and never followed, so the list keeps nothing alive.
    std::vector<const Sprite*> popped_;
};

namespace {

// One screen shape and one random draw, with the number of balloons they must give.
struct CountCase {
    const char* name;
    engine::Size frame;
    // Queued as the first value rand() returns, which is the one that settles the count.
    int draw;
    int balloons;
};

// Test names show the case name.
void PrintTo(const CountCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class BallEndGameCount : public BallEndGameTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(BallEndGameCount, TheScreenShapeAndOneDrawGiveTheBalloonCount)
{
    // The frame size is the only option changed. It has to be set before the boot, since
    // showReward passes the options straight to it.
    harness::BootOptions options;
    options.frameSize = GetParam().frame;
    showReward(options, false, {GetParam().draw});
    EXPECT_EQ(reward->getBalloonCount(), GetParam().balloons);
    // Balloons and pictures are parallel lists, so both must have the drawn length. The cast
    // avoids comparing signed with unsigned.
    EXPECT_EQ(reward->getBalloons().size(), static_cast<size_t>(GetParam().balloons));
    EXPECT_EQ(reward->getPictures().size(), static_cast<size_t>(GetParam().balloons));
}

// The rows fit a base plus the draw modulo 3: 1334 x 750 starts at 12, so draw 5 gives 12 + 2 =
// 14, while 1024 x 768 starts at 16, so draw 3 gives 16 + 0 and draw 2 gives 16 + 2 = 18.
INSTANTIATE_TEST_SUITE_P(NormalMode, BallEndGameCount,
                         ::testing::Values(CountCase{"WideFewest", {1334, 750}, 0, 12},
                                           CountCase{"WideMost", {1334, 750}, 5, 14},
                                           CountCase{"FourByThreeFewest", {1024, 768}, 3, 16},
                                           CountCase{"FourByThreeMost", {1024, 768}, 2, 18}),
                         [](const ::testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST_F(BallEndGameTest, BalloonAndPictureShareTheirIndexAsTag)
{
    // 12 balloons; the first two take pictures 40 mod 39 and 26 at sizes 1.0 and 0.9.
    showReward(harness::BootOptions(), false, {0, 40, 1, 0, 0, 0, 26, 5});
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    EXPECT_EQ(reward->getPictures()[0]->getSpriteFrame(), frames->getSpriteFrameByName("Animal_Air2.png"));
    EXPECT_EQ(reward->getPictures()[1]->getSpriteFrame(), frames->getSpriteFrameByName("Animal1.png"));
    EXPECT_FLOAT_EQ(reward->getPictures()[0]->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(reward->getPictures()[1]->getScale(), 0.9f);
    // The tag is what links the two lists: the pop test reads a balloon's tag and uses it as the
    // index of its picture. Reordering one list without the other would break that link.
    for (size_t i = 0; i < reward->getBalloons().size(); ++i) {
        Sprite* balloon = reward->getBalloons()[i].get();
        EXPECT_EQ(balloon->getTag(), static_cast<int>(i));
        EXPECT_EQ(reward->getPictures()[i]->getTag(), static_cast<int>(i));
        EXPECT_FLOAT_EQ(balloon->getScale(), 1.02f);
        EXPECT_TRUE(followsAPath(balloon)) << i;
    }
    // The per-frame step runs before the physics step of the frame, so once the paths are over a
    // picture stands where its balloon was at the start of the frame.
    h.run(2.0f);
    // The positions are copied before the step because the physics moves the balloons during it.
    // If a balloon starts the frame at y 300 and ends it at 304, its picture must be at 300, so
    // comparing with the balloon's new position would fail.
    std::vector<Vec2> before;
    for (const RefPtr<Sprite>& each : reward->getBalloons()) before.push_back(each->getPosition());
    h.step();
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(reward->getPictures()[i]->getPosition(), before[i]) << i;
}

TEST_F(BallEndGameTest, BalloonsFadeInAndSwayEachOtherWay)
{
    showReward();
    for (size_t i = 0; i < reward->getBalloons().size(); ++i) {
        EXPECT_EQ(reward->getBalloons()[i]->getOpacity(), 0) << i;
        EXPECT_EQ(reward->getPictures()[i]->getOpacity(), 0) << i;
    }
    // Shown after 0.2 s, fully in 0.1 s later; the first turn of the sway ends at 1 s.
    h.run(0.16f);
    EXPECT_EQ(reward->getBalloons()[0]->getOpacity(), 0);
    // 0.16 + 0.14 = 0.30 s, and with the frame stepped in showReward the fade that ends at 0.3 s
    // is over.
    h.run(0.14f);
    for (size_t i = 0; i < reward->getBalloons().size(); ++i) {
        EXPECT_EQ(reward->getBalloons()[i]->getOpacity(), 255) << i;
        EXPECT_EQ(reward->getPictures()[i]->getOpacity(), 255) << i;
    }
    // 0.16 + 0.14 + 0.68 = 0.98 s, and the frame from showReward brings the clock close to the end
    // of the first turn at 1 s. Even indices lean to -7 degrees and odd ones to 7; the 0.2 allows
    // for not hitting the end exactly.
    h.run(0.68f);
    for (size_t i = 0; i < reward->getBalloons().size(); ++i)
        EXPECT_NEAR(reward->getBalloons()[i]->getRotation(), i % 2 == 0 ? -7 : 7, 0.2f) << i;
}

TEST_F(BallEndGameTest, APopTakesTheBalloonOutOfTheWorldAndFadesOnlyItsPicture)
{
    showReward();
    // Past the 0.3 s at which the fade-in ends, so the opacities checked below are changed by the
    // pop alone.
    h.run(0.4f);
    // A value other than full volume, so the log entry shows that the pop is played at the shared
    // setting.
    AudioManager::volume = 0.25f;
    // Counted before the tap; one more afterwards means the pop made exactly one sound.
    const size_t plays = engine::testing::AudioLog::plays().size();
    Sprite* balloon = popAt(harness::Harness::worldCentre(unpopped()));
    ASSERT_NE(balloon, nullptr);
    const size_t index = static_cast<size_t>(balloon->getTag());
    EXPECT_EQ(engine::testing::AudioLog::plays().size(), plays + 1);
    EXPECT_EQ(engine::testing::AudioLog::plays().back().path, "Music/baloonPop.mp3");
    EXPECT_FLOAT_EQ(engine::testing::AudioLog::plays().back().volume, 0.25f);
    EXPECT_FALSE(engine::testing::AudioLog::plays().back().loop);
    ASSERT_NE(reward->getPopBurst(), nullptr);
    EXPECT_EQ(reward->getPopBurst()->getLocalZOrder(), 1000);
    EXPECT_EQ(reward->getPopBurst()->getPosition(), balloon->getPosition());
    // Counts over the whole list, so a tap that also took a neighbouring balloon out of the world
    // would fail here.
    size_t outOfWorld = 0;
    for (const RefPtr<Sprite>& each : reward->getBalloons())
        if (!each->getPhysicsBody()->isInWorld()) ++outOfWorld;
    EXPECT_EQ(outOfWorld, 1u);

    Sprite* picture = reward->getPictures()[index].get();
    // The checks come 1.4, 2.0 and 2.6 s after the pop. They pin the fade to begin between the
    // first two, and both nodes to leave the tree between the last two.
    h.run(1.4f);
    EXPECT_EQ(picture->getOpacity(), 255);
    h.run(0.6f);
    EXPECT_LT(picture->getOpacity(), 255);
    EXPECT_NE(balloon->getParent(), nullptr);
    h.run(0.6f);
    EXPECT_EQ(balloon->getParent(), nullptr);
    EXPECT_EQ(picture->getParent(), nullptr);
    for (size_t i = 0; i < reward->getPictures().size(); ++i) {
        // The popped pair is left out; the other pictures must still be attached and fully opaque.
        if (i == index) continue;
        EXPECT_EQ(reward->getPictures()[i]->getParent(), reward) << i;
        EXPECT_EQ(reward->getPictures()[i]->getOpacity(), 255) << i;
    }
}

TEST_F(BallEndGameTest, ASecondPopReplacesTheFirstBurst)
{
    showReward();
    h.run(0.4f);
    ASSERT_NE(popAt(harness::Harness::worldCentre(unpopped())), nullptr);
    // The reference keeps the first burst alive after the reward lets go of it. Its parent can
    // then still be read, and its address cannot be reused by the second burst, which would make
    // the inequality below meaningless.
    RefPtr<engine::ParticleSystem> first = reward->getPopBurst();
    h.run(0.2f);
    // unpopped() gives a different balloon this time, since the first one's body is no longer in
    // the world.
    ASSERT_NE(popAt(harness::Harness::worldCentre(unpopped())), nullptr);
    EXPECT_NE(reward->getPopBurst(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(reward->getPopBurst()->getParent(), reward);
}

TEST_F(BallEndGameTest, RisesCalmlyOnTheRealPhysicsWorld)
{
    showReward();
    const float w = 1334;
    const float h750 = 750;
    float startY = 0;
    // The start is kept as a sum, so the later check is on the average height: the group must
    // climb more than 200 while a single balloon may climb less.
    for (const RefPtr<Sprite>& balloon : reward->getBalloons()) startY += balloon->getPositionY();
    h.run(6.0f);
    float endY = 0;
    for (const RefPtr<Sprite>& balloon : reward->getBalloons()) {
        const Vec2 p = balloon->getPosition();
        const Vec2 v = balloon->getPhysicsBody()->getVelocity();
        // A diverging simulation yields NaN or infinity; the fatal check stops at the first such
        // balloon, before the range checks.
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        // The walls stand 2.5 screen widths either side of the centre, so x must stay between 667
        // - 3335 = -2668 and 667 + 3335 = 4002.
        EXPECT_GT(p.x, w / 2 - 2.5f * w);
        EXPECT_LT(p.x, w / 2 + 2.5f * w);
        EXPECT_GT(p.y, 85);
        EXPECT_LT(p.y, h750 / 2 + 3.5f * h750);
        EXPECT_LT(std::hypot(v.x, v.y), 1000) << "velocity " << v.x << ", " << v.y;
        endY += balloon->getPositionY();
    }
    EXPECT_GT(endY / reward->getBalloons().size(), startY / reward->getBalloons().size() + 200);

    // Long after, the top wall (3.5 screens above the centre) holds them, calm and inside.
    h.run(30.0f);
    // 375 + 2625 = 3000. The balloon centres must come to rest from above 2000 up to 2870, and the
    // speed limit is now 100 where it was 1000 during the rise.
    const float top = h750 / 2 + 3.5f * h750;
    for (const RefPtr<Sprite>& balloon : reward->getBalloons()) {
        const Vec2 p = balloon->getPosition();
        const Vec2 v = balloon->getPhysicsBody()->getVelocity();
        ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
        EXPECT_GT(p.x, w / 2 - 2.5f * w);
        EXPECT_LT(p.x, w / 2 + 2.5f * w);
        EXPECT_LE(p.y, top - 130) << p.x;
        EXPECT_GT(p.y, top - 1000) << p.x;
        EXPECT_LT(std::hypot(v.x, v.y), 100) << "velocity " << v.x << ", " << v.y;
    }
}

namespace {

// One set of path points and which of the two paths can still be built from it.
struct PathCase {
    const char* name;
    // The path layout's tags; empty for no layout file.
    std::vector<int> tags;
    // Expected for the balloons with an even index; rightPath is for the odd ones.
    bool leftPath;
    bool rightPath;
};

// Test names show the case name.
void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

} // namespace

class BallEndGamePath : public BallEndGameTest, public ::testing::WithParamInterface<PathCase> {};

TEST_P(BallEndGamePath, AMissingLayoutOrPointLeavesThoseBalloonsRisingWithoutAPath)
{
    // The layout is written before showReward because the reward may read it while it is being set
    // up. With no tags nothing is written, which is the case of the absent file.
    if (!GetParam().tags.empty()) writeAsset("res/ballEndRoad.csb", pathLayout(GetParam().tags));
    showReward(harness::BootOptions(), true);
    for (size_t i = 0; i < reward->getBalloons().size(); ++i) {
        // Even balloons need points 1 to 3 and odd ones 11 to 13. Leaving out point 12 therefore
        // stops the odd balloons alone, and leaving out point 1 the even ones.
        const bool left = i % 2 == 0;
        EXPECT_EQ(followsAPath(reward->getBalloons()[i].get()), left ? GetParam().leftPath : GetParam().rightPath) << i;
    }
    // Balloon 1 is on the right path, so it is without a path in the rows NoLayoutFile and
    // NoPointTwelve. It must rise in those too, and 2 s is longer than the 1.6 s path of the
    // others.
    const float startY = reward->getBalloons()[1]->getPositionY();
    h.run(2.0f);
    EXPECT_GT(reward->getBalloons()[1]->getPositionY(), startY + 10);
}

INSTANTIATE_TEST_SUITE_P(NormalMode, BallEndGamePath,
                         ::testing::Values(PathCase{"Complete", {1, 2, 3, 11, 12, 13}, true, true},
                                           PathCase{"NoLayoutFile", {}, false, false},
                                           PathCase{"NoPointTwelve", {1, 2, 3, 11, 13}, true, false},
                                           PathCase{"NoPointOne", {2, 3, 11, 12, 13}, false, true}),
                         [](const ::testing::TestParamInfo<PathCase>& info) { return info.param.name; });

// The reward is meant to be popped: its paths keep the balloons in view for seconds after the win.
TEST_F(BallEndGameTest, BalloonsStayInViewForSecondsAfterTheWin)
{
    showReward();
    const engine::Rect screen(0, 0, 1334, 750);
    // Counts a balloon by its centre, so one that still shows an edge but has its centre off
    // screen is not in view.
    auto inView = [&] {
        size_t count = 0;
        for (const RefPtr<Sprite>& balloon : reward->getBalloons())
            if (screen.containsPoint(harness::Harness::worldCentre(balloon.get()))) ++count;
        return count;
    };
    const size_t balloons = reward->getBalloons().size();
    h.run(1.5f);
    // Three quarters written without division, which would round: with 12 balloons at least 9 must
    // be in view, with 13 at least 10.
    EXPECT_GE(inView() * 4, balloons * 3) << "most balloons in view when their path ends";
    h.run(1.5f);
    EXPECT_GE(inView() * 2, balloons) << "at least half in view 3 s after the win";
}
