/*
 * Checks the sound engine through its public calls, and the decoder beneath it on files built byte
 * by byte. For each engine test the fixture writes short silent WAV files and a sounds.json into a
 * temporary folder, start() opens the engine on them, and the test moves time itself with update()
 * or frames(), so positions and fades come out as exact numbers. Log lines are collected in logs,
 * since a bad file shows up there and as a missing voice. The last two tests read the sounds made
 * by the build and are skipped when there are none.
 */
#include "platform/audio/audio.hpp"
#include "platform/audio/decode.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<std::uint8_t>;

// WAV numbers are little-endian, so the low byte goes first; bits above the sixteenth are dropped.
void put16(Bytes& b, unsigned v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
void put32(Bytes& b, std::uint32_t v) {
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}
// Takes exactly four characters, which is why the tag "fmt " needs its trailing space.
void put_tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(std::uint8_t(t[i]));
}

// A WAV file: `data` holds the sample bytes; `claimed` overrides the data chunk's size.
Bytes wav(int format_tag, int channels, int rate, int bits, const Bytes& data, long long claimed = -1) {
    Bytes b;
    put_tag(b, "RIFF");
    // The RIFF size counts what follows its own field: 4 bytes for WAVE, 24 for the fmt chunk with
    // its header and 8 for the data header make 36, plus the samples.
    put32(b, std::uint32_t(36 + data.size()));
    put_tag(b, "WAVE");
    put_tag(b, "fmt ");
    put32(b, 16);
    put16(b, format_tag);
    put16(b, channels);
    put32(b, rate);
    // Bytes per second, then bytes per frame on the next line: mono 16-bit at 8000 Hz gives 16000
    // and 2.
    put32(b, rate * channels * bits / 8);
    put16(b, channels * bits / 8);
    put16(b, bits);
    put_tag(b, "data");
    // Only this size can be made to lie; the RIFF size above stays true to the real data.
    put32(b, claimed < 0 ? std::uint32_t(data.size()) : std::uint32_t(claimed));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// Mono 16-bit silence of the given length at 8000 Hz.
Bytes wav_seconds(double seconds) { return wav(1, 1, 8000, 16, Bytes(size_t(seconds * 8000) * 2, 0)); }

void write_file(const fs::path& p, const Bytes& b) {
    fs::create_directories(p.parent_path());
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read at once.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
}

void write_text(const fs::path& p, const std::string& t) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << t;
}

// The engine is global state, so each test has to open it through start() and leave it shut down
// for the next one.
class AudioTest : public ::testing::Test {
protected:
    fs::path dir;
    std::vector<std::string> logs;

    void SetUp() override {
        // The folder carries the name of the running test, so tests run side by side do not
        // overwrite each other's files.
        dir = fs::temp_directory_path() /
              ("brv_audio_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clears what an aborted earlier run may have left.
        fs::remove_all(dir);
        write_file(dir / "sounds/sndPop.wav", wav_seconds(1.0));
        write_file(dir / "sounds/sndLoop.wav", wav_seconds(1.5));
        write_file(dir / "sounds/sndLong.wav", wav_seconds(4.0));
        write_file(dir / "music/musicMenu.wav", wav_seconds(3.0));
        // sndGone has an entry but no file, for the tests of missing sounds. It also stands after
        // 110, so a sorted list of numbers differs from the manifest's order.
        write_text(dir / "sounds.json", R"({"sounds": [
            {"number": 0, "name": "sndPop", "file": "sounds/sndPop.wav"},
            {"number": 7, "name": "sndLoop", "file": "sounds/sndLoop.wav", "music": false},
            {"number": 8, "name": "sndLong", "file": "sounds/sndLong.wav"},
            {"number": 110, "name": "musicMenu", "file": "music/musicMenu.wav", "music": true},
            {"number": 55, "name": "sndGone", "file": "sounds/sndGone.wav"}
        ]})");
        // The callback holds a pointer to this fixture, so TearDown has to detach it before the
        // fixture goes away.
        audio::set_log([this](const std::string& s) { logs.push_back(s); });
    }

    void TearDown() override {
        // The engine closes first, while its log callback and its files still exist.
        audio::shutdown();
        audio::set_log(nullptr);
        fs::remove_all(dir);
    }

    // Not part of SetUp, so that a test can change the manifest or a file first. A test may call
    // it again to load the changed files.
    void start(audio::Backend b = audio::Backend::simulated, const std::string& device = "") {
        audio::Options o;
        o.assets_dir = dir.string();
        o.backend = b;
        o.device = device;
        started = audio::init(o);
    }

    // Runs n frames of 1/60 s.
    static void frames(int n) {
        // Sixty frames make one second.
        for (int i = 0; i < n; ++i) audio::update(1.0 / 60.0);
    }

    bool started = false;
};

