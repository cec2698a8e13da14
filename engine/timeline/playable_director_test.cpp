/*
 * Checks that a track kind registered by name is built from JSON, driven by a director and given
 * its graph callbacks in order. The mixer writes the calls it receives into the shared list, and
 * the test compares that list with the exact expected sequence. Control runs from registration
 * through ReadAsset to Play, then through world ticks until the director stops by itself.
 */
#include "engine/timeline/playable_director.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/world.h"

namespace engine::timeline {
namespace {

std::vector<std::string> calls;

class RecordingMixer : public PlayableBehaviour {
public:
    void OnGraphStart(Playable& p) override { calls.push_back("start " + std::to_string(p.inputCount)); }
    void OnPlayableDestroy(Playable&) override { calls.push_back("destroy"); }
    void ProcessFrame(Playable&, const FrameData& f, Object* bound) override {
        // Time is logged in rounded tenths of a second, so small floating-point drift such as
        // 0.30000000000000004 still reads as 3.
        calls.push_back("frame " + std::to_string(static_cast<int>(f.time * 10.0 + 0.5)) +
                        (bound != nullptr ? " bound" : ""));
    }
};

class RecordingTrack : public TrackAsset {
public:
    std::unique_ptr<PlayableBehaviour> CreateTrackMixer(PlayableDirector&, GameObject&, int,
                                                        std::string&) const override {
        return std::make_unique<RecordingMixer>();
    }
};

class NoteAsset : public PlayableAsset {
public:
    void Serialize(Archive& ar) override { ar("_note", note); }
    std::string note;
};

TEST(PlayableDirectorTest, CustomTracksByTypeNameGetTheGraphCallsOncePerFrame) {
    TimelineRegistry::RegisterTrack<RecordingTrack>("Test.RecordingTrack");
    TimelineRegistry::RegisterAsset<NoteAsset>("Test.NoteAsset");
    TimelineAsset asset;
    SerializationContext ctx;
    Json clip = {{"start", 0.0}, {"end", 0.2}, {"asset", {{"type", "Test.NoteAsset"}, {"_note", "hi"}}}};
    ASSERT_TRUE(asset.ReadAsset(
        {{"name", "t"},
         {"duration", 0.3},
         {"tracks",
          Json::array({{{"name", "R"}, {"type", "Test.RecordingTrack"}, {"clips", Json::array({clip, clip})}}})}},
        ctx));
    EXPECT_EQ(static_cast<const NoteAsset*>(asset.tracks()[0]->clips()[1].asset.get())->note, "hi");

    // The asset is declared before the world and so destroyed after it, which keeps the pointer
    // given to the director valid.
    World world;
    auto* director = world.CreateGameObject("D")->AddComponent<PlayableDirector>();
    director->SetPlayableAsset(&asset);
    director->SetBinding("R", director);
    calls.clear();
    ASSERT_TRUE(director->Play());
    EXPECT_EQ(director->state(), PlayState::Playing);
    world.Tick(0.1);
    director->Pause();
    // This tick falls inside the pause and must log no frame.
    world.Tick(0.1);
    director->Resume();
    world.Tick(0.1);
    world.Tick(0.1);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    // The 2 is the track's clip count. The three unpaused ticks give frames 1 to 3, and the frame
    // at time 0 comes before them.
    EXPECT_EQ(calls, (std::vector<std::string>{"start 2", "frame 0 bound", "frame 1 bound", "frame 2 bound",
                                               "frame 3 bound", "destroy"}));
}

}  // namespace
}  // namespace engine::timeline
