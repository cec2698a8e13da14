#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/platform/scripted_input_source.h"
#include "engine/sdl/input_recorder.h"
#include "engine/sdl/sdl_audio_output.h"
#include "engine/sdl/sdl_platform.h"

namespace engine::sdl {
namespace {

class SdlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }
};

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
    EXPECT_EQ(platform.touches()[0].position, (Vector2{10, 159}));  // origin at the bottom-left

    PushMouse(SDL_MOUSEMOTION, 30, 20);
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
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
    EXPECT_EQ(replay.endFrame(), 5);
    platform.Present(draw::PixelBuffer(320, 180, {255, 0, 0, 255}));
}

TEST_F(SdlTest, ResizingTheWindowResizesTheScreenAndTurnsIt) {
    PlatformConfig config;
    config.screenWidth = 320;
    config.screenHeight = 180;
    config.deviceIdFolder = ::testing::TempDir();
    SdlPlatform platform(config);
    ASSERT_TRUE(platform.Open("test"));
    platform.SetOrientation(ScreenOrientation::AutoRotation);
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 200;
    e.window.data2 = 400;
    SDL_PushEvent(&e);
    platform.Poll(1);
    platform.Poll(2);
    platform.Poll(3);
    EXPECT_EQ(platform.screenWidth(), 200);
    EXPECT_EQ(platform.screenHeight(), 400);
    EXPECT_TRUE(IsPortrait(platform.orientation()));
    EXPECT_TRUE(platform.isOrientationReady());
}

TEST_F(SdlTest, AudioPlaysClipFilesAndHandsEveryEventOn) {
    struct Counter final : IAudioSink {
        int n = 0;
        void OnAudioEvent(const AudioEvent&) override { ++n; }
    } counter;
    // A 0.1 s mono 16-bit WAV.
    const std::string path = ::testing::TempDir() + "/beep.wav";
    {
        const std::uint32_t rate = 8000, samples = 800, bytes = samples * 2;
        std::ofstream f(path, std::ios::binary);
        auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
        f << "RIFF";
        u32(36 + bytes);
        f << "WAVEfmt ";
        u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
        f << "data";
        u32(bytes);
        for (std::uint32_t i = 0; i < samples; ++i) u16(i % 16 < 8 ? 8000 : static_cast<std::uint16_t>(-8000));
    }
    SdlAudioOutput out(&counter);
    std::string error;
    ASSERT_TRUE(out.Open(&error)) << error;
    AudioEvent play;
    play.op = AudioOp::Play;
    play.voice = 1;
    play.clip = path;
    out.OnAudioEvent(play);
    AudioEvent silent = play;
    silent.voice = 2;
    silent.clip = "missing.wav";
    out.OnAudioEvent(silent);
    EXPECT_EQ(out.voiceCount(), 1);
    out.Pump();
    EXPECT_GT(out.queuedBytes(), 0u);
    AudioEvent end;
    end.op = AudioOp::End;
    end.voice = 1;
    out.OnAudioEvent(end);
    EXPECT_EQ(out.voiceCount(), 0);
    EXPECT_EQ(counter.n, 3);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace engine::sdl