TEST_F(AudioTest, ManifestGivesNamesNumbersLengthsAndMusicFlag) {
    start();
    EXPECT_TRUE(started);
    EXPECT_EQ(audio::sound_numbers(), (std::vector<int>{0, 7, 8, 55, 110}));
    EXPECT_EQ(audio::sound_by_name("sndLoop"), 7);
    EXPECT_EQ(audio::sound_by_name("sndMissing"), -1);
    EXPECT_EQ(audio::sound_name(110), "musicMenu");
    EXPECT_TRUE(audio::sound_is_music(110));
    EXPECT_FALSE(audio::sound_is_music(7));
    EXPECT_DOUBLE_EQ(audio::sound_length(0), 1.0);
    EXPECT_DOUBLE_EQ(audio::sound_length(7), 1.5);
    EXPECT_DOUBLE_EQ(audio::sound_length(12345), 0.0);
    // The missing file of sound 55 has not been reported: loading the manifest does not complain
    // about it, only a later use does.
    EXPECT_TRUE(logs.empty());
}

TEST_F(AudioTest, BadManifestEntriesAreSkippedEachWithALogLine) {
    write_text(dir / "sounds.json", R"({"sounds": [
        {"number": 1, "name": "sndA", "file": "sounds/sndPop.wav"},
        {"number": 1, "name": "sndB", "file": "sounds/sndPop.wav"},
        {"number": 2, "name": "sndA", "file": "sounds/sndPop.wav"},
        {"number": 3, "name": "sndEscape", "file": "../outside.wav"},
        {"number": 4, "name": "sndRoot", "file": "/etc/passwd"},
        {"number": 5, "file": "sounds/sndPop.wav"},
        {"number": 6.5, "name": "sndHalf", "file": "sounds/sndPop.wav"},
        "not an entry",
        {"number": 9, "name": "sndOk", "file": "sounds/sndPop.wav"}
    ]})");
    start();
    // Of two entries that share a number or a name, the first one wins. The seven log lines are
    // for the repeated number, the repeated name, the path that climbs out, the absolute path, the
    // missing name, the fractional number and the bare string.
    EXPECT_EQ(audio::sound_numbers(), (std::vector<int>{1, 9}));
    EXPECT_EQ(audio::sound_name(1), "sndA");
    EXPECT_EQ(logs.size(), 7u);
}

TEST_F(AudioTest, MissingOrBrokenFilesAndManifestGiveOneLogLineAndSilence) {
    start();
    EXPECT_EQ(audio::play(55), audio::NO_VOICE);
    EXPECT_EQ(audio::play("sndGone"), audio::NO_VOICE);
    EXPECT_EQ(audio::sound_length(55), 0.0);
    // Three uses of sound 55 give one line between them, so a sound asked for in every frame
    // cannot flood the log.
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(audio::play(999), audio::NO_VOICE);
    EXPECT_EQ(audio::play("nothing"), audio::NO_VOICE);

    // A file that is not a sound at all.
    write_file(dir / "sounds/sndPop.wav", Bytes{'j', 'u', 'n', 'k', 0, 1, 2, 3});
    // Opened again so that the changed file is read instead of the good sound from before.
    start();
    EXPECT_EQ(audio::play(0), audio::NO_VOICE);

    fs::remove(dir / "sounds.json");
    // The lines from the steps above have to go, so that the count below is for the missing
    // manifest alone.
    logs.clear();
    start();
    EXPECT_TRUE(audio::sound_numbers().empty());
    EXPECT_EQ(logs.size(), 1u);
    EXPECT_EQ(audio::play(0), audio::NO_VOICE);
    frames(3);
}

