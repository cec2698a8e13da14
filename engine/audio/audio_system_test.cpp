/*
 * Drives an AudioSystem step by step and compares its handles, log lines and recorded events with
 * expected values. The fixture parses one bank from JSON, registers it and turns clips on before
 * each test. A recording sink turns the events into text, so one comparison covers times, order
 * and voice numbers together. The h= numbers count voices from 1 within a test, so an added or
 * removed play shifts the lines after it. Most tests step by 0.125 s, and lengths, delays and
 * fades in the bank are multiples of that.
 */
#include "engine/audio/audio_system.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/recording_audio_sink.h"

namespace engine {
namespace {

// Items without a stopFade of their own use the bank's 0.5, as the coin does in StopFadeTiming.
// The expected lines below depend on these lengths, volumes and fades, so changing one here shifts
// them.
constexpr const char* kBank = R"({
  "bank": "Stage_Common", "stopFade": 0.5,
  "categories": [
    {"name": "SE", "items": [
      {"name": "SE_GMK_Coin", "clip": {"path": "se/coin.wav", "length": 0.5}},
      {"name": "SE_GMK_Fire_Idling", "loop": true, "stopFade": 0.25,
       "clip": {"path": "se/fire.wav", "length": 1}},
      {"name": "SE_Delayed", "delay": 0.25, "clip": {"path": "se/late.wav", "length": 0.5}},
      {"name": "SE_Fast", "pitch": 2, "clip": {"path": "se/fast.wav", "length": 1}},
      {"name": "SE_Silent"},
      {"name": "SE_SilentLoop", "loop": true},
      {"name": "SE_Seq", "select": "sequence", "subItems": [
        {"clip": {"path": "a.wav", "length": 1}}, {"clip": {"path": "b.wav", "length": 1}},
        {"clip": {"path": "c.wav", "length": 1}}]},
      {"name": "SE_Rand", "subItems": [
        {"clip": {"path": "x.wav", "length": 1}, "weight": 1},
        {"clip": {"path": "y.wav", "length": 1}, "weight": 3}]}
    ]},
    {"name": "VO", "volume": 0.5, "maxVoices": 2, "items": [
      {"name": "VO_A", "clip": {"path": "vo/a.wav", "length": 1}}
    ]},
    {"name": "BGM", "items": [
      {"name": "BGM_Stage", "loop": true, "stopFade": 1, "clip": {"path": "bgm/stage.ogg", "length": 30}},
      {"name": "BGM_StageClear", "delay": 3, "volume": 0.5, "clip": {"path": "bgm/clear.ogg", "length": 2}},
      {"name": "BGM_Menu", "loop": true, "clip": {"path": "bgm/menu.ogg", "length": 20}}
    ]}
  ]})";

// A scene object stand-in: attached sounds follow it until it dies.
struct FakeObject {
    Vector3 position;
    bool alive = true;
    // The query captures this, so the object must stay in place for as long as a sound attached to
    // it may be updated.
    SoundTarget Target(std::string name) {
        return {std::move(name), [this]() -> std::optional<Vector3> {
                    // An empty answer means the object is gone; Update then ends the voice with
                    // the note "target lost".
                    if (!alive) return std::nullopt;
                    return position;
                }};
    }
};

// Members are destroyed in reverse order, so audio, declared after bank and sink, goes before the
// data and the sink it points to.
class AudioSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        auto parsed = SoundBankData::Parse(kBank, &error);
        // A fatal failure here keeps the test body from running, so no test works with an empty
        // bank.
        ASSERT_TRUE(parsed) << error;
        // Moved into the fixture before registering, because the system keeps the address of the
        // data.
        bank = std::move(*parsed);
        // Set before RegisterBank, so that a refused registration would show up in logs.
        audio.SetLogger([this](const std::string& line) { logs.push_back(line); });
        audio.SetClipsEnabled(true);
        ASSERT_TRUE(audio.RegisterBank("Stage_Common", &bank));
    }
    // Exact binary steps keep the logged times clean.
    void Run(double seconds, float dt = 0.125f) {
        // The slack of 1e-9 keeps rounding in t from adding a step: Run(0.5) makes exactly four
        // steps of 0.125.
        for (double t = 0.0; t < seconds - 1e-9; t += dt) audio.Update(dt);
    }
    std::vector<std::string> Lines() const { return sink.ToLines(); }

    SoundBankData bank;
    RecordingAudioSink sink;
    AudioSystem audio{&sink};
    std::vector<std::string> logs;
};

