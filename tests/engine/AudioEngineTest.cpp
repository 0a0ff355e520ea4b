/*
 * Checks how MP3 bytes are turned into a length in seconds, and how the audio engine tracks the
 * sounds it plays. The first tests build frame streams by hand from small byte helpers, or read
 * encoded files, and compare the measured seconds. The later ones play sounds through static
 * AudioEngine calls, move time forward with h.step, and read results back from the engine and from
 * AudioLog. That log is shared static state, so the fixture resets it around each test. Sound
 * names resolve through a search path that the fixture adds before any test body runs.
 */
#include "EngineFixture.h"

#include "Mp3Duration.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scheduler.h"
#include "engine/testing/AudioLog.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

using engine::AudioEngine;
using engine::Mp3Duration;
using engine::testing::AudioCall;
using engine::testing::AudioLog;
using State = engine::AudioEngine::AudioState;

namespace {

using Bytes = std::vector<uint8_t>;

// MPEG-1 Layer III, 128 kbit/s, 44.1 kHz: 417 bytes (418 padded), 1152 samples.
const Bytes kMpeg1Header = {0xFF, 0xFB, 0x90, 0x00};
// Differs from the plain header only in the padding bit (0x02 of the third byte), which makes the
// frame one byte longer but adds no samples.
const Bytes kMpeg1PaddedHeader = {0xFF, 0xFB, 0x92, 0x00};
// The same with a CRC after the header.
const Bytes kMpeg1CrcHeader = {0xFF, 0xFA, 0x90, 0x00};
// MPEG-2 Layer III, 64 kbit/s, 22.05 kHz: 208 bytes, 576 samples.
const Bytes kMpeg2Header = {0xFF, 0xF3, 0x80, 0x00};
// MPEG-2.5 Layer III, 32 kbit/s, 11.025 kHz: 208 bytes, 576 samples.
const Bytes kMpeg25Header = {0xFF, 0xE3, 0x40, 0x00};

// Seconds per frame are samples per frame over sample rate: about 0.02612 here, so forty such
// frames last about 1.045 s.
const double kMpeg1Frame = 1152.0 / 44100;
const double kMpeg2Frame = 576.0 / 22050;
const double kMpeg25Frame = 576.0 / 11025;

// `count` frames with `header`, each `length` bytes long, bodies zero-filled.
Bytes frames(const Bytes& header, size_t length, int count)
{
    // The header is already in `out` when the new size is computed, so its length is taken off
    // again and each turn adds exactly `length` bytes. `length` must not be smaller than the
    // header.
    Bytes out;
    for (int i = 0; i < count; ++i) {
        out.insert(out.end(), header.begin(), header.end());
        out.resize(out.size() + length - header.size(), 0);
    }
    return out;
}

// The left operand is taken by value and extended, so chained sums in the tests leave the named
// streams untouched.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// An ID3v2.4 tag of `size` content bytes, the content full of fake frame headers.
Bytes id3Tag(size_t size)
{
    // The size is stored as four groups of seven bits, top bit clear: 300 is 2 * 128 + 44, giving
    // the bytes 0, 0, 2, 44. It counts the content only, not these ten header bytes.
    Bytes tag = {'I',
                 'D',
                 '3',
                 4,
                 0,
                 0,
                 static_cast<uint8_t>(size >> 21 & 0x7F),
                 static_cast<uint8_t>(size >> 14 & 0x7F),
                 static_cast<uint8_t>(size >> 7 & 0x7F),
                 static_cast<uint8_t>(size & 0x7F)};
    // A reader that scanned the tag instead of skipping it would meet a frame header every four
    // bytes.
    for (size_t i = 0; i < size; ++i) tag.push_back(kMpeg1Header[i % 4]);
    return tag;
}

Bytes fixedNoise(size_t size)
{
    // The seed is constant and the standard fixes this generator's sequence, so each run gets the
    // same bytes and a failure can be reproduced.
    std::mt19937 generator(7);
    Bytes out(size);
    for (uint8_t& byte : out) byte = static_cast<uint8_t>(generator());
    return out;
}

TEST(Mp3DurationTest, SumsFrameDurationsAndIgnoresWhatIsNotAFrame)
{
    const Bytes ten = frames(kMpeg1Header, 417, 10);
    struct Case {
        std::string name;
        Bytes bytes;
        double seconds;
    };
    // A negative `seconds` means that no length can be found. The truncated case holds 204 of the
    // 417 bytes its header calls for, so it adds nothing to the ten whole frames before it. The
    // last three cases break one header field each: bitrate index 0, sample rate index 3, and
    // layer bits that don't say Layer III.
    const std::vector<Case> cases = {
        {"MPEG-1", frames(kMpeg1Header, 417, 40), 40 * kMpeg1Frame},
        {"padded and plain frames", ten + frames(kMpeg1PaddedHeader, 418, 5) + ten, 25 * kMpeg1Frame},
        {"MPEG-2", frames(kMpeg2Header, 208, 30), 30 * kMpeg2Frame},
        {"MPEG-2.5", frames(kMpeg25Header, 208, 30), 30 * kMpeg25Frame},
        {"ID3v2 tag first", id3Tag(300) + ten, 10 * kMpeg1Frame},
        {"garbage before and between", fixedNoise(999) + ten + fixedNoise(50) + ten, 20 * kMpeg1Frame},
        {"truncated last frame", ten + Bytes(kMpeg1Header) + Bytes(200, 0), 10 * kMpeg1Frame},
        {"trailing tag", ten + Bytes{'T', 'A', 'G', 0xFF, 0xFB}, 10 * kMpeg1Frame},
        {"empty", {}, -1},
        {"noise", fixedNoise(20000), -1},
        {"all 0xFF", Bytes(5000, 0xFF), -1},
        {"a lone header", kMpeg1Header, -1},
        {"one frame cut short", Bytes(kMpeg1Header) + Bytes(100, 0), -1},
        {"free bitrate", frames({0xFF, 0xFB, 0x00, 0x00}, 417, 5), -1},
        {"reserved sample rate", frames({0xFF, 0xFB, 0x9C, 0x00}, 417, 5), -1},
        {"layer II", frames({0xFF, 0xFD, 0x90, 0x00}, 417, 5), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double seconds = Mp3Duration::secondsIn(c.bytes);
        // Only the sign matters for a failure, so the exact negative value is left open.
        if (c.seconds < 0)
            EXPECT_LT(seconds, 0);
        else
            EXPECT_NEAR(seconds, c.seconds, 1e-9);
    }
    // Byte 6 is the top group of the tag size. Raising it makes the tag claim far more than the
    // buffer holds, so the ten real frames count as tag content and no length is found.
    Bytes lying = id3Tag(300) + ten;
    lying[6] = 0x7F; // claims about 256 MiB
    EXPECT_LT(Mp3Duration::secondsIn(lying), 0);
}

// Files from a common encoder, each of a known number of samples: their length is that of the
// sound, without the encoder's information frame, delay and padding.
TEST(Mp3DurationTest, EncodedFilesLastAsLongAsTheirSound)
{
    struct Case {
        const char* file;
        int samples;
        int rate;
    };
    // None of these sample counts is a multiple of its frame size. 14000 samples, for instance,
    // are 12.15 frames of 1152, so adding up whole frames can't come within the 1e-9 tolerance.
    const Case cases[] = {
        {"cbr_44100_id3.mp3", 14000, 44100},
        {"vbr_48000.mp3", 15000, 48000},
        {"abr_32000.mp3", 10000, 32000},
        {"cbr_16000.mp3", 5000, 16000},
        {"vbr_22050_id3.mp3", 7000, 22050},
        // CRC-protected frames: this encoder writes its info tag where it would stand without
        // the CRC.
        {"crc_cbr_44100_stereo.mp3", 9000, 44100},
        {"crc_cbr_32000_mono.mp3", 6000, 32000},
        {"crc_vbr_48000_mono.mp3", 11000, 48000},
        {"crc_vbr_44100_stereo.mp3", 8000, 44100},
        {"crc_cbr_22050_mono.mp3", 5000, 22050},
        {"crc_cbr_24000_stereo.mp3", 6500, 24000},
        {"crc_vbr_16000_stereo.mp3", 3500, 16000},
        {"crc_vbr_22050_mono.mp3", 4500, 22050},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(std::string(WHEELIE_TEST_DATA) + "/mp3/" + c.file, std::ios::binary);
        Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An unopened file also reads as empty. The assertion ends the test there, so a missing
        // data file isn't mistaken for a wrong duration.
        ASSERT_FALSE(bytes.empty());
        EXPECT_NEAR(Mp3Duration::secondsIn(bytes), static_cast<double>(c.samples) / c.rate, 1e-9);
    }
}

TEST(Mp3DurationTest, AnInfoFrameCountsNoAudioAndItsGapsAreSubtracted)
{
    // An info frame with the frame-count flag and an encoder extension recording a delay of
    // 576 and a padding of 1000 samples, then ten audio frames. With a CRC, encoders put the
    // tag after it or where it would stand without it.
    struct Case {
        const char* name;
        Bytes header;
        size_t tag;
    };
    // `tag` is the offset of the info tag: 4 header bytes plus 32 bytes of side information for
    // MPEG-1 stereo, and 2 more where the CRC is counted. That gives 36, 38 and 36.
    const Case cases[] = {
        {"no CRC", kMpeg1Header, 4 + 32},
        {"CRC, tag after it", kMpeg1CrcHeader, 4 + 2 + 32},
        {"CRC, tag where it would stand without it", kMpeg1CrcHeader, 4 + 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes info(417, 0);
        std::copy(c.header.begin(), c.header.end(), info.begin());
        // After the four letters come the flags, with only the frame-count bit set, and then the
        // count, 10. With no other optional field present, the encoder name follows directly at
        // offset 12 from the tag.
        const uint8_t fields[] = {'I', 'n', 'f', 'o', 0, 0, 0, 1, 0, 0, 0, 10, 'L', 'A', 'M', 'E'};
        std::copy(std::begin(fields), std::end(fields), info.begin() + std::ptrdiff_t(c.tag));
        // The delay and padding sit 21 bytes into the encoder extension, which itself starts 12
        // bytes after the tag: byte 69 when the tag is at 36.
        const size_t gap = c.tag + 12 + 21;
        // Two 12-bit numbers share three bytes. 576 is 0x240 and 1000 is 0x3E8, so the bytes
        // become 0x24, 0x03, 0xE8.
        info[gap] = 576 >> 4;
        info[gap + 1] = static_cast<uint8_t>((576 & 0x0F) << 4 | 1000 >> 8);
        info[gap + 2] = 1000 & 0xFF;
        const Bytes ten = frames(kMpeg1Header, 417, 10);
        // Ten frames hold 11520 samples; less 1576 that leaves 9944, about 0.2255 s. The info
        // frame itself adds nothing.
        EXPECT_NEAR(Mp3Duration::secondsIn(info + ten), 10 * kMpeg1Frame - 1576.0 / 44100, 1e-9);
        // Gaps longer than the audio leave nothing; a tag of another encoder only drops the frame.
        info[gap] = 0xFF;
        // The delay is now 0xFF0, or 4080, so the gaps total 5080 samples against 1152 in the one
        // frame. The result is 0 and not negative, since a frame was found. The tag still claims
        // ten frames, which would leave 6440 samples, so the count must come from the frames
        // present.
        EXPECT_EQ(Mp3Duration::secondsIn(info + frames(kMpeg1Header, 417, 1)), 0);
        // Spoils the first letter of the encoder name, so the gap bytes, though still there, are
        // no longer subtracted.
        info[c.tag + 12] = 'X';
        EXPECT_NEAR(Mp3Duration::secondsIn(info + ten), 10 * kMpeg1Frame, 1e-9);
    }
}

// An engine with a folder of sound files on the search path.
class AudioEngineTest : public harness::EngineFixture {
protected:
    // The base set-up runs first, before `h` is used for the writable path. The four sounds hold
    // four bytes that are no MP3 frame, so their duration comes from AudioLog's table or the
    // default.
    void SetUp() override
    {
        EngineFixture::SetUp();
        AudioLog::reset();
        folder = h.writablePath() + "sounds/";
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->createDirectory(folder);
        files->addSearchPath(folder, true);
        for (const char* name : {"a.mp3", "b.mp3", "c.mp3", "loop.mp3"}) write(name, Bytes{'n', 'o', 'p', 'e'});
    }
    void TearDown() override { AudioLog::reset(); }

    // Overwrites or creates a sound in the test folder, then purges the cached file entries so
    // that later lookups don't rest on what was known before the write.
    void write(const std::string& name, const Bytes& bytes)
    {
        engine::FileUtils::getInstance()->writeDataToFile(bytes, folder + name);
        engine::FileUtils::getInstance()->purgeCachedEntries();
    }

    // Ends with a slash, so file names are appended directly.
    std::string folder;
};

// A failed play uses up no id: the missing file falls between 101 and 102.
TEST_F(AudioEngineTest, IdsStartAt100AndAreNeverReused)
{
    int first = AudioEngine::play2d("a.mp3");
    EXPECT_EQ(first, 100);
    AudioEngine::stop(first);
    EXPECT_EQ(AudioEngine::play2d("a.mp3"), 101);
    EXPECT_EQ(AudioEngine::play2d("missing.mp3"), AudioEngine::INVALID_AUDIO_ID);
    EXPECT_EQ(AudioEngine::play2d("b.mp3", true, 0.5f), 102);
}

TEST_F(AudioEngineTest, MissingFileOrMarkedPathFailsToPlayAndLogs)
{
    AudioLog::setMissing("b.mp3");
    // Three ways to be missing: no such file, a file that exists but is marked missing, and an
    // empty path.
    for (const char* path : {"nowhere.mp3", "b.mp3", ""}) {
        SCOPED_TRACE(path);
        h.clearLog();
        EXPECT_EQ(AudioEngine::play2d(path), AudioEngine::INVALID_AUDIO_ID);
        EXPECT_TRUE(h.logged(std::string("missing asset: ") + path));
    }
    AudioLog::setMissing("b.mp3", false);
    // Three failed plays came before, yet the first successful one still gets 100.
    EXPECT_EQ(AudioEngine::play2d("b.mp3"), 100);
    // Stopping the invalid id or one never handed out does nothing.
    AudioEngine::stop(AudioEngine::INVALID_AUDIO_ID);
    AudioEngine::stop(4242);
    EXPECT_EQ(AudioEngine::getState(100), State::PLAYING);
    EXPECT_EQ(AudioLog::plays().back().id, 100);
    // Failed plays are recorded too, under the invalid id, so the oldest entry is the first
    // failure.
    EXPECT_EQ(AudioLog::plays().front().id, AudioEngine::INVALID_AUDIO_ID);
}

TEST_F(AudioEngineTest, StatesFollowPauseResumeAndStopOfOneAndAll)
{
    int a = AudioEngine::play2d("a.mp3", true);
    int b = AudioEngine::play2d("b.mp3", true);
    int c = AudioEngine::play2d("c.mp3", true);
    // Captures the ids by reference and asks the engine afresh on each call. ERROR is also the
    // state of an id whose sound is gone.
    auto states = [&] {
        return std::vector<State>{AudioEngine::getState(a), AudioEngine::getState(b), AudioEngine::getState(c)};
    };
    using S = std::vector<State>;
    AudioEngine::pause(b);
    EXPECT_EQ(states(), (S{State::PLAYING, State::PAUSED, State::PLAYING}));
    AudioEngine::pauseAll();
    EXPECT_EQ(states(), (S{State::PAUSED, State::PAUSED, State::PAUSED}));
    AudioEngine::resume(a);
    EXPECT_EQ(states(), (S{State::PLAYING, State::PAUSED, State::PAUSED}));
    // `b` was paused by itself before pauseAll, but resumeAll restarts it as well: no separate
    // memory of single pauses is kept.
    AudioEngine::resumeAll();
    EXPECT_EQ(states(), (S{State::PLAYING, State::PLAYING, State::PLAYING}));
    AudioEngine::stop(b);
    EXPECT_EQ(states(), (S{State::PLAYING, State::ERROR, State::PLAYING}));
    EXPECT_LT(AudioEngine::getDuration(b), 0);
    // Pausing `c` first shows that stopAll reaches paused sounds too.
    AudioEngine::pause(c);
    AudioEngine::stopAll();
    EXPECT_EQ(states(), (S{State::ERROR, State::ERROR, State::ERROR}));
    EXPECT_EQ(AudioLog::finalState(a), "stopped");
    EXPECT_EQ(AudioLog::finalState(c), "stopped");
    EXPECT_EQ(AudioLog::finalState(999), "");
    AudioEngine::resumeAll();
    EXPECT_EQ(AudioEngine::getState(a), State::ERROR) << "stopped sounds stay gone";
}

TEST_F(AudioEngineTest, NonLoopingSoundEndsAtItsDurationInUnscaledFrameTime)
{
    // A step lasts 0.02 s here, so ten steps give 0.2 s. If the scheduler's time scale applied,
    // they would give only 0.05 s.
    AudioLog::setDuration("a.mp3", 0.5f);
    engine::Director::getInstance()->getScheduler()->setTimeScale(0.25f);
    int id = AudioEngine::play2d("a.mp3");
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 0.5f);
    h.step(10);
    AudioEngine::pause(id);
    h.step(100);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.2f, 1e-5f) << "paused sounds stand still";
    AudioEngine::resume(id);
    // The hundred paused steps count for nothing, so 10 + 14 steps make 0.48 s, one step short of
    // the end.
    h.step(14);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_NEAR(AudioEngine::getCurrentTime(id), 0.48f, 1e-5f);
    // The 25th counted step reaches 0.5 s. The sound is then dropped, so its queries answer as for
    // an unknown id, while the log keeps how it ended.
    h.step();
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
    EXPECT_LT(AudioEngine::getDuration(id), 0);
    EXPECT_LT(AudioEngine::getCurrentTime(id), 0);
    EXPECT_EQ(AudioLog::finalState(id), "finished");
}

TEST_F(AudioEngineTest, LoopingSoundNeverEndsUntilItsLoopIsCleared)
{
    AudioLog::setDuration("loop.mp3", 0.3f);
    int id = AudioEngine::play2d("loop.mp3", true);
    // 500 steps are 10 s, many times the 0.3 s length, so the position has to wrap to stay below
    // it.
    h.step(500);
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
    EXPECT_GE(AudioEngine::getCurrentTime(id), 0);
    EXPECT_LT(AudioEngine::getCurrentTime(id), 0.3f);
    AudioEngine::setLoop(id, false);
    // 15 steps are 0.3 s, a full length, so the sound reaches its end from any position in the
    // loop.
    h.step(15);
    EXPECT_EQ(AudioEngine::getState(id), State::ERROR);
}

TEST_F(AudioEngineTest, DurationComesFromMp3FramesThenTheTableThenOneSecond)
{
    write("frames.mp3", fixedNoise(300) + frames(kMpeg1Header, 417, 38));
    write("garbage.mp3", fixedNoise(4096));
    // Both files get a table entry, but the 9 must lose to the 38 real frames, about 0.9927 s. The
    // garbage file yields no frames and falls back to 2.5, and `a.mp3` has neither source and gets
    // 1.
    AudioLog::setDuration("frames.mp3", 9);
    AudioLog::setDuration("garbage.mp3", 2.5f);
    EXPECT_NEAR(AudioEngine::getDuration(AudioEngine::play2d("frames.mp3")), 38 * kMpeg1Frame, 1e-6);
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(AudioEngine::play2d("garbage.mp3")), 2.5f);
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(AudioEngine::play2d("a.mp3")), 1.0f);
}