TEST_F(AudioTest, PositionAdvancesByFrameTimeTimesVoiceAndEmitterPitch) {
    start();
    struct Case {
        double pitch, emitter_pitch;  // emitter_pitch 0: no emitter
        double expected;              // position after 1 s
    };
    // The two pitches multiply: 2 * 0.5 moves the position by 1.0 in a second. The sound is 4 s
    // long, so even at pitch 2 it does not reach its end.
    const Case cases[] = {{0.5, 0, 0.5}, {1, 0, 1.0}, {2, 0, 2.0}, {2, 0.5, 1.0}, {1, 2, 2.0}};
    for (const Case& c : cases) {
        audio::Emitter e = audio::NO_EMITTER;
        if (c.emitter_pitch > 0) {
            e = audio::emitter_create();
            audio::emitter_set_pitch(e, c.emitter_pitch);
        }
        audio::Voice v = audio::play(8, {.pitch = c.pitch, .emitter = e});
        ASSERT_NE(v, audio::NO_VOICE);
        frames(60);
        EXPECT_NEAR(audio::position(v), c.expected, 1e-9) << "pitch " << c.pitch << " emitter " << c.emitter_pitch;
        audio::stop(v);
    }
}

TEST_F(AudioTest, LoopingWrapsAndOneShotEndsAtTheLength) {
    start();
    audio::Voice loop = audio::play(7, {.loop = true});
    audio::Voice once = audio::play(7);
    EXPECT_DOUBLE_EQ(audio::length(loop), 1.5);
    audio::update(1.0);
    EXPECT_TRUE(audio::is_playing(once));
    audio::update(1.0);
    // After 2.0 s the looping voice is at 2.0 - 1.5 = 0.5, while the one-shot has passed its 1.5 s
    // and is gone from voices().
    EXPECT_NEAR(audio::position(loop), 0.5, 1e-9);
    EXPECT_TRUE(audio::is_playing(loop));
    EXPECT_FALSE(audio::is_playing(once));
    EXPECT_EQ(audio::voices().size(), 1u);

    // Setting the position wraps a looping voice and clamps a one-shot.
    audio::set_position(loop, 3.25);
    // Two whole lengths come off: 3.25 - 2 * 1.5 = 0.25.
    EXPECT_NEAR(audio::position(loop), 0.25, 1e-9);
    audio::Voice v = audio::play(7);
    audio::set_position(v, 99);
    EXPECT_DOUBLE_EQ(audio::position(v), 1.5);
    // A one-shot set to its end stays until the next update, which removes it even when no time
    // passes.
    audio::update(0);
    EXPECT_FALSE(audio::is_playing(v));
}

TEST_F(AudioTest, GainFadesLinearlyOverItsTime) {
    start();
    // The voice has to loop, because the test runs for 3.5 s and the music lasts 3 s.
    audio::Voice v = audio::play(110, {.gain = 0, .loop = true});
    audio::set_gain(v, 1.0, 1.0);
    frames(30);
    EXPECT_NEAR(audio::gain(v), 0.5, 1e-9);
    frames(30);
    EXPECT_NEAR(audio::gain(v), 1.0, 1e-9);
    frames(30);
    EXPECT_NEAR(audio::gain(v), 1.0, 1e-9);

    // A fade starts from the gain reached so far: from 1.0 to 0.2 over 2 s, it is at 0.6 after
    // one.
    audio::set_gain(v, 0.2, 2.0);
    audio::update(1.0);
    EXPECT_NEAR(audio::gain(v), 0.6, 1e-9);
    audio::set_gain(v, 0.9);  // at once, ending the fade
    audio::update(1.0);
    // Had the old fade gone on, the gain would have reached 0.2 by now.
    EXPECT_DOUBLE_EQ(audio::gain(v), 0.9);
}

TEST_F(AudioTest, EmitterFalloffIsLinearAndUnclampedUntilZero) {
    start();
    struct Case {
        double distance, reference, maximum, factor, expected;
    };
    // The gain is 1 - factor * (distance - reference) / (maximum - reference), and never below 0.
    // At 575 that is 1 - 425 / 850 = 0.5. Closer than the reference it rises above 1, and past the
    // maximum it goes on falling: at 400 with factor 0.5 it is 1 - 0.5 * 300 / 200 = 0.25. When
    // reference and maximum are equal the result is 1, with no division by zero.
    const Case cases[] = {
        {150, 150, 1000, 1, 1.0},    {575, 150, 1000, 1, 0.5},    {1000, 150, 1000, 1, 0.0},
        {1500, 150, 1000, 1, 0.0},   {0, 150, 1000, 1, 1.0 + 150.0 / 850.0},
        {1000, 100, 300, 0.5, 0.0},  {200, 100, 300, 0.5, 0.75},  {300, 100, 300, 0.5, 0.5},
        {500, 100, 300, 0.5, 0.0},   {400, 100, 300, 0.5, 0.25},  {300, 300, 300, 1, 1.0},
    };
    // Away from the origin, so a distance measured from 0, 0, 0 instead of from the listener would
    // fail.
    audio::set_listener_position(10, 20, 30);
    for (const Case& c : cases) {
        EXPECT_NEAR(audio::linear_falloff(c.distance, c.reference, c.maximum, c.factor), c.expected, 1e-12)
            << "distance " << c.distance;
        audio::Emitter e = audio::emitter_create();
        audio::emitter_set_falloff(e, c.reference, c.maximum, c.factor);
        audio::emitter_set_position(e, 10, 20 + c.distance, 30);
        audio::Voice v = audio::play(0, {.emitter = e});
        EXPECT_NEAR(audio::heard_gain(v), c.expected, 1e-9) << "distance " << c.distance;
        audio::emitter_free(e);
    }
}