TEST_F(AudioSystemTest, PlaysFlatAtAndAttachedAndLogsThem) {
    FakeObject fire{{3, 0, 0}};
    SoundHandle flat = audio.Play("SE_GMK_Coin");
    SoundHandle at = audio.PlayAt("SE_GMK_Coin", {1, 2, 0});
    SoundHandle attached = audio.PlayAttached("SE_GMK_Fire_Idling", fire.Target("Fire"));
    audio.Play("VO_A");
    EXPECT_EQ(flat.position(), std::nullopt);
    EXPECT_EQ(at.position(), Vector3(1, 2, 0));
    EXPECT_EQ(attached.position(), Vector3(3, 0, 0));
    EXPECT_EQ(audio.activeVoiceCount(), 4u);

    // The fourth step brings the coins' 0.5 s to zero, hence their end lines at t=0.500.
    Run(0.5);
    EXPECT_FALSE(flat.isPlaying());
    EXPECT_FALSE(at.isPlaying());
    EXPECT_TRUE(attached.isPlaying());  // a loop outlives its clip
    fire.alive = false;
    // The first of these two steps, at t=0.625, asks the target, gets no position and ends the
    // loop.
    Run(0.25);
    EXPECT_FALSE(attached.isAlive());

    // VO_A shows its category's volume of 0.5. It has no end line because its 1 s clip is still
    // running at t=0.75.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "t=0.000 play SE_GMK_Coin bank=Stage_Common clip=se/coin.wav h=1",
                           "t=0.000 play SE_GMK_Coin bank=Stage_Common clip=se/coin.wav at=(1,2,0) h=2",
                           "t=0.000 play SE_GMK_Fire_Idling bank=Stage_Common clip=se/fire.wav at=(3,0,0) "
                           "on=Fire loop h=3",
                           "t=0.000 play VO_A bank=Stage_Common clip=vo/a.wav vol=0.5 h=4",
                           "t=0.500 end SE_GMK_Coin h=1",
                           "t=0.500 end SE_GMK_Coin h=2",
                           "t=0.625 end SE_GMK_Fire_Idling h=3 (target lost)",
                       }));
    EXPECT_TRUE(logs.empty());
}

// A sink that plays a sound while it handles another's start: the event it is handed
// stays whole, and the nested one is reported in full before it.
TEST_F(AudioSystemTest, ASinkMayPlaySoundsWhileItHandlesAnEvent) {
    struct ChainSink : IAudioSink {
        AudioSystem* audio = nullptr;
        RecordingAudioSink* out = nullptr;
        void OnAudioEvent(const AudioEvent& e) override {
            // The nested play fills the event buffer of the next depth, so e is still whole when
            // it is passed on below. VO_A does not match the condition, which stops the chain
            // after one link.
            if (e.op == AudioOp::Play && e.id == "SE_GMK_Coin") audio->PlayAt("VO_A", {4, 0, 0});
            out->OnAudioEvent(e);
        }
    } chain;
    chain.audio = &audio;
    chain.out = &sink;
    audio.SetSink(&chain);
    // The coin takes serial 1 before the sink is called, so the nested VO_A is h=2 although its
    // line comes first.
    audio.PlayAt("SE_GMK_Coin", {1, 2, 0});
    Run(0.5);
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "t=0.000 play VO_A bank=Stage_Common clip=vo/a.wav at=(4,0,0) vol=0.5 h=2",
                           "t=0.000 play SE_GMK_Coin bank=Stage_Common clip=se/coin.wav at=(1,2,0) h=1",
                           "t=0.500 end SE_GMK_Coin h=1",
                       }));
}

TEST_F(AudioSystemTest, AttachedSoundFollowsItsTargetUntilMovedByHand) {
    RecordingAudioSink moves(/*recordMoves=*/true);
    audio.SetSink(&moves);
    FakeObject pom{{0, 0, 0}};
    SoundHandle h = audio.PlayAttached("SE_GMK_Fire_Idling", pom.Target("Pom"));
    pom.position = {1.5f, -2, 0};
    audio.Update(0.125f);
    EXPECT_EQ(h.position(), Vector3(1.5f, -2, 0));
    audio.Update(0.125f);  // no change, no move event
    // One event for the start and one for the single change of position.
    ASSERT_EQ(moves.events().size(), 2u);
    EXPECT_EQ(RecordingAudioSink::FormatLine(moves.events()[1]),
              "t=0.125 move SE_GMK_Fire_Idling at=(1.5,-2,0) h=1");

    // Pinned by hand, it no longer follows nor dies with the target.
    h.SetPosition({9, 9, 0});
    pom.position = {5, 5, 0};
    // Were the voice still attached, the next update would end it as "target lost".
    pom.alive = false;
    audio.Update(0.125f);
    EXPECT_TRUE(h.isPlaying());
    EXPECT_EQ(h.position(), Vector3(9, 9, 0));
}

