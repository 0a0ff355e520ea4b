/*
 * Holds the shared state of the audio engine and answers whether a file is present and how long it
 * lasts. Lengths read from files are cached by resolved path, while the test table is consulted
 * anew on each call that needs it. Logged calls are stored first and then passed to the observer.
 */
#include "AudioRegistry.h"

#include "Mp3Duration.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

#include <cmath>

namespace engine {

namespace {
// Length of sounds with neither MP3 frames nor a table entry.
constexpr double kDefaultDuration = 1.0;
} // namespace

AudioRegistry& AudioRegistry::instance()
{
    static AudioRegistry registry;
    return registry;
}

AudioRegistry::Sound* AudioRegistry::find(int id)
{
    auto it = sounds.find(id);
    return it == sounds.end() ? nullptr : &it->second;
}

bool AudioRegistry::isPresent(const std::string& path) const
{
    return !path.empty() && missing.count(path) == 0 && FileUtils::getInstance()->isFileExist(path);
}

double AudioRegistry::durationOf(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    std::string fullPath = files->fullPathForFilename(path);
    auto cached = fileDurations_.find(fullPath);
    // A negative result is cached as well, so a file without MP3 frames is read only once.
    if (cached == fileDurations_.end())
        cached = fileDurations_.emplace(fullPath, Mp3Duration::secondsIn(files->getDataFromFile(fullPath))).first;
    if (cached->second >= 0) return cached->second;
    // The table is keyed by the path as the caller gave it, not by the resolved one. Negative, NaN
    // or infinite entries are ignored in favour of the default.
    auto listed = durationTable.find(path);
    bool usable = listed != durationTable.end() && listed->second >= 0 && std::isfinite(listed->second);
    return usable ? listed->second : kDefaultDuration;
}

void AudioRegistry::record(testing::AudioCall call)
{
    Director* director = Director::getInstanceIfExists();
    call.frame = director ? director->getTotalFrames() : 0;
    calls.push_back(call);
    // A copy: the observer may itself call the engine or replace the observer.
    testing::AudioLog::Observer notify = observer;
    if (notify) notify(call);
}

} // namespace engine
