/*
 * Takes one snapshot of AudioManager's static members and writes it back on every call of
 * restore(). The first call fixes what counts as the start state, so it has to come before
 * anything changes those members. A member takes part only if it appears in three places: the
 * struct, the list in current() and the assignments in restore().
 */
#include "AudioManagerStart.h"

#include "app/AudioManager.h"

#include <string>
#include <vector>

namespace {

// Every shared member of AudioManager, in its declaration order.
struct Shared {
    float volume;
    float volumeBgMusic;
    bool bMusic;
    bool bSpeaker;
    int clickONE;
    int audioID;
    std::string floderSound;
    std::string languageCurrent;
    std::string backgroundMusic2;
    std::string backgroundMusic3;
    std::vector<std::string> listSound;
    std::vector<std::string> soundVehicle1;
    std::vector<std::string> soundEffect;
    std::vector<int> totalMode;
    int currentScene;
    bool loadResHard;
    bool loadResNormal;
    bool choosedHardest;
    bool activeRotateMode;
    std::vector<int> ranTrafic1;
    int currentHardIndex;
    int choosedCarHard;
    bool checkChooseCar;
    bool disableSetPosByAction;
};

// The values are matched to the fields of Shared by position, not by name. Swapping two neighbours
// of one type, such as volume and volumeBgMusic, would still compile and restore each with the
// other's value.
Shared current()
{
    using A = AudioManager;
    return {A::volume,           A::volumeBgMusic,   A::bMusic,
            A::bSpeaker,         A::clickONE,        A::_audioID,
            A::floderSound,      A::languageCurrent, A::backgroundMusic2,
            A::backgroundMusic3, A::_ListSound,      A::_soundVehicle1,
            A::_soundEffect,     A::_totalMode,      A::current_scene,
            A::loadResHard,      A::loadResNormal,   A::choosedHardest,
            A::activeRotateMode, A::_ranTrafic1,     A::current_hard_index,
            A::choosedCarHard,   A::checkChooseCar,  A::disableSetPosByAction};
}

} // namespace

void AudioManagerStart::restore()
{
    // Initialised once, on the first call, which then writes back what it has just read. Later
    // calls skip the reading and reuse the snapshot, which stays unchanged because it is const and
    // copied from.
    static const Shared start = current();
    using A = AudioManager;
    A::volume = start.volume;
    A::volumeBgMusic = start.volumeBgMusic;
    A::bMusic = start.bMusic;
    A::bSpeaker = start.bSpeaker;
    A::clickONE = start.clickONE;
    A::_audioID = start.audioID;
    A::floderSound = start.floderSound;
    A::languageCurrent = start.languageCurrent;
    A::backgroundMusic2 = start.backgroundMusic2;
    A::backgroundMusic3 = start.backgroundMusic3;
    A::_ListSound = start.listSound;
    A::_soundVehicle1 = start.soundVehicle1;
    A::_soundEffect = start.soundEffect;
    A::_totalMode = start.totalMode;
    A::current_scene = start.currentScene;
    A::loadResHard = start.loadResHard;
    A::loadResNormal = start.loadResNormal;
    A::choosedHardest = start.choosedHardest;
    A::activeRotateMode = start.activeRotateMode;
    A::_ranTrafic1 = start.ranTrafic1;
    A::current_hard_index = start.currentHardIndex;
    A::choosedCarHard = start.choosedCarHard;
    A::checkChooseCar = start.checkChooseCar;
    A::disableSetPosByAction = start.disableSetPosByAction;
}