TEST_F(AudioSystemTest, AttachingToAGoneTargetPlaysNothing) {
    FakeObject dead{{}, false};
    EXPECT_TRUE(audio.PlayAttached("SE_GMK_Coin", dead.Target("Dead")).isNull());
    // A target without a query function yields no position, so it is refused like a dead one.
    EXPECT_TRUE(audio.PlayAttached("SE_GMK_Coin", SoundTarget{"NoQuery", {}}).isNull());
    EXPECT_EQ(audio.activeVoiceCount(), 0u);
    // Each refusal writes one line, unlike "None", which is ignored without a word.
    EXPECT_EQ(logs.size(), 2u);
}

TEST_F(AudioSystemTest, MissingIdGivesNullHandleAndLogLine) {
    SoundHandle h = audio.PlayAt("SE_E_Cat_Down", {1, 0, 0});
    EXPECT_TRUE(h.isNull());
    EXPECT_FALSE(h.isPlaying());
    // A null handle has serial 0 and resolves to no system, so operations on it return false.
    EXPECT_FALSE(h.Stop());
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0], "sound 'SE_E_Cat_Down' is in no registered bank");
    // The sink hears of the missing id too, in an event without a voice number.
    EXPECT_EQ(Lines(), std::vector<std::string>{"t=0.000 missing SE_E_Cat_Down"});
    EXPECT_TRUE(audio.PlayMusic("BGM_Nope").isNull());
    EXPECT_EQ(audio.currentMusicName(), "");
}

TEST_F(AudioSystemTest, NoneAndEmptyAreNoSoundSilently) {
    FakeObject obj;
    for (const char* id : {"None", ""}) {
        EXPECT_TRUE(audio.Play(id).isNull());
        EXPECT_TRUE(audio.PlayAt(id, {}).isNull());
        // Start returns before it looks at the target, so the query is not run.
        EXPECT_TRUE(audio.PlayAttached(id, obj.Target("Obj")).isNull());
        EXPECT_TRUE(audio.PlayMusic(id).isNull());
    }
    EXPECT_TRUE(sink.events().empty());
    EXPECT_TRUE(logs.empty());
    EXPECT_FALSE(audio.IsPlayingMusic("None"));
}

TEST_F(AudioSystemTest, StaleHandleAfterRecyclingDoesNothing) {
    SoundHandle old = audio.Play("SE_GMK_Coin");
    Run(0.5);
    EXPECT_FALSE(old.isAlive());
    SoundHandle fresh = audio.Play("SE_GMK_Fire_Idling");  // reuses the freed voice
    EXPECT_EQ(audio.activeVoiceCount(), 1u);
    // Slots are handed out last freed first, so both sounds used the same slot and differ only by
    // serial.
    EXPECT_NE(old.voiceId(), fresh.voiceId());

    EXPECT_FALSE(old.isPlaying());
    EXPECT_FALSE(old.isPaused());
    // Each of these calls goes through Get, which compares serials. Without that check they would
    // stop, pause or move the fresh sound.
    EXPECT_FALSE(old.Stop(0));
    EXPECT_FALSE(old.Pause());
    EXPECT_FALSE(old.SetPosition({1, 1, 1}));
    EXPECT_FALSE(static_cast<bool>(old));
    EXPECT_TRUE(fresh.isPlaying());
    EXPECT_FALSE(fresh.isPaused());
    EXPECT_EQ(fresh.position(), std::nullopt);
}

TEST_F(AudioSystemTest, HandleOutlivingItsSystemIsDead) {
    SoundHandle h;
    {
        // This system has no sink and clips off by default, so the sound is silent, but as a loop
        // it stays alive.
        AudioSystem other;
        other.RegisterBank("Stage_Common", &bank);
        h = other.Play("SE_GMK_Fire_Idling");
        EXPECT_TRUE(h.isPlaying());
        EXPECT_FALSE(audio.IsPlayingMusic("SE_GMK_Fire_Idling"));
    }
    // The destructor took the system off the list of live ones, so the handle finds null instead
    // of a destroyed object.
    EXPECT_FALSE(h.isAlive());
    EXPECT_FALSE(h.Stop());
}