// The engine keeps volumes within 0 to 1, so -1 for an unknown id can't be confused with a real
// volume. The log holds the raw 3 from the call.
TEST_F(AudioEngineTest, VolumeIsClampedAndLoggedAsPassed)
{
    int id = AudioEngine::play2d("a.mp3", false, 3);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 1);
    AudioEngine::setVolume(id, -2);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0);
    AudioEngine::setVolume(id, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(555), -1);
    EXPECT_FLOAT_EQ(AudioLog::plays().at(0).volume, 3);
}

TEST_F(AudioEngineTest, PreloadCallsBackNextFrameAndUncacheKeepsSoundsPlaying)
{
    std::vector<std::string> answers;
    // The callbacks write to a local by reference and run during the later step, so `answers` has
    // to outlive it.
    AudioEngine::preload("a.mp3", [&](bool ok) { answers.push_back(std::string("a:") + (ok ? "yes" : "no")); });
    AudioEngine::preload("none.mp3", [&](bool ok) { answers.push_back(std::string("none:") + (ok ? "yes" : "no")); });
    AudioEngine::preload("b.mp3");
    AudioEngine::preload("a.mp3");
    EXPECT_TRUE(answers.empty()) << "never inside the call";
    EXPECT_TRUE(h.logged("missing asset: none.mp3"));
    h.step();
    EXPECT_EQ(answers, (std::vector<std::string>{"a:yes", "none:no"}));
    // A second preload of `a.mp3` adds no second entry, and the failed one adds none.
    EXPECT_EQ(AudioLog::preloaded(), (std::vector<std::string>{"a.mp3", "b.mp3"}));

    int id = AudioEngine::play2d("a.mp3", true);
    AudioEngine::uncache("a.mp3");
    EXPECT_EQ(AudioLog::preloaded(), std::vector<std::string>{"b.mp3"});
    AudioEngine::uncacheAll();
    EXPECT_TRUE(AudioLog::preloaded().empty());
    EXPECT_EQ(AudioEngine::getState(id), State::PLAYING);
}