TEST_F(AudioTest, HeardGainMultipliesVoiceEmitterFalloffAndMaster) {
    start();
    audio::Emitter e = audio::emitter_create();
    audio::Voice plain = audio::play(0, {.gain = 0.8});
    audio::Voice placed = audio::play(0, {.gain = 0.8, .emitter = e});
    // A new emitter does not fall off, wherever it is.
    audio::emitter_set_position(e, 0, 5000, 0);
    EXPECT_NEAR(audio::heard_gain(placed), 0.8, 1e-12);
    audio::emitter_set_falloff(e, 150, 1000, 1);
    audio::emitter_set_position(e, 0, 575, 0);
    audio::emitter_set_gain(e, 0.5);
    audio::set_master_gain(0.5);
    EXPECT_NEAR(audio::heard_gain(plain), 0.4, 1e-12);
    // The four factors are voice, emitter, falloff at 575 and master, 0.1 in all. gain() still
    // reports the voice's own 0.8.
    EXPECT_NEAR(audio::heard_gain(placed), 0.8 * 0.5 * 0.5 * 0.5, 1e-12);
    EXPECT_DOUBLE_EQ(audio::gain(placed), 0.8);
}

TEST_F(AudioTest, StopPauseResumeOneAndAllAndEmitterFree) {
    start();
    audio::Emitter e = audio::emitter_create();
    audio::Voice a = audio::play(8);
    audio::Voice b = audio::play(8, {.emitter = e});
    audio::Voice c = audio::play("sndLoop", {.loop = true});
    EXPECT_TRUE(a != b && b != c && a != c);

    audio::pause(a);
    audio::update(0.5);
    // A paused voice still counts as playing; only its position stands still.
    EXPECT_TRUE(audio::is_playing(a));
    EXPECT_TRUE(audio::is_paused(a));
    EXPECT_DOUBLE_EQ(audio::position(a), 0.0);
    audio::resume(a);
    audio::update(0.5);
    EXPECT_NEAR(audio::position(a), 0.5, 1e-9);

    audio::pause_all();
    audio::update(0.5);
    // Both have run through two updates of 0.5 s, one of them while only the first voice was
    // paused, and the third has added nothing.
    EXPECT_NEAR(audio::position(b), 1.0, 1e-9);
    EXPECT_NEAR(audio::position(c), 1.0, 1e-9);
    audio::resume_all();
    EXPECT_FALSE(audio::is_paused(b) || audio::is_paused(c));

    audio::emitter_free(e);
    EXPECT_FALSE(audio::emitter_exists(e));
    EXPECT_FALSE(audio::is_playing(b));
    // A freed emitter is not the same as no emitter: the sound is refused instead of played
    // without a place.
    EXPECT_EQ(audio::play(0, {.emitter = e}), audio::NO_VOICE);

    // Stops by sound number, not by handle, so the loop of sound 7 goes on.
    audio::stop_sound(8);
    EXPECT_FALSE(audio::is_playing(a));
    EXPECT_TRUE(audio::is_sound_playing(7));
    audio::stop_all();
    EXPECT_FALSE(audio::is_playing(c));
    EXPECT_TRUE(audio::voices().empty());

    // Handles are never reused, and a stale one is ignored.
    audio::Voice d = audio::play(8);
    EXPECT_GT(d, c);
    // The handle is out of date by now. Neither call may reach the new voice.
    audio::set_gain(c, 1, 1);
    audio::stop(c);
    EXPECT_EQ(audio::voice_sound(c), -1);
    EXPECT_TRUE(audio::is_playing(d));
}