TEST_F(AudioSystemTest, StopFadeTiming) {
    SoundHandle byDefault = audio.Play("SE_GMK_Fire_Idling");  // item fade 0.25
    SoundHandle given = audio.Play("SE_GMK_Fire_Idling");
    SoundHandle atOnce = audio.Play("SE_GMK_Fire_Idling");
    SoundHandle clipEnds = audio.Play("SE_GMK_Coin");  // 0.5 s clip, bank fade 0.5
    // Stops come at t=0.25, when the coin has 0.25 s of clip left, less than its fade of 0.5 s.
    Run(0.25);
    EXPECT_TRUE(byDefault.Stop());
    EXPECT_TRUE(given.Stop(0.75f));
    // A fade of 0 gives a stop and an end in the same call, as the lines for h=3 show.
    EXPECT_TRUE(atOnce.Stop(0));
    EXPECT_TRUE(clipEnds.Stop());
    EXPECT_FALSE(atOnce.isAlive());
    EXPECT_TRUE(byDefault.isPlaying());  // fading out still sounds

    Run(0.125);
    EXPECT_TRUE(byDefault.isAlive());
    Run(0.125);  // t=0.5
    EXPECT_FALSE(byDefault.isAlive());
    EXPECT_FALSE(clipEnds.isAlive());  // its clip ran out before the fade
    EXPECT_TRUE(given.isAlive());

    // Of the 0.75 s begun at t=0.25, 0.5 s are left, so the request returns true but changes
    // nothing and adds no stop line.
    EXPECT_TRUE(given.Stop(2.0f));  // a longer fade does not prolong it
    Run(0.25);
    EXPECT_TRUE(given.isAlive());
    // At t=0.75 there are 0.25 s left; 0.125 is less, so it takes over and is reported as a second
    // stop.
    EXPECT_TRUE(given.Stop(0.125f));  // a shorter one shortens it
    Run(0.125);
    EXPECT_FALSE(given.isAlive());

    // At t=0.500 two voices end in the same update, listed in slot order: h=1 before h=4.
    std::vector<std::string> want = {
        "t=0.250 stop SE_GMK_Fire_Idling h=1 fade=0.250",
        "t=0.250 stop SE_GMK_Fire_Idling h=2 fade=0.750",
        "t=0.250 stop SE_GMK_Fire_Idling h=3 fade=0.000",
        "t=0.250 end SE_GMK_Fire_Idling h=3",
        "t=0.250 stop SE_GMK_Coin h=4 fade=0.500",
        "t=0.500 end SE_GMK_Fire_Idling h=1",
        "t=0.500 end SE_GMK_Coin h=4",
        "t=0.750 stop SE_GMK_Fire_Idling h=2 fade=0.125",
        "t=0.875 end SE_GMK_Fire_Idling h=2",
    };
    std::vector<std::string> lines = Lines();
    lines.erase(lines.begin(), lines.begin() + 4);  // the four plays
    EXPECT_EQ(lines, want);
}

TEST_F(AudioSystemTest, PauseHoldsTheSoundAndResumeContinues) {
    SoundHandle h = audio.Play("SE_GMK_Coin");
    Run(0.25);
    EXPECT_TRUE(h.Pause());
    EXPECT_FALSE(h.Pause());  // already paused
    EXPECT_TRUE(h.isPaused());
    EXPECT_FALSE(h.isPlaying());
    EXPECT_TRUE(h.isAlive());
    // The system's clock moves on by 5 s, but the voice keeps the 0.25 s of clip it had left when
    // it was paused.
    Run(5.0);
    EXPECT_TRUE(h.isAlive());
    EXPECT_TRUE(h.Resume());
    EXPECT_FALSE(h.Resume());
    Run(0.125);
    EXPECT_TRUE(h.isPlaying());
    Run(0.125);  // the remaining quarter second
    EXPECT_FALSE(h.isAlive());

    // Stopping a paused sound ends it at once: there is nothing to fade.
    SoundHandle loop = audio.Play("SE_GMK_Fire_Idling");
    loop.Pause();
    EXPECT_TRUE(loop.Stop());
    EXPECT_FALSE(loop.isAlive());

    std::vector<std::string> lines = Lines();
    // Index 0 is the play line, which this test does not check.
    EXPECT_EQ(lines[1], "t=0.250 pause SE_GMK_Coin h=1");
    EXPECT_EQ(lines[2], "t=5.250 resume SE_GMK_Coin h=1");
    EXPECT_EQ(lines[3], "t=5.500 end SE_GMK_Coin h=1");
}

TEST_F(AudioSystemTest, DelayAndPitchShapeTheTimeline) {
    SoundHandle late = audio.PlayAt("SE_Delayed", {0, 1, 0});
    SoundHandle fast = audio.Play("SE_Fast");  // 1 s clip at pitch 2
    EXPECT_TRUE(late.isPlaying());  // scheduled counts as playing
    // The fast clip lasts 1 / 2 = 0.5 s. The late one has started at t=0.25 and is halfway
    // through.
    Run(0.5);
    EXPECT_FALSE(fast.isAlive());
    // A delay of 0.25 s plus a clip of 0.5 s ends at t=0.75.
    Run(0.25);
    EXPECT_FALSE(late.isAlive());
    // SE_Delayed was requested first and is h=1, but its play line comes second, because the event
    // waits for the delay.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "t=0.000 play SE_Fast bank=Stage_Common clip=se/fast.wav pitch=2 h=2",
                           "t=0.250 play SE_Delayed bank=Stage_Common clip=se/late.wav at=(0,1,0) h=1",
                           "t=0.500 end SE_Fast h=2",
                           "t=0.750 end SE_Delayed h=1",
                       }));
}

