/*
 * Tests the SDL platform and the SDL audio output without a display or a sound card, by naming
 * SDL's dummy drivers. The platform tests push raw SDL events into SDL's queue, call Poll and look
 * at the touches, flags and recording that come out. Most audio tests use an offline output:
 * Frames steps the game and the mix together, so the samples can be measured at exact frame
 * positions with Energy. The tone files, the broken clip and the settings files they need are
 * written to the test folder as they run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>
#include <algorithm>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/draw/sdl_renderer.h"
#include "engine/platform/scripted_input_source.h"
#include "engine/sdl/input_recorder.h"
#include "engine/sdl/sdl_audio_output.h"
#include "engine/sdl/sdl_platform.h"

namespace engine::sdl {
namespace {

class SdlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Set before any test opens SDL, and overwriting what the shell had. The explicit name is
        // also what makes SdlPlatform::Open accept the dummy driver.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

// The event is a union, so motion and button events fill different members. The zeroed "which"
// field marks a real mouse, not one that SDL made up from a touch.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

// The repeat field stays 0, so Translate takes this as a fresh press.
void PushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

TEST_F(SdlTest, WindowEventsBecomeTouchesBackKeyAndQuitAndAreRecorded) {
    PlatformConfig config;
    config.screenWidth = 320;
    config.screenHeight = 180;
    config.deviceIdFolder = ::testing::TempDir();
    SdlPlatform platform(config);
    std::string error;
    ASSERT_TRUE(platform.Open("test", &error)) << error;
    InputRecorder recorder;
    platform.SetRecorder(&recorder);
    EXPECT_EQ(platform.orientation(), ScreenOrientation::LandscapeLeft);

    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    platform.Poll(1);
    ASSERT_EQ(platform.touchCount(), 1);
    EXPECT_EQ(platform.touches()[0].fingerId, 0);
    EXPECT_EQ(platform.touches()[0].phase, TouchPhase::Began);
    // 180 - 1 - 20 = 159; window and screen are equally large, so x stays 10.
    EXPECT_EQ(platform.touches()[0].position, (Vector2{10, 159}));  // origin at the bottom-left

    PushMouse(SDL_MOUSEMOTION, 30, 20);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // An arbitrary SDL id: it must come out as 1, the lowest id that is not the mouse's 0.
    f.tfinger.fingerId = 77;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    SDL_PushEvent(&f);
    platform.Poll(2);
    ASSERT_EQ(platform.touchCount(), 2);
    EXPECT_EQ(platform.touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(platform.touches()[1].fingerId, 1);

    PushMouse(SDL_MOUSEBUTTONUP, 30, 20);
    PushKey(SDLK_ESCAPE);
    // Frame 3 is left out on purpose of the check below: the recording has to keep frame numbers,
    // not just the order of events.
    platform.Poll(4);
    EXPECT_TRUE(platform.backKeyDown());
    EXPECT_FALSE(platform.quitRequested());

    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    platform.Poll(5);
    EXPECT_TRUE(platform.quitRequested());

    // The recording replays as a script with the same events at the same frames.
    ScriptedInputSource replay;
    ASSERT_TRUE(replay.Parse(recorder.ScriptText())) << replay.errorText() << "\n" << recorder.ScriptText();
    ASSERT_EQ(replay.entries().size(), recorder.entries().size());
    for (std::size_t i = 0; i < replay.entries().size(); ++i) {
        EXPECT_EQ(replay.entries()[i].frame, recorder.entries()[i].frame);
        EXPECT_EQ(replay.entries()[i].event, recorder.entries()[i].event);
    }
    // The last recorded event is the quit at frame 5.
    EXPECT_EQ(replay.endFrame(), 5);

    // The renderer draws frames into the window.
    draw::SdlRenderer renderer;
    std::string why;
    ASSERT_TRUE(renderer.AttachWindow(platform.window(), &why)) << why;
    EXPECT_FALSE(renderer.backendName().empty());
    draw::DrawList frame;
    frame.width = 320;
    frame.height = 180;
    frame.commands.push_back({});
    frame.commands[0].op = draw::DrawOp::Clear;
    frame.commands[0].clip = frame.commands[0].rect = {0, 0, 320, 180};
    frame.commands[0].color = Color::red();
    EXPECT_TRUE(renderer.Present(frame, &why)) << why;
}

TEST_F(SdlTest, ResizingTheWindowResizesTheScreenAndTurnsIt) {
    PlatformConfig config;
    config.screenWidth = 320;
    config.screenHeight = 180;
    config.deviceIdFolder = ::testing::TempDir();
    SdlPlatform platform(config);
    ASSERT_TRUE(platform.Open("test"));
    // Allows the screen to follow the device orientation that the platform derives from the new
    // window shape.
    platform.SetOrientation(ScreenOrientation::AutoRotation);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    // Only the event is made up and the window itself is not resized, so the platform must take
    // its size from the event's data. 200 is less than 400, hence portrait.
    e.window.data1 = 200;
    e.window.data2 = 400;
    SDL_PushEvent(&e);
    // The result is checked after three polls; the test does not fix which of them completes the
    // turn.
    platform.Poll(1);
    platform.Poll(2);
    platform.Poll(3);
    EXPECT_EQ(platform.screenWidth(), 200);
    EXPECT_EQ(platform.screenHeight(), 400);
    EXPECT_TRUE(IsPortrait(platform.orientation()));
    EXPECT_TRUE(platform.isOrientationReady());
}

// A mono 16-bit WAV of a steady tone (square wave) at 8 kHz.
std::string WriteTone(const std::string& name, double seconds, int amplitude = 8000) {
    const std::string path = ::testing::TempDir() + "/" + name;
    // Two bytes per sample: 0.5 s gives 4000 samples and 8000 bytes.
    const std::uint32_t rate = 8000, samples = static_cast<std::uint32_t>(seconds * rate), bytes = samples * 2;
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes as they lie in memory, which matches WAV only on a little-endian machine.
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
    // for the data header make 36.
    u32(36 + bytes);
    f << "WAVEfmt ";
    // Format chunk: 16 bytes long, PCM, one channel, sample rate, bytes per second, 2 bytes per
    // sample frame, 16 bits.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f << "data";
    u32(bytes);
    // One period is 16 samples, 8 high and 8 low, so the tone is 500 Hz. The cast keeps the bit
    // pattern of negative samples.
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(i % 16 < 8 ? amplitude : -amplitude));
    return path;
}

// Mean square of each channel over sample frames [from, to) of an interleaved stereo mix.
std::pair<double, double> Energy(const std::vector<std::int16_t>& mix, std::size_t from, std::size_t to) {
    double l = 0.0, r = 0.0;
    // The vector holds two values per sample frame, so its size is halved before it limits the
    // range.
    to = std::min(to, mix.size() / 2);
    for (std::size_t f = from; f < to; ++f) {
        l += double(mix[2 * f]) * mix[2 * f];
        r += double(mix[2 * f + 1]) * mix[2 * f + 1];
    }
    // An empty range gives 0 and not a division by zero. It therefore looks like silence, so a
    // test for silence needs a mix that is long enough.
    const double n = to > from ? double(to - from) : 1.0;
    return {l / n, r / n};
}

// The game's side of a sound output: an audio system with one bank, stepped at 60 frames per second.
class OfflineAudioTest : public SdlTest {
protected:
    void SetUp() override {
        tone = WriteTone("tone.wav", 0.5);
        loop = WriteTone("loop.wav", 0.25, 6000);
        corrupt = ::testing::TempDir() + "/corrupt.ogg";
        // Starts with the Ogg mark but has no valid stream after it, so it can be opened and still
        // fails to decode. The temporary stream closes at the end of the statement, before the
        // clip is loaded.
        std::ofstream(corrupt, std::ios::binary) << "OggS and then nothing a decoder wants";
        // SE_Tone and SE_High share one file at different pitches, and SE_Corrupt and BGM_Corrupt
        // share the broken one as a plain and a streamed clip.
        const std::string manifest = R"({"bank": "Test", "categories": [{"name": "SE", "items": [
            {"name": "SE_Tone", "clip": {"path": ")" + tone + R"(", "length": 0.5}},
            {"name": "SE_High", "pitch": 2, "clip": {"path": ")" + tone + R"(", "length": 0.5}},
            {"name": "SE_Hum", "loop": true, "clip": {"path": ")" + loop + R"(", "length": 0.25}},
            {"name": "SE_Broken", "clip": {"path": "no/such.wav", "length": 1}},
            {"name": "SE_Corrupt", "clip": {"path": ")" + corrupt + R"(", "length": 1}},
            {"name": "BGM_Corrupt", "loop": true, "clip": {"path": ")" + corrupt + R"(", "length": 1, "stream": true}}]}]})";
        std::string error;
        auto parsed = SoundBankData::Parse(manifest, &error);
        ASSERT_TRUE(parsed) << error;
        // Moved into the member because the audio system is given its address below and uses it
        // for the whole test.
        bank = std::move(*parsed);
        std::string why;
        ASSERT_TRUE(out.OpenOffline(&why)) << why;
        audio.SetClipsEnabled(true);
        audio.SetLogger([](const std::string&) {});
        ASSERT_TRUE(audio.RegisterBank("Test", &bank));
        // Succeeds although three items have clips that cannot be played; their failures show only
        // in what playing them does.
        ASSERT_TRUE(audio.LoadBankClips("Test"));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // The game steps first, so a sound started before this call is in the slice of mix
            // that Advance then adds.
            audio.Update(1.0f / 60.0f);
            out.Advance(1.0 / 60.0);
        }
    }
    static constexpr std::size_t kFrame = SdlAudioOutput::kRate / 60;  // sample frames per game frame

    std::string tone, loop, corrupt;
    SoundBankData bank;
    struct Counter final : IAudioSink {
        int n = 0;
        void OnAudioEvent(const AudioEvent&) override { ++n; }
    } counter;
    // Members are built in this order and destroyed in reverse: the output points to the counter
    // and the audio system to the output, so each must be declared after what it points to.
    SdlAudioOutput out{&counter};
    AudioSystem audio{&out};
};

TEST_F(OfflineAudioTest, ClipsDecodeWhenTheBankIsReadyAndSoundOnTheFrameTheyArePlayed) {
    // Decoded with the bank, at each pitch it uses: the octave up is half as long.
    Frames(3);
    // Samples are interleaved stereo, hence half the size.
    const std::size_t toneFrames = out.ClipSamples(tone).size() / 2;
    EXPECT_NEAR(static_cast<double>(toneFrames), 0.5 * SdlAudioOutput::kRate, 2.0);
    EXPECT_NEAR(static_cast<double>(out.ClipSamples(tone, 2.0f).size() / 2), toneFrames / 2.0, 2.0);

    audio.Play("SE_Tone");
    Frames(60);
    // A reference to the growing mix: the checks after the second Frames call read the new samples
    // through it.
    const auto& mix = out.mixed();
    // 3 silent frames and 60 after the play, with two channels each.
    ASSERT_EQ(mix.size(), 63 * kFrame * 2);
    EXPECT_EQ(Energy(mix, 0, 3 * kFrame).first, 0.0);            // silence before the play
    // 1e5 is a mean square, about 316 of 32767 in amplitude: clearly sound, with room for volume
    // and pan.
    EXPECT_GT(Energy(mix, 3 * kFrame, 4 * kFrame).first, 1e5);   // sounding from its frame on
    // 24000 sample frames are 0.5 s at 48 kHz; 8 more allow for rounding in the conversion from 8
    // kHz.
    EXPECT_EQ(Energy(mix, 3 * kFrame + 24000 + 8, 63 * kFrame).first, 0.0);  // over after its 0.5 s
    EXPECT_GT(counter.n, 0);  // every event went on to the next sink

    // The pitched one is over in half the time.
    audio.Play("SE_High");
    Frames(30);
    EXPECT_GT(Energy(mix, 63 * kFrame, 64 * kFrame).first, 1e5);
    // At pitch 2 the 0.5 s tone lasts 0.25 s, which is 12000 sample frames.
    EXPECT_EQ(Energy(mix, 63 * kFrame + 12000 + 8, 93 * kFrame).first, 0.0);
}

TEST_F(OfflineAudioTest, StopFadesAndEndSilences) {
    SoundHandle hum = audio.Play("SE_Hum");
    Frames(30);
    ASSERT_EQ(out.voiceCount(), 1);
    // Frames 20 to 30 are 0.33 s to 0.5 s, beyond the end of the first pass through the clip.
    const double loud = Energy(out.mixed(), 20 * kFrame, 30 * kFrame).first;
    EXPECT_GT(loud, 1e5);  // still looping after its 0.25 s clip
    hum.Stop(0.5f);
    Frames(15);
    // A linear fade over 30 frames: a third of the way down at frames 40-45 (9-14 frames into it).
    const double fading = Energy(out.mixed(), 40 * kFrame, 45 * kFrame).first;
    // Energy goes with the square of the gain: about 11.5 of 30 frames in, the gain is 0.62 and
    // the energy 0.38 of the full value, between the two limits.
    EXPECT_LT(fading, loud * 0.5);
    EXPECT_GT(fading, loud * 0.3);
    Frames(30);
    EXPECT_EQ(out.voiceCount(), 0);
    EXPECT_EQ(Energy(out.mixed(), 70 * kFrame, 75 * kFrame).first, 0.0);
}

TEST_F(OfflineAudioTest, AMissingOrCorruptClipIsLoggedOncePerIdAndPlaysNothing) {
    // Capturing starts after SetUp has loaded the bank, so the one line expected per id has to
    // come from playing.
    ScopedLogCapture log;
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(audio.Play("SE_Broken").isNull());  // the game still gets its handle
        EXPECT_FALSE(audio.Play("SE_Corrupt").isNull());
        EXPECT_FALSE(audio.PlayMusic("BGM_Corrupt").isNull());
        Frames(2);
    }
    for (const char* id : {"SE_Broken", "SE_Corrupt", "BGM_Corrupt"}) {
        int lines = 0;
        // The comparison adds 1 for each line that names the id. The two items with the same
        // broken file are counted apart.
        for (const std::string& line : log.lines()) lines += line.find(id) != std::string::npos;
        EXPECT_EQ(lines, 1) << id;
    }
    EXPECT_EQ(Energy(out.mixed(), 0, out.mixed().size() / 2).first, 0.0);
    audio.Play("SE_Tone");  // and the rest still sounds
    Frames(2);
    // Three rounds of two frames came before, so this tone starts at frame 6.
    EXPECT_GT(Energy(out.mixed(), 6 * kFrame, 8 * kFrame).first, 1e5);
}

TEST_F(OfflineAudioTest, ALoopedSoundAttachedToAMovingObjectPansWithIt) {
    Vector3 object{-20.0f, 0.0f, 0.0f};
    // The position is asked for through the lambda, which refers to the local object; changing
    // object.x is all it takes to move the sound.
    SoundTarget target{"Mover", [&object]() -> std::optional<Vector3> { return object; }};
    SoundHandle hum = audio.PlayAttached("SE_Hum", target);
    std::vector<float> pans;
    for (int frame = 0; frame <= 80; ++frame) {
        // x runs from -20 at frame 0 through 0 at frame 40 to 20 at frame 80.
        object.x = -20.0f + frame * 0.5f;  // from far left, past the listener, to far right
        Frames(1);
        auto mix = out.MixOf(hum.voiceId());
        // Empty when the voice is not playing, so this also shows that the loop never stops on the
        // way.
        ASSERT_TRUE(mix) << "frame " << frame;
        pans.push_back(mix->pan);
    }
    // Sorted allows equal neighbours, so a pan that stays at its limit for some frames still
    // passes.
    EXPECT_TRUE(std::is_sorted(pans.begin(), pans.end()));
    EXPECT_LT(pans.front(), -0.9f);
    EXPECT_GT(pans.back(), 0.9f);
    // And it is heard so: left first, both in the middle, right last.
    const auto& m = out.mixed();
    auto [l0, r0] = Energy(m, 1 * kFrame, 6 * kFrame);
    // Frames 39 to 41 have x at -0.5, 0 and 0.5, so the two sides balance out.
    auto [l1, r1] = Energy(m, 39 * kFrame, 42 * kFrame);
    auto [l2, r2] = Energy(m, 75 * kFrame, 80 * kFrame);
    EXPECT_GT(l0, 4.0 * r0);
    EXPECT_NEAR(l1 / r1, 1.0, 0.1);
    EXPECT_GT(r2, 4.0 * l2);
    EXPECT_GT(l1, l0);  // nearer is louder

    // Moving the listener moves the sound the other way.
    audio.SetListenerPosition({40.0f, 0.0f, 0.0f});
    Frames(1);
    EXPECT_LT(out.MixOf(hum.voiceId())->pan, -0.9f);
}

TEST_F(SdlTest, OnADeviceSoundsTakeChannelsUntilTheyEnd) {
    const std::string tone = WriteTone("device_tone.wav", 0.5);
    auto bank = SoundBankData::Parse(R"({"bank": "Test", "categories": [{"name": "SE", "items": [
        {"name": "SE_Tone", "clip": {"path": ")" + tone + R"(", "length": 0.5}},
        {"name": "SE_Loop", "loop": true, "pitch": 0.5, "clip": {"path": ")" + tone + R"(", "length": 0.5}}]}]})");
    ASSERT_TRUE(bank);
    SdlAudioOutput out;
    std::string why;
    ASSERT_TRUE(out.Open(&why)) << why;  // SDL's dummy device
    AudioSystem audio(&out);
    audio.SetClipsEnabled(true);
    // The bank is passed by address and is declared before the audio system, so it outlives it.
    ASSERT_TRUE(audio.RegisterBank("Test", &*bank));
    ASSERT_TRUE(audio.LoadBankClips("Test"));
    EXPECT_FALSE(out.ClipSamples(tone, 0.5f).empty());  // decoded at once, at the loop's pitch too
    SoundHandle once = audio.PlayAt("SE_Tone", {3, 0, 0});
    SoundHandle loop = audio.Play("SE_Loop");
    // Both voices count at once, before any Update.
    EXPECT_EQ(out.voiceCount(), 2);
    EXPECT_GT(out.MixOf(once.voiceId())->pan, 0.0f);
    // 31 steps make about 0.517 s of game time but pass in far less real time, so the end of a
    // voice must follow Update and not the device.
    for (int i = 0; i < 31; ++i) audio.Update(1.0f / 60.0f);
    EXPECT_EQ(out.voiceCount(), 1);  // the tone's 0.5 s are over; the loop goes on
    // A fade of zero ends the voice at once, without another Update.
    loop.Stop(0.0f);
    EXPECT_EQ(out.voiceCount(), 0);
    ASSERT_TRUE(audio.UnregisterBank("Test"));
    EXPECT_TRUE(out.ClipSamples(tone).empty());  // released with its bank
}

TEST_F(SdlTest, EventsGoOnToTheNextSinkWithoutADevice) {
    struct Counter final : IAudioSink {
        int n = 0;
        void OnAudioEvent(const AudioEvent&) override { ++n; }
    } counter;
    SdlAudioOutput out(&counter);  // never opened
    AudioEvent play;
    play.op = AudioOp::Play;
    play.voice = 1;
    play.clip = "missing.wav";
    // With the output closed no voice starts, yet the event must still reach the counter.
    out.OnAudioEvent(play);
    EXPECT_EQ(out.voiceCount(), 0);
    EXPECT_EQ(counter.n, 1);
    std::string why;
    SdlAudioOutput second;
    ASSERT_TRUE(out.OpenOffline(&why)) << why;
    // Refused while the first output is open.
    EXPECT_FALSE(second.OpenOffline(&why));  // one mixer per process
}

TEST_F(SdlTest, MixerSettingsAreReadAndCheckedFromData) {
    struct Case {
        const char* json;
        bool ok;
        const char* error;
    };
    const Case cases[] = {
        {R"({"channels": 8, "fullVolumeDistance": 2, "silentDistance": 10, "panDistance": 5})", true, ""},
        {R"({"panDistance": 0})", false, "panDistance: expected a number > 0"},
        {R"({"fullVolumeDistance": 50})", false, "silentDistance: expected more than fullVolumeDistance"},
        {R"({"channels": 0})", false, "channels: expected a whole number from 1 to 256"},
        {R"({"masterVolume": 1.5})", false, "masterVolume: expected a number from 0 to 1"},
        {R"([1])", false, "document: expected an object"},
    };
    for (const Case& c : cases) {
        const std::string path = ::testing::TempDir() + "/mixer.json";
        // Each case replaces the file of the one before, and the temporary stream closes it before
        // it is read.
        std::ofstream(path) << c.json;
        // A new output per case, so that no setting carries over to the next.
        SdlAudioOutput out;
        std::string error;
        EXPECT_EQ(out.LoadSettings(path, &error), c.ok) << c.json;
        // A refused file leaves the settings as they were.
        EXPECT_EQ(out.spatial().panDistance, c.ok ? 5.0f : SpatialSettings{}.panDistance) << c.json;
        // The message begins with the path of the file; on success it stays empty.
        EXPECT_EQ(error, c.ok ? "" : path + ": " + c.error);
    }
}

}  // namespace
}  // namespace engine::sdl