TEST_F(AudioTest, DeviceThatCannotOpenLogsAndRunsSilent) {
    start(audio::Backend::openal, "no such sound device");
    // init() reports the failure, yet voices are still created and keep time, so game code that
    // waits for a sound to end goes on working.
    EXPECT_FALSE(started);
    EXPECT_FALSE(audio::audible());
    ASSERT_EQ(logs.size(), 1u);
    audio::Voice v = audio::play(0);
    audio::update(0.25);
    EXPECT_NEAR(audio::position(v), 0.25, 1e-9);
}

// ALSOFT_DRIVERS=null gives a real OpenAL device that mixes into nothing.
TEST_F(AudioTest, OpenALPlaysSoundsAndStreamsMusic) {
    start(audio::Backend::openal);
    ASSERT_TRUE(started);
    EXPECT_TRUE(audio::audible());
    audio::Emitter e = audio::emitter_create();
    audio::emitter_set_falloff(e, 150, 1000, 1);
    audio::emitter_set_position(e, 0, 400, 0);
    audio::Voice sfx = audio::play(0, {.pitch = 1.5, .emitter = e});
    audio::Voice music = audio::play(110, {.gain = 0, .loop = true});
    ASSERT_NE(sfx, audio::NO_VOICE);
    ASSERT_NE(music, audio::NO_VOICE);
    audio::set_gain(music, 1, 0.1);
    frames(5);
    // A seek to half a second before the end of a streamed file. The position is then checked as a
    // range, because a real device keeps its own time.
    audio::set_position(music, 2.5);
    audio::pause(music);
    frames(2);
    EXPECT_TRUE(audio::is_playing(music));
    EXPECT_GE(audio::position(music), 2.5);
    EXPECT_LT(audio::position(music), 3.0);
    audio::resume(music);
    frames(2);
    audio::stop(sfx);
    EXPECT_FALSE(audio::is_playing(sfx));
    EXPECT_TRUE(audio::is_playing(music));
    EXPECT_TRUE(logs.empty());
}

// Sample formats come out as 16-bit; sizes in a header never reach past the file.
TEST(AudioDecode, WavFormatsConvertAndDamagedHeadersAreSafe) {
    using audio::detail::decode_all;
    using audio::detail::SoundFormat;
    // Format and samples are overwritten by each call, and the error text is dropped, as only
    // success or failure matters here.
    auto run = [](const Bytes& file, SoundFormat& f, std::vector<std::int16_t>& s) {
        std::string error;
        return decode_all(std::make_shared<const Bytes>(file), f, s, error);
    };
    SoundFormat f;
    std::vector<std::int16_t> s;

    ASSERT_TRUE(run(wav(1, 1, 8000, 8, {0, 128, 255}), f, s));
    // 8-bit samples are unsigned around 128, so each becomes (v - 128) * 256: 0 gives -32768 and
    // 255 gives 127 * 256 = 32512.
    EXPECT_EQ(s, (std::vector<std::int16_t>{-32768, 0, 32512}));

    ASSERT_TRUE(run(wav(1, 2, 22050, 16, {0x34, 0x12, 0xFF, 0xFF}), f, s));
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.rate, 22050);
    // A frame holds one sample per channel, so four bytes of 16-bit stereo are a single frame.
    EXPECT_EQ(f.frames, 1u);
    EXPECT_EQ(s, (std::vector<std::int16_t>{0x1234, -1}));

    Bytes floats(8);
    const float vals[2] = {0.5f, -2.0f};
    std::memcpy(floats.data(), vals, 8);
    ASSERT_TRUE(run(wav(3, 1, 8000, 32, floats), f, s));
    // Floats are scaled by 32767 and cut towards zero, so 0.5 gives 16383; -2.0 is first clamped
    // to -1.
    EXPECT_EQ(s, (std::vector<std::int16_t>{16383, -32767}));

    // The data chunk claims more than the file holds: only what is there is read.
    ASSERT_TRUE(run(wav(1, 1, 8000, 16, Bytes(10, 0), 1000000), f, s));
    // Ten bytes of 16-bit mono are five frames, whatever the header says.
    EXPECT_EQ(f.frames, 5u);

    EXPECT_FALSE(run(wav(1, 6, 8000, 16, Bytes(12, 0)), f, s));  // six channels
    EXPECT_FALSE(run(wav(2, 1, 8000, 16, Bytes(12, 0)), f, s));  // ADPCM
    EXPECT_FALSE(run(wav(1, 1, 0, 16, Bytes(12, 0)), f, s));     // no rate
    EXPECT_FALSE(run(wav(1, 1, 8000, 16, {}), f, s));            // no samples
    Bytes cut = wav(1, 1, 8000, 16, Bytes(12, 0));
    // The body of the fmt chunk runs from byte 20 to byte 36, so its last fields are missing.
    cut.resize(30);  // ends inside the fmt chunk
    EXPECT_FALSE(run(cut, f, s));
    // Begins like an Ogg file but is far too short to be one.
    EXPECT_FALSE(run(Bytes{'O', 'g', 'g', 'S', 0, 0, 0}, f, s));
}

}  // namespace