TEST_F(AudioSystemTest, StoppingDuringTheDelayNeverSounds) {
    SoundHandle late = audio.Play("SE_Delayed");
    audio.Update(0.125f);
    EXPECT_TRUE(late.Stop());
    EXPECT_FALSE(late.isAlive());
    Run(1.0);
    // Stopping in the delay records a stop and an end, with no play before them.
    for (const AudioEvent& e : sink.events()) EXPECT_NE(e.op, AudioOp::Play);
}

TEST_F(AudioSystemTest, LoopRunsUntilStopped) {
    SoundHandle loop = audio.Play("SE_GMK_Fire_Idling");
    // Far longer than the 1 s clip: Update does not count down clip time for loops.
    Run(60.0, 1.0f / 60.0f);
    EXPECT_TRUE(loop.isPlaying());
    loop.Stop(0);
    EXPECT_FALSE(loop.isAlive());
}

TEST_F(AudioSystemTest, ClipTimeEndsOnTimeAtSixtyFramesPerSecond) {
    SoundHandle h = audio.Play("VO_A");  // 1 s
    // After 59 steps about 0.017 s of the clip are left; the sixtieth brings it within the
    // system's time tolerance of zero.
    for (int i = 0; i < 59; ++i) audio.Update(1.0f / 60.0f);
    EXPECT_TRUE(h.isAlive());
    audio.Update(1.0f / 60.0f);
    EXPECT_FALSE(h.isAlive());
}

TEST_F(AudioSystemTest, IgnoresTheGameTimeScale) {
    // The caller passes unscaled time: with the game paused (time scale 0) the
    // frame's unscaled delta still advances every sound.
    const float timeScale = 0.0f;
    const float unscaledDt = 0.125f;
    const float scaledDt = unscaledDt * timeScale;
    SoundHandle h = audio.Play("SE_GMK_Coin");
    for (int i = 0; i < 4; ++i) audio.Update(unscaledDt);
    EXPECT_FALSE(h.isAlive());
    EXPECT_EQ(scaledDt, 0.0f);
    EXPECT_DOUBLE_EQ(audio.time(), 0.5);
    // Negative steps are taken as 0, so the clock stays where it was.
    audio.Update(-1.0f);  // never runs backwards
    EXPECT_DOUBLE_EQ(audio.time(), 0.5);
}

TEST_F(AudioSystemTest, MusicReplacesAndReportsWhatPlays) {
    SoundHandle stage = audio.PlayMusic("BGM_Stage");
    EXPECT_EQ(audio.currentMusicName(), "BGM_Stage");
    EXPECT_TRUE(audio.IsPlayingMusic("BGM_Stage"));
    EXPECT_FALSE(audio.IsPlayingMusic("BGM_Menu"));
    EXPECT_FALSE(audio.IsPlayingMusic("SE_GMK_Coin"));
    EXPECT_EQ(audio.currentMusic(), stage);
    Run(1.0);

    // With its 3 s delay the track would start at t=4; as music it starts at once and ends at t=1
    // + 2 = 3.
    SoundHandle clear = audio.PlayMusic("BGM_StageClear");  // its item delay does not apply
    EXPECT_FALSE(stage.isAlive());
    EXPECT_TRUE(audio.IsPlayingMusic("BGM_StageClear"));
    EXPECT_FALSE(audio.IsPlayingMusic("BGM_Stage"));
    Run(2.0);  // a one-shot track ends and leaves no current music
    EXPECT_FALSE(clear.isAlive());
    EXPECT_EQ(audio.currentMusicName(), "");

    SoundHandle menu = audio.PlayMusic("BGM_Menu");
    EXPECT_TRUE(audio.StopMusic(0.5f));
    EXPECT_FALSE(audio.IsPlayingMusic("BGM_Menu"));  // stopping: no longer current
    EXPECT_TRUE(menu.isAlive());
    // Nothing is current any more, so there is nothing to stop, although the menu track is still
    // fading.
    EXPECT_FALSE(audio.StopMusic());
    Run(0.5);
    EXPECT_FALSE(menu.isAlive());

    audio.PlayMusic("BGM_Stage");
    EXPECT_TRUE(audio.StopMusic());  // the item's fade of one second
    Run(0.875);
    // 0.125 s of the fade are left, and a fading voice still counts as active.
    EXPECT_EQ(audio.activeVoiceCount(), 1u);
    Run(0.125);
    EXPECT_EQ(audio.activeVoiceCount(), 0u);

    // A replaced track gets a stopmusic with fade 0 and an end noted "replaced"; a track that
    // faded out ends without a note.
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "t=0.000 music BGM_Stage bank=Stage_Common clip=bgm/stage.ogg loop h=1",
                           "t=1.000 stopmusic BGM_Stage h=1 fade=0.000",
                           "t=1.000 end BGM_Stage h=1 (replaced)",
                           "t=1.000 music BGM_StageClear bank=Stage_Common clip=bgm/clear.ogg vol=0.5 h=2",
                           "t=3.000 end BGM_StageClear h=2",
                           "t=3.000 music BGM_Menu bank=Stage_Common clip=bgm/menu.ogg loop h=3",
                           "t=3.000 stopmusic BGM_Menu h=3 fade=0.500",
                           "t=3.500 end BGM_Menu h=3",
                           "t=3.500 music BGM_Stage bank=Stage_Common clip=bgm/stage.ogg loop h=4",
                           "t=3.500 stopmusic BGM_Stage h=4 fade=1.000",
                           "t=4.500 end BGM_Stage h=4",
                       }));
}

