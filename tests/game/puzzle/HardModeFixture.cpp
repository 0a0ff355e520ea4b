/*
 * Boots the services, opens a hard mode round and plays it with simulated touches, so that tests
 * can check what the player would see and hear. The variant and the chosen vehicle travel through
 * static switches on AudioManager, which are set before the scene is created. Booting has to come
 * first, then opening, then waiting until the parts take touches. Sounds are checked by taking a
 * mark in the audio log and reading the paths added after it.
 */
#include "HardModeFixture.h"

#include "app/AudioManager.h"
#include "app/LanguageManager.h"
#include "puzzle/HardMode.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "engine/testing/AudioLog.h"

#include <algorithm>

namespace {

// The sheets the loading scene puts in the frame cache that hard mode and the balloons show.
const char* const kSheets[] = {"NormalMode/CAR.plist", "NormalMode/AIR_BOAT.plist", "NormalMode/CTT_TRAIN.plist",
                               "Home/ballDeal.plist", "images/uigame.plist"};

} // namespace

// With ownAssets the boot stops after the services: no sheets are loaded and no language file is
// read, so the caller has to supply what its test needs.
void HardModeFixture::bootHard(harness::BootOptions options, bool ownAssets)
{
    bootServices(std::move(options), ownAssets);
    if (ownAssets) return;
    for (const char* sheet : kSheets) engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
    LanguageManager::getInstance()->readFile();
}

void HardModeFixture::setVariant(Variant variant)
{
    // Both switches are written on each call, so nothing is left from an earlier variant. HARD
    // gives false and false, HARDEST true and false, ROTATION true and true.
    AudioManager::choosedHardest = variant != Variant::HARD;
    AudioManager::activeRotateMode = variant == Variant::ROTATION;
}

HardMode* HardModeFixture::openHard(int index, Variant variant)
{
    setVariant(variant);
    // 0 is a valid vehicle, hence the test for a negative index. With -1 the choice switches stay
    // as they are.
    if (index >= 0) {
        AudioManager::checkChooseCar = false;
        AudioManager::choosedCarHard = index;
    }
    engine::Scene* scene = HardMode::createScene();
    if (!scene) return nullptr;
    h.runScene(scene);
    return hardScene();
}

HardMode* HardModeFixture::openAndWait(int index, Variant variant)
{
    HardMode* scene = openHard(index, variant);
    h.run(kOpening);
    return scene;
}

HardMode* HardModeFixture::hardScene() const
{
    // HardMode is a layer inside the running scene, not the scene itself, so it is searched for
    // among the children.
    engine::Scene* scene = h.runningScene();
    if (!scene) return nullptr;
    for (engine::Node* child : scene->getChildren())
        if (auto* layer = dynamic_cast<HardMode*>(child)) return layer;
    return nullptr;
}

engine::Vec2 HardModeFixture::homeOf(const engine::Sprite* part) const
{
    const HardMode* scene = hardScene();
    const auto& parts = scene->getParts();
    // Parts and targets are parallel lists, so the part's index finds its home. This holds just
    // for a part still in play: for one already placed the search yields parts.size(), which is no
    // valid index.
    const size_t i = static_cast<size_t>(std::find(parts.begin(), parts.end(), part) - parts.begin());
    return part->getParent()->convertToWorldSpace(scene->getTargets().at(i)->getPosition());
}

void HardModeFixture::dragPartTo(engine::Sprite* part, const engine::Vec2& to)
{
    h.drag(harness::Harness::worldCentre(part), to);
    h.run(kSettle);
}

void HardModeFixture::placeAllParts()
{
    // The front part is fetched anew each time because a placed part leaves the list. Twelve tries
    // keep a part that refuses to fit from looping forever.
    for (int tries = 0; tries < 12 && !hardScene()->getParts().empty(); ++tries) {
        engine::Sprite* part = hardScene()->getParts().front();
        part->setRotation(0);
        dragPartHome(part);
    }
}

bool HardModeFixture::waitForEndControls()
{
    // 12 s leaves room beyond the roughly 8.9 s the controls take after a win.
    return h.runUntil([this] { return h.find("nextBtn") != nullptr; }, 12);
}

void HardModeFixture::tapNode(const std::string& name) { h.tap(harness::Harness::worldCentre(&h.get(name))); }

size_t HardModeFixture::playMark() { return engine::testing::AudioLog::plays().size(); }

// The mark is an index into the log, so the entries from it onwards are those played later. It
// gives an empty list when nothing was added.
std::vector<std::string> HardModeFixture::playedSince(size_t mark)
{
    std::vector<std::string> paths;
    const std::vector<engine::testing::AudioCall> plays = engine::testing::AudioLog::plays();
    for (size_t i = mark; i < plays.size(); ++i) paths.push_back(plays[i].path);
    return paths;
}

size_t HardModeFixture::countOf(const std::vector<std::string>& paths, const std::string& path)
{
    return static_cast<size_t>(std::count(paths.begin(), paths.end(), path));
}