// The sounds that the build generates all load: every entry has a length and none logs.
TEST(AudioAssets, EveryGeneratedSoundReads) {
    const fs::path assets = fs::path(BRV_BINARY_DIR) / "assets";
    if (!fs::exists(assets / "sounds.json")) GTEST_SKIP() << "no generated assets in " << assets;
    std::vector<std::string> logs;
    audio::set_log([&](const std::string& s) { logs.push_back(s); });
    audio::Options o;
    o.assets_dir = assets.string();
    o.backend = audio::Backend::simulated;
    audio::init(o);
    EXPECT_FALSE(audio::sound_numbers().empty());
    // Asking for the length makes the engine read the file, so a broken sound shows up here or in
    // the log.
    for (int n : audio::sound_numbers()) EXPECT_GT(audio::sound_length(n), 0.0) << audio::sound_name(n);
    // The message is built only when the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(logs.empty()) << logs.front();
    audio::shutdown();
    // The callback refers to the local logs, so it has to be detached before the test returns.
    audio::set_log(nullptr);
}

// The generated music is Ogg Vorbis: a seek lands on the same samples as decoding from the
// start, and a file cut short streams what it has without reading past its bytes.
TEST(AudioAssets, GeneratedMusicStreamsAndSeeksExactly) {
    const fs::path file = fs::path(BRV_BINARY_DIR) / "assets" / "sounds" / "music113.ogg";
    if (!fs::exists(file)) GTEST_SKIP() << "no generated music at " << file;
    std::ifstream in(file, std::ios::binary);
    auto bytes = std::make_shared<audio::detail::Bytes>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes->size(), 4u);

    audio::detail::SoundFormat whole_format;
    std::vector<std::int16_t> whole;
    std::string error;
    ASSERT_TRUE(audio::detail::decode_all(bytes, whole_format, whole, error)) << error;
    EXPECT_EQ(whole_format.channels, 1);
    EXPECT_EQ(whole_format.rate, 22050);
    // Samples and frames agree only because the music is mono; in stereo there would be twice as
    // many samples.
    EXPECT_EQ(whole.size(), whole_format.frames);
    EXPECT_GT(whole_format.seconds(), 104);

    auto dec = audio::detail::open_decoder(bytes, error);
    ASSERT_TRUE(dec) << error;
    // The last position lies 300 frames before the end, so a full read of 256 still fits.
    for (std::uint64_t at : {std::uint64_t(0), whole_format.frames / 3, whole_format.frames - 300}) {
        ASSERT_TRUE(dec->seek(at));
        std::vector<std::int16_t> got(256);
        const std::uint64_t n = dec->read(got.data(), got.size());
        ASSERT_EQ(n, std::min<std::uint64_t>(256, whole_format.frames - at)) << "at " << at;
        // One decoder serves all the seeks, so a jump must leave nothing behind from the block
        // read before it.
        for (std::uint64_t i = 0; i < n; ++i) ASSERT_EQ(got[i], whole[at + i]) << "at " << at << " + " << i;
    }

    auto cut = std::make_shared<audio::detail::Bytes>(bytes->begin(), bytes->begin() + bytes->size() / 2);
    // Half a file may be refused at opening; if it does open, it may not give more frames than the
    // whole one.
    if (auto d = audio::detail::open_decoder(cut, error)) {
        std::vector<std::int16_t> buf(4096);
        std::uint64_t total = 0;
        // The limit on total ends the loop even if the decoder never reports the end of the
        // stream.
        for (std::uint64_t n; (n = d->read(buf.data(), buf.size())) > 0 && total <= whole_format.frames;) total += n;
        EXPECT_LE(total, whole_format.frames);
    }
}