TEST_F(AudioSystemTest, PlayingTheSameMusicAgainRestartsIt) {
    SoundHandle first = audio.PlayMusic("BGM_Menu");
    // The same id is not treated as already playing: the first voice ends and the track starts
    // over with a new handle.
    SoundHandle second = audio.PlayMusic("BGM_Menu");
    EXPECT_FALSE(first.isAlive());
    EXPECT_TRUE(second.isPlaying());
    EXPECT_TRUE(audio.IsPlayingMusic("BGM_Menu"));
    // StopVoice clears the current music whichever way it is reached, by handle or by StopMusic.
    second.Stop(0);  // through the handle, too, it stops being current
    EXPECT_EQ(audio.currentMusicName(), "");
}

TEST_F(AudioSystemTest, SilentItemRunsItsCourseAndIsLoggedOncePerId) {
    audio.PlayAt("SE_Silent", {1, 0, 0});
    SoundHandle once = audio.PlayAt("SE_Silent", {1, 0, 0});
    SoundHandle loop = audio.Play("SE_SilentLoop");
    EXPECT_FALSE(once.isNull());
    EXPECT_TRUE(once.isPlaying());
    // Without a clip the running time is 0, so a single step ends the sound; a loop skips that
    // test.
    audio.Update(0.125f);
    EXPECT_FALSE(once.isAlive());
    EXPECT_TRUE(loop.isPlaying());
    EXPECT_TRUE(loop.Stop(0));
    // Three plays but two lines: the second SE_Silent finds its bank and name already reported.
    ASSERT_EQ(logs.size(), 2u);
    EXPECT_EQ(logs[0], "sound 'SE_Silent' of bank 'Stage_Common' has no clip: it plays silently");
    EXPECT_EQ(Lines()[0], "t=0.000 silent SE_Silent bank=Stage_Common at=(1,0,0) h=1");
    EXPECT_EQ(Lines()[2], "t=0.000 silent SE_SilentLoop bank=Stage_Common loop h=3");
}

TEST_F(AudioSystemTest, SubItemSelection) {
    // Four plays of three sub-items show the counter wrapping back to the first.
    for (int i = 0; i < 4; ++i) audio.Play("SE_Seq");
    std::vector<std::string> clips;
    for (const AudioEvent& e : sink.events()) clips.push_back(e.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"a.wav", "b.wav", "c.wav", "a.wav"}));

    // Random picks follow the weights and repeat for the same seed.
    auto draw = [this](std::uint32_t seed) {
        sink.Clear();
        audio.SetRandomSeed(seed);
        std::string picks;
        for (int i = 0; i < 400; ++i) {
            audio.Play("SE_Rand").Stop(0);
            // Each round records play, stop and end, so the play is third from the back. The first
            // letter of its clip, x or y, tells the pick.
            picks += sink.events()[sink.events().size() - 3].clip[0];
        }
        return picks;
    };
    std::string a = draw(7);
    // Setting the seed puts the generator back in the same state, so the 400 draws repeat exactly.
    EXPECT_EQ(a, draw(7));
    auto ys = std::count(a.begin(), a.end(), 'y');
    // Weights 1 and 3 give y about 300 times in 400. The seed is fixed, so the count does not vary
    // from run to run.
    EXPECT_GT(ys, 250);
    EXPECT_LT(ys, 350);
}

TEST_F(AudioSystemTest, CategoryVoiceLimitEndsTheOldest) {
    SoundHandle a = audio.Play("VO_A");
    audio.Update(0.125f);
    SoundHandle b = audio.Play("VO_A");
    // Two VO voices are alive at a limit of 2, so the one with the lowest serial ends before this
    // one starts. That puts the end at index 2, after the plays of a and b.
    SoundHandle c = audio.Play("VO_A");
    EXPECT_FALSE(a.isAlive());
    EXPECT_TRUE(b.isPlaying());
    EXPECT_TRUE(c.isPlaying());
    EXPECT_EQ(Lines()[2], "t=0.125 end VO_A h=1 (voice limit)");
    audio.Play("SE_GMK_Coin");  // other categories are not limited
    EXPECT_EQ(audio.activeVoiceCount(), 3u);
}