TEST_F(AudioEngineTest, EveryCallIsLoggedWithItsFrameAndShownToTheObserver)
{
    std::vector<std::string> seen;
    AudioLog::setObserver([&](const AudioCall& call) { seen.push_back(call.op); });
    h.step(3);
    int id = AudioEngine::play2d("a.mp3", true, 0.5f);
    h.step(2);
    AudioEngine::pauseAll();
    AudioEngine::stop(id);
    // The sound is already gone, but the call is still logged and observed, which makes the fourth
    // entry. The final state stays "stopped".
    AudioEngine::stop(id);

    const std::vector<AudioCall>& calls = AudioLog::calls();
    // Stops the test on a wrong count, before the entries are indexed.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].op, "play");
    EXPECT_EQ(calls[0].path, "a.mp3");
    EXPECT_TRUE(calls[0].loop);
    EXPECT_FLOAT_EQ(calls[0].volume, 0.5f);
    EXPECT_EQ(calls[0].id, id);
    // Entries carry the number of frames stepped so far: 3 at the play, and 5 after two more
    // steps.
    EXPECT_EQ(calls[0].frame, 3u);
    EXPECT_EQ(calls[1].op, "pause-all");
    EXPECT_EQ(calls[1].frame, 5u);
    EXPECT_EQ(calls[3].op, "stop");
    EXPECT_EQ(calls[3].id, id);
    EXPECT_EQ(seen, (std::vector<std::string>{"play", "pause-all", "stop", "stop"}));
    EXPECT_EQ(AudioLog::finalState(id), "stopped");
}

} // namespace
