#pragma once

#include "../ride/RideFixture.h"

#include <string>
#include <vector>

class RoundScene;

namespace engine {
class Node;
}

// The round scenes RoundFixture plays: the five puzzle variants and the boat ride.
enum class RoundMode { EASY, NORMAL, HARD, HARDEST, ROTATION, RIDE };

inline bool isHardMode(RoundMode mode)
{
    return mode == RoundMode::HARD || mode == RoundMode::HARDEST || mode == RoundMode::ROTATION;
}

// Plays any round scene through the harness: the five puzzle variants and the boat ride, opened
// on fixed draws (easy and normal mode on their default rounds, hard mode on the ambulance, the
// ride on its first eight boats), won with real drags and left through their own controls.
class RoundFixture : public RideFixture {
protected:
    using Mode = RoundMode;

    // Hard mode's vehicle of every round opened here: the ambulance.
    static constexpr int kAmbulance = 30;

    // Boots the services with every sheet the rounds and the balloons show, the language read
    // and the ads stand-in answering only when told (AdsScript MANUAL).
    void bootRound(bool online);
    // Opens a round of `mode` as the running scene and waits until it takes touches (hard mode
    // from 4 s on; the ride's opening jumps have landed by then).
    bool openRound(Mode mode);
    // Queues the draws of the round that next builds.
    void queueNextRound() const;
    // Online: the ad manager initialises and loads an interstitial, so that a next asking for an
    // ad shows it.
    void loadInterstitial();
    // Online: the shown interstitial closes, which raises "admobInterstialEvent".
    void closeTheAd();

    // The round layer of the running scene, or nullptr.
    RoundScene* round() const;
    template <class T> T* layer() const { return dynamic_cast<T*>(round()); }

    // Wins the round with real drags and lets the end controls come to rest.
    void reachEndControls();
    engine::Node* homeButton() const;
    // Taps the home button where it is drawn.
    void tapHome();
    // Home pressed: its menu item is activated as a tap on it would (the vehicle list, while it
    // is open or leaving, covers the button).
    void pressHome();
    // Home called again on the layer itself, as a second press would.
    void callHomeAgain();
    void pressNext();

    // The shared interstitial counter.
    static int counter();
    // The analytics events logged so far, each as (event, name, value).
    static std::vector<std::vector<std::string>> loggedEvents();

    Mode mode = Mode::RIDE;

private:
    void winRide();
    void winEasy();
    void winNormal();
    void winHard();
};