TEST_F(AudioSystemTest, BankRegistration) {
    EXPECT_FALSE(audio.RegisterBank("Stage_Common", &bank));  // already there
    EXPECT_FALSE(audio.RegisterBank("None", &bank));
    EXPECT_FALSE(audio.RegisterBank("Menu", nullptr));
    EXPECT_FALSE(audio.UnregisterBank("Menu"));
    // Each of the four refusals above writes one line.
    EXPECT_EQ(logs.size(), 4u);

    // A second bank with the same id: the first registered wins while it exists.
    auto menu = SoundBankData::Parse(
        R"({"bank":"Menu","categories":[{"name":"SE","items":[
             {"name":"SE_GMK_Coin","clip":{"path":"menu/coin.wav","length":1}},
             {"name":"SE_UI_Decision","clip":{"path":"ui/ok.wav","length":1}}]}]})");
    ASSERT_TRUE(menu);
    ASSERT_TRUE(audio.RegisterBank("Menu", &*menu));
    EXPECT_TRUE(audio.IsBankRegistered("Menu"));
    SoundHandle coin = audio.Play("SE_GMK_Coin");
    SoundHandle ok = audio.Play("SE_UI_Decision");
    SoundHandle music = audio.PlayMusic("BGM_Stage");
    EXPECT_EQ(sink.events()[0].clip, "se/coin.wav");
    EXPECT_EQ(sink.events()[1].bank, "Menu");

    // Unregistering ends the bank's sounds; its ids then play nothing.
    ASSERT_TRUE(audio.UnregisterBank("Stage_Common"));
    EXPECT_FALSE(coin.isAlive());
    EXPECT_FALSE(music.isAlive());
    EXPECT_EQ(audio.currentMusicName(), "");
    EXPECT_TRUE(ok.isPlaying());
    // Indices 0 to 2 are the three starts, so the first voice ended by unregistering is at 3.
    EXPECT_EQ(Lines()[3], "t=0.000 end SE_GMK_Coin h=1 (bank unloaded)");
    EXPECT_TRUE(audio.Play("BGM_Stage").isNull());
    // The search now gets past the missing first bank and finds the same id in the second.
    EXPECT_EQ(audio.Play("SE_GMK_Coin").isNull(), false);  // now from Menu
    EXPECT_EQ(sink.events().back().clip, "menu/coin.wav");
    // The data in menu is local to this test, so its registration is taken back before it is
    // destroyed.
    audio.UnregisterBank("Menu");
}

// What a sound output sees of the banks, and what a system without one records.
struct ClipCounter final : IAudioSink {
    std::vector<std::string> calls;
    void OnAudioEvent(const AudioEvent&) override {}
    void OnLoadClips(const std::string& bank, const SoundBankData& data) override {
        // Notes both the name the bank was registered under and the name in its data, so a mix-up
        // of the two would show.
        calls.push_back("load " + bank + " " + data.name());
    }
    void OnUnloadClips(const std::string& bank) override { calls.push_back("unload " + bank); }
};

TEST_F(AudioSystemTest, ReadyBanksHandTheirClipsToTheOutput) {
    ClipCounter out;
    audio.SetSink(&out);
    EXPECT_TRUE(audio.LoadBankClips("Stage_Common"));
    EXPECT_FALSE(audio.LoadBankClips("Menu"));  // not registered
    EXPECT_TRUE(audio.UnregisterBank("Stage_Common"));
    // The refused "Menu" call left no trace: the sink saw one load and one unload.
    EXPECT_EQ(out.calls, (std::vector<std::string>{"load Stage_Common Stage_Common", "unload Stage_Common"}));
}

TEST_F(AudioSystemTest, WithClipsOffSoundIdsAreRecordedOnlyAndNothingDecodes) {
    ClipCounter out;
    audio.SetSink(&sink);
    audio.SetClipsEnabled(false);
    SoundHandle coin = audio.PlayAt("SE_GMK_Coin", {1, 2, 0});
    SoundHandle fast = audio.Play("SE_Fast");
    SoundHandle fire = audio.Play("SE_GMK_Fire_Idling");
    audio.PlayMusic("BGM_Stage");
    // One short step is enough, since with clips off no voice gets a clip length.
    audio.Update(1.0f / 60.0f);
    EXPECT_FALSE(coin.isAlive());  // over by the next frame, whatever its clip's length
    EXPECT_FALSE(fast.isAlive());
    EXPECT_TRUE(fire.isPlaying());  // loops still loop
    EXPECT_EQ(audio.currentMusicName(), "BGM_Stage");
    EXPECT_EQ(Lines()[0], "t=0.000 silent SE_GMK_Coin bank=Stage_Common at=(1,2,0) h=1");
    // Pitch is still reported, although there is no clip time for it to scale.
    EXPECT_EQ(Lines()[1], "t=0.000 silent SE_Fast bank=Stage_Common pitch=2 h=2");
    // Silent music keeps its own kind of event; only the clip is missing from the line.
    EXPECT_EQ(Lines()[3], "t=0.000 music BGM_Stage bank=Stage_Common loop h=4");
    EXPECT_TRUE(logs.empty());
    audio.SetSink(&out);
    audio.LoadBankClips("Stage_Common");
    audio.UnregisterBank("Stage_Common");
    // With clips off the sink is told neither of the load nor of the unload, though both calls are
    // made on a registered bank.
    EXPECT_TRUE(out.calls.empty());
}

