#pragma once

#include "app/CustomListenerSet.h"

#include "engine/LayerColor.h"

namespace engine {
class EventCustom;
}

class GameManager;

// Colour-layer base of the scenes that take part in the interstitial rhythm or play their own
// music. While its scene is entered it hears the ad events and forwards them to its virtual
// handlers; entering resets the click guard; leaving stops the scene's music and purges unused
// textures. Invariant: the three listeners exist exactly between enter and exit.
class AdsScene : public engine::LayerColor {
public:
    AdsScene();

    // Starts ads and analytics and schedules the per-frame ad step (update).
    void initAdsScene();
    // Steps the interstitial through the stored game manager.
    void update(float dt) override;
    void onEnter() override;
    void onExit() override;

    // "admobInterstialEvent": the requested interstitial is done; resumes the sound. Scenes
    // override it to go on and call this base version.
    virtual void onAdmobInterstitialEvent(engine::EventCustom* event);
    // "admobRewardedVideoEvent": resumes the sound.
    virtual void onAdmobRewardedVideoEvent(engine::EventCustom* event);
    // "admobTurnOffSound": pauses every sound.
    virtual void onTurnOffSoundEvent(engine::EventCustom* event);
    // Resumes every sound while the music switch is on.
    virtual void turnOnSound();

    // The id of music this scene started and that stops when it leaves.
    void setSceneMusicId(int id) { sceneMusicId_ = id; }
    int getSceneMusicId() const { return sceneMusicId_; }

protected:
    // Set by initAdsScene; the singleton, never owned. Null before.
    GameManager* gameManager_ = nullptr;

private:
    // The three ad-event listeners: registered on enter, removed on exit.
    CustomListenerSet listeners_;
    // The audio engine's invalid id (-1) until a derived scene stores one.
    int sceneMusicId_;
};
