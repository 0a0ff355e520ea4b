/*
 * Loads the settings of a particle effect, runs its clock and draws it as one tinted square
 * picture, or as a plus-shaped star when it has no texture. Both init methods schedule update,
 * which adds up time and clears active_ once the duration is reached; draw shows nothing while
 * active_ is false. Entering the scene restarts the effect through resetSystem. A missing or
 * unreadable file still gives a usable object, marked empty_, which resetSystem leaves inactive.
 */
#include "engine/ParticleSystem.h"

#include "engine/Create.h"
#include "engine/DrawItem.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/Value.h"

#include <algorithm>

namespace engine {

namespace {

// Scaled seconds: a clock this close to the duration counts as reaching it, so that float
// frame steps end a 0.3 s burst at its 15th frame of 0.02 s.
constexpr double kFinishTolerance = 1e-5;

// readProperties passes a field's present value as fallback, so a key the file lacks leaves that
// field as it was.
float number(const ValueMap& properties, const char* key, float fallback)
{
    return properties.contains(key) ? properties.at(key).asFloat() : fallback;
}

Color4F color(const ValueMap& properties, const std::string& prefix, const Color4F& fallback)
{
    // Each channel falls back by itself; the prefix "startColor" reads "startColorRed" and so on.
    return Color4F(number(properties, (prefix + "Red").c_str(), fallback.r),
                   number(properties, (prefix + "Green").c_str(), fallback.g),
                   number(properties, (prefix + "Blue").c_str(), fallback.b),
                   number(properties, (prefix + "Alpha").c_str(), fallback.a));
}

std::string folderOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    // Keeps the slash, so "fx/fire.plist" gives "fx/" and a name can be appended directly. A path
    // without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// A picture name inside the plist's folder: relative and without ".." parts.
bool isSafeRelativeName(const std::string& name)
{
    if (name.empty() || name.front() == '/') return false;
    size_t start = 0;
    // Compares whole parts between slashes: "a/../b" is refused at its second part, while "a..b"
    // passes. The <= lets the part after a trailing slash, which is empty, be looked at too.
    while (start <= name.size()) {
        size_t end = std::min(name.find('/', start), name.size());
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// With a value of 200 and a factor that converts to 128, the result is 200 * 128 / 255, cut to
// 100.
uint8_t scaled(uint8_t value, float factor) { return uint8_t(value * colorFloatToByte(factor) / 255); }

} // namespace

ParticleSystem::ParticleSystem() { anchorPoint_ = Vec2(0.5f, 0.5f); }

ParticleSystem::~ParticleSystem() = default;

ParticleSystem* ParticleSystem::create(const std::string& plistPath)
{
    return createWith<ParticleSystem>([&](ParticleSystem* system) { return system->initWithFile(plistPath); });
}

ParticleSystem* ParticleSystem::createWithTotalParticles(int count)
{
    return createWith<ParticleSystem>(
        [count](ParticleSystem* system) { return system->initWithTotalParticles(count); });
}

bool ParticleSystem::initWithTotalParticles(int count)
{
    totalParticles_ = count;
    // Particles per second that keep the total alive: 100 with a life of 2 s gives 50. A life of 0
    // gives rate 0 instead of a division by zero.
    emissionRate_ = life_ > 0 ? float(count) / life_ : 0.0f;
    scheduleUpdate();
    return true;
}

bool ParticleSystem::initWithFile(const std::string& plistPath)
{
    // Comes before the early returns, so that an empty system is updated too and can be removed
    // when autoRemoveOnFinish_ is set.
    scheduleUpdate();
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(plistPath);
    if (plistPath.empty() || !files->isFileExist(fullPath)) {
        log("missing asset: %s", plistPath.c_str());
        // Reported as success: the caller gets a system that draws nothing rather than a failed
        // creation.
        empty_ = true;
        return true;
    }
    // A file that does not parse reads as empty (and is logged by the reader).
    ValueMap properties = files->getValueMapFromFile(fullPath);
    if (properties.empty()) {
        empty_ = true;
        return true;
    }
    readProperties(properties);
    loadTexture(properties, plistPath, fullPath);
    return true;
}

void ParticleSystem::readProperties(const ValueMap& properties)
{
    if (properties.contains("maxParticles")) totalParticles_ = properties.at("maxParticles").asInt();
    duration_ = number(properties, "duration", duration_);
    life_ = number(properties, "particleLifespan", life_);
    startSize_ = number(properties, "startParticleSize", startSize_);
    endSize_ = number(properties, "finishParticleSize", endSize_);
    startSpin_ = number(properties, "rotationStart", startSpin_);
    endSpin_ = number(properties, "rotationEnd", endSpin_);
    speed_ = number(properties, "speed", speed_);
    angle_ = number(properties, "angle", angle_);
    gravity_ = Vec2(number(properties, "gravityx", gravity_.x), number(properties, "gravityy", gravity_.y));
    posVar_ = Vec2(number(properties, "sourcePositionVariancex", posVar_.x),
                   number(properties, "sourcePositionVariancey", posVar_.y));
    startColor_ = color(properties, "startColor", startColor_);
    endColor_ = color(properties, "finishColor", endColor_);
    // Worked out after the count and life have been read, and used when the file gives no rate:
    // 120 particles over 1.5 s give 80.
    float defaultRate = life_ > 0 ? float(totalParticles_) / life_ : 0.0f;
    emissionRate_ = number(properties, "emissionRate", defaultRate);
}

void ParticleSystem::loadTexture(const ValueMap& properties, const std::string& plistPath, const std::string& fullPath)
{
    std::string name = properties.at("textureFileName").asString();
    // Without a name texture_ is left alone, and draw falls back to the star if it is null.
    if (name.empty()) return;
    if (!isSafeRelativeName(name)) {
        log("bad asset: %s (texture outside its folder: %s)", plistPath.c_str(), name.c_str());
        return;
    }
    // Uses the resolved path's folder, so "spark.png" named by "/res/fx/fire.plist" loads from
    // "/res/fx/".
    texture_ = TextureCache::getInstance()->addImage(folderOf(fullPath) + name);
}

void ParticleSystem::setTexture(Texture2D* texture) { texture_ = texture; }

void ParticleSystem::resetSystem()
{
    ++resetCount_;
    elapsed_ = 0;
    active_ = !empty_;
}

// Takes the effect off the screen from the next draw on, as draw tests active_.
void ParticleSystem::stopSystem() { active_ = false; }

void ParticleSystem::onEnter()
{
    // The base call is required by the check in runCheckedHook. The reset then restarts the effect
    // on each entry, even if it was stopped before.
    Node::onEnter();
    resetSystem();
}

void ParticleSystem::update(float dt)
{
    // A negative duration runs until stopSystem; a duration of 0 ends at the first update.
    if (active_ && duration_ >= 0) {
        elapsed_ += dt;
        if (elapsed_ + kFinishTolerance >= duration_) active_ = false;
    }
    // Reached by finished, stopped and empty systems alike, so each of them leaves its parent at
    // its next update.
    if (!active_ && autoRemoveOnFinish_ && parent_) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const DrawItem& item)
{
    if (!active_) return;
    DrawItem tinted = item;
    tinted.color = Color3B(scaled(item.color.r, startColor_.r), scaled(item.color.g, startColor_.g),
                           scaled(item.color.b, startColor_.b));
    tinted.opacity = scaled(item.opacity, startColor_.a);
    // A start size of 0 or less would draw nothing, so the star size stands in. The box is centred
    // on the node's origin.
    float side = startSize_ > 0 ? startSize_ : kStarSize;
    Rect box(-side / 2, -side / 2, side, side);
    if (texture_) {
        Renderer::Picture picture;
        picture.texture = texture_.get();
        // The whole texture is stretched to the square box, whatever its proportions.
        picture.rect = Rect(0, 0, float(texture_->getPixelsWide()), float(texture_->getPixelsHigh()));
        renderer.drawPicture(tinted, picture, box, BlendMode::NORMAL);
        return;
    }
    // The star: a plus a quarter of the side thick, as three boxes that never overlap, so a
    // translucent colour blends once everywhere.
    float bar = side / 4;
    // For a side of 32 the bar is 8 and each arm 12, and 12 + 8 + 12 fills the height again.
    float arm = (side - bar) / 2;
    renderer.drawSolid(tinted, Rect(-side / 2, -bar / 2, side, bar), Color4B::WHITE, BlendMode::NORMAL);
    renderer.drawSolid(tinted, Rect(-bar / 2, bar / 2, bar, arm), Color4B::WHITE, BlendMode::NORMAL);
    renderer.drawSolid(tinted, Rect(-bar / 2, -side / 2, bar, arm), Color4B::WHITE, BlendMode::NORMAL);
}

} // namespace engine
