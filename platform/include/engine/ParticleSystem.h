#pragma once

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Vec2.h"

#include <string>

namespace engine {

class Texture2D;
class ValueMap;

// A particle emitter as a bag of properties, without simulation: while active it draws its
// texture (or, without one, a small star) once, centred on its position, in its start colour,
// so that pictures of the screen show where a burst is. It restarts whenever it enters the
// running scene and stays active until its duration has passed in scaled time (forever for
// DURATION_INFINITY); with auto-remove on, it leaves its parent once inactive.
// Invariants: an empty system (from a missing plist or one without properties) is never active
// and draws nothing; the restart count grows by one per resetSystem(). Anchor (0.5, 0.5).
//
// Property-list keys (all optional, numbers or numeric strings): maxParticles, duration,
// particleLifespan, startParticleSize, finishParticleSize, rotationStart, rotationEnd (spins,
// degrees), speed, angle (degrees), gravityx, gravityy, sourcePositionVariancex,
// sourcePositionVariancey, startColorRed/Green/Blue/Alpha, finishColorRed/Green/Blue/Alpha
// (0..1), emissionRate (particles per second; default maxParticles / particleLifespan) and
// textureFileName (a picture relative to the plist's folder).
class ParticleSystem : public Node {
public:
    // The duration of a system that runs until stopped.
    static constexpr float DURATION_INFINITY = -1;

    // A system with the plist's properties. A missing file logs `missing asset: <path>` and
    // gives an empty system; so does a file that does not parse (logged as `bad asset: <path>`).
    static ParticleSystem* create(const std::string& plistPath);
    // A system of `count` particles with default properties, running forever, drawn as a star.
    static ParticleSystem* createWithTotalParticles(int count);

    bool initWithFile(const std::string& plistPath);
    bool initWithTotalParticles(int count);

    // Restarts: active again, its time back to 0. Counted.
    void resetSystem();
    // Stops at once: inactive (and removed from its parent at the next frame with auto-remove).
    void stopSystem();
    bool isActive() const { return active_; }
    // True for a system made from a missing or empty plist.
    bool isEmpty() const { return empty_; }
    // Number of resetSystem() calls, including those on entering the scene.
    unsigned getResetCount() const { return resetCount_; }
    // Scaled seconds since the last restart while running.
    float getElapsed() const { return float(elapsed_); }
    void setAutoRemoveOnFinish(bool autoRemove) { autoRemoveOnFinish_ = autoRemove; }
    bool isAutoRemoveOnFinish() const { return autoRemoveOnFinish_; }

    // --- properties -------------------------------------------------------------------------------
    void setTotalParticles(int count) { totalParticles_ = count; }
    int getTotalParticles() const { return totalParticles_; }
    // Scaled seconds, or DURATION_INFINITY.
    void setDuration(float seconds) { duration_ = seconds; }
    float getDuration() const { return duration_; }
    // Seconds one particle lives.
    void setLife(float seconds) { life_ = seconds; }
    float getLife() const { return life_; }
    // Points; the drawn picture is a square of the start size.
    void setStartSize(float size) { startSize_ = size; }
    float getStartSize() const { return startSize_; }
    void setEndSize(float size) { endSize_ = size; }
    float getEndSize() const { return endSize_; }
    // Degrees.
    void setStartSpin(float degrees) { startSpin_ = degrees; }
    float getStartSpin() const { return startSpin_; }
    void setEndSpin(float degrees) { endSpin_ = degrees; }
    float getEndSpin() const { return endSpin_; }
    // Points per second.
    void setSpeed(float speed) { speed_ = speed; }
    float getSpeed() const { return speed_; }
    // Degrees of the emission direction.
    void setAngle(float degrees) { angle_ = degrees; }
    float getAngle() const { return angle_; }
    // Points per second squared.
    void setGravity(const Vec2& gravity) { gravity_ = gravity; }
    const Vec2& getGravity() const { return gravity_; }
    // Points: how far from the position particles may start.
    void setPosVar(const Vec2& variance) { posVar_ = variance; }
    const Vec2& getPosVar() const { return posVar_; }
    void setStartColor(const Color4F& color) { startColor_ = color; }
    const Color4F& getStartColor() const { return startColor_; }
    void setEndColor(const Color4F& color) { endColor_ = color; }
    const Color4F& getEndColor() const { return endColor_; }
    // Particles per second.
    void setEmissionRate(float rate) { emissionRate_ = rate; }
    float getEmissionRate() const { return emissionRate_; }
    // nullptr draws the star.
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const DrawItem& item) override;
    std::string getDescription() const override { return "ParticleSystem"; }

    ParticleSystem();
    ~ParticleSystem() override;

private:
    // Points: the star's side when the start size is not positive.
    static constexpr float kStarSize = 12;

    void readProperties(const ValueMap& properties);
    void loadTexture(const ValueMap& properties, const std::string& plistPath, const std::string& fullPath);

    bool empty_ = false;
    bool active_ = false;
    bool autoRemoveOnFinish_ = false;
    unsigned resetCount_ = 0;
    // Scaled seconds since the last restart.
    double elapsed_ = 0;

    int totalParticles_ = 0;
    float duration_ = DURATION_INFINITY;
    float life_ = 1;
    float startSize_ = 0;
    float endSize_ = 0;
    float startSpin_ = 0;
    float endSpin_ = 0;
    float speed_ = 0;
    float angle_ = 0;
    Vec2 gravity_;
    Vec2 posVar_;
    Color4F startColor_ = Color4F::WHITE;
    Color4F endColor_ = Color4F::WHITE;
    float emissionRate_ = 0;
    // nullptr: the star.
    RefPtr<Texture2D> texture_;
};

} // namespace engine