TEST_F(AudioSystemTest, ListenerMovesAreReported) {
    audio.SetListenerPosition({1, 2, -10});
    // The same position again adds no second event.
    audio.SetListenerPosition({1, 2, -10});
    EXPECT_EQ(audio.listenerPosition(), Vector3(1, 2, -10));
    EXPECT_EQ(Lines(), std::vector<std::string>{"t=0.000 listener at=(1,2,-10)"});
}

TEST_F(AudioSystemTest, TargetQueryMayPlayAndStopSounds) {
    // Callbacks run inside Update: re-entrant plays and stops must be safe.
    SoundHandle self;
    int calls = 0;
    SoundTarget target{"Busy", [&]() -> std::optional<Vector3> {
                           ++calls;
                           // The first call comes from PlayAttached, the second from the first
                           // Update. By then 32 + 1 + 32 = 65 voices are alive, more than the 64
                           // reserved, so the voice storage grows while Update is in the middle of
                           // its pass.
                           for (int i = 0; i < 32; ++i) audio.Play("SE_GMK_Coin");
                           // Ends the very voice whose target is being asked, so Update must
                           // notice that the slot has changed hands or is free.
                           if (calls == 2) self.Stop(0);
                           return Vector3{};
                       }};
    self = audio.PlayAttached("SE_GMK_Fire_Idling", target);
    audio.Update(0.125f);
    // The voice is gone by now, so the target is not asked again and calls stays at 2.
    audio.Update(0.125f);
    EXPECT_FALSE(self.isAlive());
    EXPECT_EQ(calls, 2);
}

// More voices than the system makes room for at its start, and names longer than
// the room its reused events start with: all play, end and are reported whole.
TEST_F(AudioSystemTest, ManyVoicesAndLongNamesPlayAndEndWhole) {
    // 200 characters against the 64 that the events have room for at the start.
    const std::string longName(200, 'n');
    FakeObject thing{{1, 0, 0}};
    std::vector<SoundHandle> handles;
    // The SE category sets no maxVoices, so none of the 150 makes room for another.
    for (int i = 0; i < 150; ++i) handles.push_back(audio.Play("SE_GMK_Coin"));
    handles.push_back(audio.PlayAttached("SE_GMK_Fire_Idling", thing.Target(longName)));
    EXPECT_EQ(audio.activeVoiceCount(), 151u);
    Run(0.5);
    EXPECT_EQ(audio.activeVoiceCount(), 1u);
    for (int i = 0; i < 150; ++i) EXPECT_FALSE(handles[static_cast<std::size_t>(i)].isAlive());
    EXPECT_TRUE(handles.back().isPlaying());
    // The 150 coins fill indices 0 to 149, so 150 is the start of the attached loop.
    EXPECT_EQ(sink.events()[150].target, longName);

    // Freed slots serve new voices; old handles stay dead.
    SoundHandle again = audio.Play("SE_GMK_Coin");
    EXPECT_TRUE(again.isPlaying());
    EXPECT_FALSE(handles[0].isAlive());
    EXPECT_EQ(audio.activeVoiceCount(), 2u);
    // The long name also has to come through whole as a missing id, both in the log line and in
    // the event.
    EXPECT_EQ(audio.PlayAt(longName, {0, 0, 0}).isNull(), true);
    EXPECT_EQ(logs.back(), "sound '" + longName + "' is in no registered bank");
    EXPECT_EQ(sink.events().back().id, longName);
}

// A sequence starts again from its first sub-item once its bank comes back.
TEST_F(AudioSystemTest, SequenceRestartsWhenItsBankIsRegisteredAgain) {
    audio.Play("SE_Seq");
    audio.Play("SE_Seq");
    // Drops the counter, which stood at 2; had it stayed, the next pick would be c.wav.
    ASSERT_TRUE(audio.UnregisterBank("Stage_Common"));
    ASSERT_TRUE(audio.RegisterBank("Stage_Common", &bank));
    // Leaves only the plays after the second registration in the list compared below.
    sink.Clear();
    audio.Play("SE_Seq");
    audio.Play("SE_Seq");
    std::vector<std::string> clips;
    for (const AudioEvent& e : sink.events()) clips.push_back(e.clip);
    EXPECT_EQ(clips, (std::vector<std::string>{"a.wav", "b.wav"}));
}

}  // namespace
}  // namespace engine
