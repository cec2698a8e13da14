/*
 * Tests of the fader and sprite tracks, the director's play states and the rejection of bad
 * timeline data. Small builders make the clip and track JSON, and TimelineAsset reads it as it
 * would read real data. The fixture binds the single track to an image, starts the director, then
 * moves the play head by hand and reads back what the track wrote. Play must come before the
 * sampling helpers. Several tests sample in a deliberate order, because a gap between clips shows
 * what an earlier sample left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/graphic.h"
#include "foundation/timeline/timeline_registration.h"

namespace {

using engine::Color;
using engine::Json;
using engine::timeline::PlayableDirector;
using engine::timeline::PlayState;
using engine::timeline::TimelineAsset;

// Type 0 fades in, with the cover's opacity going from 1 to 0, and type 1 fades out, from 0 to 1.
// A null colour leaves the "_color" key out altogether, so the clip falls back on its kind's own
// colour.
Json Fade(double start, double end, const std::string& kind, int type, Json color = nullptr) {
    Json asset = {{"type", "Nu.Timeline." + kind}, {"_type", type}};
    if (!color.is_null()) asset["_color"] = color;
    return {{"start", start}, {"end", end}, {"asset", asset}};
}

Json Sprite(double start, double end, const std::string& sprite) {
    return {{"start", start},
            {"end", end},
            {"asset", {{"type", "Nu.Timeline.SpriteSetterPlayableAsset"}, {"_sprite", sprite}}}};
}

// Builds an asset with one track. Its name "Track" is the key that the fixture passes to
// SetBinding, so the two must stay equal.
std::unique_ptr<TimelineAsset> Timeline(const std::string& trackType, Json clips, double duration = 10.0) {
    Json j = {{"name", "test"},
              {"duration", duration},
              {"tracks", Json::array({{{"name", "Track"}, {"type", trackType}, {"clips", clips}}})}};
    auto asset = std::make_unique<TimelineAsset>();
    engine::SerializationContext ctx;
    // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void. After a
    // failed read the asset is still returned.
    EXPECT_TRUE(asset->ReadAsset(j, ctx));
    return asset;
}

// A director with the track bound to a UI image, played from 0 and then
// evaluated at the given times.
class TrackFixture : public ::testing::Test {
protected:
    // The half-transparent grey and the sprite "before" differ from what the tracks write, so an
    // untouched image can be told from a written one. Registration runs again for each test on the
    // same main registry and so has to tolerate repeats.
    void SetUp() override {
        RegisterTimelineComponents(engine::ComponentRegistry::Main());
        auto* o = world.CreateGameObject("Director");
        director = o->AddComponent<PlayableDirector>();
        image = world.CreateGameObject("Image")->AddComponent<engine::ui::Image>();
        image->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
        image->SetSprite("before");
    }
    // The director gets the address of the asset, so callers keep the owning pointer alive while
    // they sample. The ASSERT leaves only this helper; the calling test goes on.
    void Play(const TimelineAsset& asset, bool bind = true) {
        director->SetPlayableAsset(&asset);
        if (bind) director->SetBinding("Track", image);
        ASSERT_TRUE(director->Play());
    }
    // Samples without ticking the world, so the result depends on the given time and not on frame
    // steps. Times may go backwards.
    Color At(double t) {
        director->SetTime(t);
        director->Evaluate();
        return image->color();
    }
    std::string SpriteAt(double t) {
        director->SetTime(t);
        director->Evaluate();
        return image->sprite();
    }

    // GoogleTest builds a new fixture for each test, so no world, director or image carries over.
    engine::World world;
    PlayableDirector* director = nullptr;
    engine::ui::Image* image = nullptr;
};

void ExpectColor(Color c, Color want, const std::string& what) {
    EXPECT_NEAR(c.r, want.r, 1e-6) << what;
    EXPECT_NEAR(c.g, want.g, 1e-6) << what;
    EXPECT_NEAR(c.b, want.b, 1e-6) << what;
    EXPECT_NEAR(c.a, want.a, 1e-6) << what;
}

// Opacity is linear in the clip's progress. At 1.25 the 1–2 fade-in is a quarter done, giving 1 -
// 0.25 = 0.75; at 5.0 the 4–6 fade-out is half done, giving 0.5.
TEST_F(TrackFixture, FaderFollowsItsClipsAtThePlayHead) {
    // Black fade-in 1–2 s, white fade-out 4–6 s, a red (FadeOut) clip 8–9 s.
    auto asset =
        Timeline("Nu.Timeline.FaderTrack",
                 Json::array({Fade(1, 2, "BlackFaderPlayableAsset", 0), Fade(4, 6, "WhiteFaderPlayableAsset", 1),
                              Fade(8, 9, "FaderPlayableAsset", 1, Json::array({1, 0, 0, 1}))}));
    Play(*asset);
    struct Case {
        double t;
        Color want;
        const char* what;
    };
    // The order matters for the gaps: 3.0 expects the opacity 0 left at 2.0, and 7.0 the opacity 1
    // left at 6.0. The last case goes back into the first clip to show that it is evaluated
    // afresh.
    const std::vector<Case> cases = {
        {0.5, {0, 0, 0, 0}, "before the first clip: its colour, clear"},
        {1.0, {0, 0, 0, 1}, "fade-in start"},
        {1.5, {0, 0, 0, 0.5f}, "fade-in half way"},
        {2.0, {0, 0, 0, 0}, "exactly at a fade-in's end: 0"},
        {3.0, {1, 1, 1, 0}, "between clips: the next clip's colour at the last opacity"},
        {5.0, {1, 1, 1, 0.5f}, "white fade-out half way"},
        {6.0, {1, 1, 1, 1}, "exactly at a fade-out's end: 1"},
        {7.0, {1, 0, 0, 1}, "the held screen takes the next clip's colour"},
        {9.5, {1, 0, 0, 1}, "after the last clip its end state holds"},
        {1.25, {0, 0, 0, 0.75f}, "the play head moved back"},
    };
    for (const Case& c : cases) ExpectColor(At(c.t), c.want, c.what);
}

TEST_F(TrackFixture, FaderEdgeCases) {
    // Overlapping clips: the earlier in track order wins while it covers the play head.
    auto overlap =
        Timeline("Nu.Timeline.FaderTrack",
                 Json::array({Fade(1, 3, "BlackFaderPlayableAsset", 1), Fade(2, 4, "WhiteFaderPlayableAsset", 0)}));
    Play(*overlap);
    // At 2.5 both clips cover the play head. The black fade-out over 1–3 is at 1.5 / 2 = 0.75,
    // while the white fade-in would give a different colour.
    ExpectColor(At(2.5), {0, 0, 0, 0.75f}, "earlier clip wins");
    // Only the white fade-in over 2–4 is left: progress 1.5 / 2 = 0.75, so the opacity is 1 - 0.75
    // = 0.25.
    ExpectColor(At(3.5), {1, 1, 1, 0.25f}, "then the later one");

    // A white preset whose colour was set to red still fades white.
    auto white = Timeline("Nu.Timeline.FaderTrack",
                          Json::array({Fade(0, 2, "WhiteFaderPlayableAsset", 1, Json::array({1, 0, 0, 1}))}));
    Play(*white);
    ExpectColor(At(1.0), {1, 1, 1, 0.5f}, "white preset");

    // A clip of no length shows its end state from its start (no division by zero).
    auto instant =
        Timeline("Nu.Timeline.FaderTrack",
                 Json::array({Fade(1, 1, "BlackFaderPlayableAsset", 1), Fade(3, 3, "BlackFaderPlayableAsset", 0)}));
    Play(*instant);
    ExpectColor(At(1.0), {0, 0, 0, 1}, "zero-length fade-out at its start");
    ExpectColor(At(3.0), {0, 0, 0, 0}, "zero-length fade-in at its start");

    // No clips: the graph's start clears the image, and no frame writes it.
    auto empty = Timeline("Nu.Timeline.FaderTrack", Json::array());
    Play(*empty);
    // Read straight from the image, not through At, so that the clear is seen before this test
    // evaluates any frame.
    ExpectColor(image->color(), {0, 0, 0, 0}, "cleared at the start");
    // A colour the clear could not have produced, so any later write by the empty track would
    // show.
    image->SetColor({0.25f, 0.5f, 0.75f, 1.0f});
    for (double t : {0.0, 1.0, 5.0}) ExpectColor(At(t), {0.25f, 0.5f, 0.75f, 1.0f}, "no clips");
}

TEST_F(TrackFixture, SpriteTrackKeepsTheLastSpriteOutsideItsClips) {
    auto asset = Timeline("Nu.Timeline.SpriteSetterTrack", Json::array({Sprite(1, 2, "a"), Sprite(3, 4, "b")}));
    Play(*asset);
    // Run in order on one director. 2.5 falls in the gap and keeps "a"; the final 0.0 lies before
    // the first clip yet expects "a" from the step before, because going back does not restore
    // "before".
    const std::vector<std::pair<double, std::string>> cases = {
        {0.5, "before"}, {1.0, "a"}, {2.5, "a"}, {3.5, "b"}, {5.0, "b"}, {1.5, "a"}, {0.0, "a"},
    };
    for (const auto& [t, want] : cases) EXPECT_EQ(SpriteAt(t), want) << "at " << t;
}

TEST_F(TrackFixture, ATrackBoundToNoImageFailsWhenBuilt) {
    for (const char* type : {"Nu.Timeline.FaderTrack", "Nu.Timeline.SpriteSetterTrack"}) {
        // A new capture for each track type, so a message logged for the first type cannot satisfy
        // the check for the second.
        engine::ScopedLogCapture logs;
        auto asset = Timeline(type, Json::array());
        director->SetPlayableAsset(asset.get());
        // Two ways to have no image: first no object at all, then below a component of the wrong
        // type. Both must make Play return false.
        director->SetBinding("Track", nullptr);
        EXPECT_FALSE(director->Play()) << type;
        EXPECT_EQ(director->state(), PlayState::Stopped);
        director->SetBinding("Track", director);  // an object that is no UI image
        EXPECT_FALSE(director->Play()) << type;
        EXPECT_TRUE(logs.Contains("cannot be built"));
    }
}

TEST_F(TrackFixture, DirectorPlaysPausesResumesAndStopsAtTheEnd) {
    // The clip lasts 1 s but the timeline only 0.5 s, so the stop has to come from the asset's
    // duration and not from the clip's end.
    auto asset = Timeline("Nu.Timeline.FaderTrack", Json::array({Fade(0, 1, "BlackFaderPlayableAsset", 1)}), 0.5);
    Play(*asset);
    int stopped = 0;
    auto sub = director->onStopped().Subscribe([&](engine::rx::Unit) { ++stopped; });
    world.Tick(0.1);
    const double t = director->time();
    EXPECT_GT(t, 0.0);
    director->Pause();
    world.Tick(0.1);
    EXPECT_EQ(director->time(), t);
    EXPECT_EQ(director->state(), PlayState::Paused);
    director->Resume();
    // Ten ticks of 0.1 run well past the 0.5 s duration. The time must rest exactly at the end,
    // and the surplus ticks must not report the stop again.
    for (int i = 0; i < 10; ++i) world.Tick(0.1);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_DOUBLE_EQ(director->time(), 0.5);
    EXPECT_EQ(stopped, 1);
}

// Uses no fixture, so it registers the timeline kinds itself. The three tracks have an unknown
// track type, a clip with an unknown asset type, and a clip that ends before it starts.
TEST(TimelineAssetTest, UnknownKindsAreRejectedByName) {
    RegisterTimelineComponents(engine::ComponentRegistry::Main());
    engine::ScopedLogCapture logs;
    for (const Json& track : {Json{{"name", "A"}, {"type", "NoSuchTrack"}},
                              Json{{"name", "A"},
                                   {"type", "Nu.Timeline.FaderTrack"},
                                   {"clips", Json::array({{{"start", 0}, {"end", 1}, {"asset", {{"type", "Nope"}}}}})}},
                              Json{{"name", "A"},
                                   {"type", "Nu.Timeline.FaderTrack"},
                                   {"clips", Json::array({{{"start", 2}, {"end", 1}}})}}}) {
        // A new asset for each track, so nothing from a rejected read reaches the next one.
        TimelineAsset asset;
        engine::SerializationContext ctx;
        EXPECT_FALSE(asset.ReadAsset({{"duration", 1}, {"tracks", Json::array({track})}}, ctx)) << track.dump();
    }
    EXPECT_TRUE(logs.Contains("NoSuchTrack"));
}

}  // namespace
