// Shots of the real player in a stage: a fit counts on Pom's own combo, a miss
// resets it, and a puddle's effect stops shots and hides the cursor.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "player/fit/fit_combo_manager.h"
#include "actions/shot_target/shot_target_base.h"
#include "actions/shot_target/shot_target_manager.h"
#include "engine/audio/recording_audio_sink.h"
#include "foundation/sound/world_audio.h"
#include "tests/player_run/player_road_stage.h"

namespace {

class PlayerShotStageTest : public player_run_test::PlayerRoadStageTest {
protected:
    void SetUp() override {
        PlayerRoadStageTest::SetUp();
        WorldAudio::Of(*world).SetSink(&_sink);
    }
    void TearDown() override {
        WorldAudio::Of(*world).SetSink(nullptr);
        PlayerRoadStageTest::TearDown();
    }

    // A tap on the action half: pressed, then released (the release shoots).
    void TapShot() {
        Press(kActionHalf, 2);
        Frame(2);
        Release(kActionHalf, 2);
        Frame();
    }
    std::vector<std::string> Sounds(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& e : _sink.events()) {
            const bool played = e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent ||
                                e.op == engine::AudioOp::Missing;
            if (played && e.id.starts_with(prefix)) out.push_back(e.id);
        }
        return out;
    }
    // The stage's shot target nearest to x.
    ShotTargetBase* TargetNear(float x) const {
        ShotTargetBase* best = nullptr;
        for (const auto& ref : ShotTargetManager::Current()->allTargets()) {
            ShotTargetBase* t = ref.Get();
            if (t != nullptr &&
                (best == nullptr || std::fabs(t->transform().position().x - x) <
                                        std::fabs(best->transform().position().x - x))) {
                best = t;
            }
        }
        return best;
    }

private:
    engine::RecordingAudioSink _sink;
};

TEST_F(PlayerShotStageTest, AShotFitCountsOnPomsComboAndAMissResetsIt) {
    ASSERT_TRUE(StartRun(false));
    const FitComboManager* combo = player->fitComboManager();
    ASSERT_NE(combo, nullptr);
    std::vector<int> happies;
    auto sub = manager->gameEvent()->onGetHappy().Subscribe([&](int h) { happies.push_back(h); });
    player->SetSystemMovePause(true);

    // The far-depth target (x 63.4), locked on from where Pom stands.
    ShotTargetBase* far = TargetNear(63.4f);
    ASSERT_NE(far, nullptr);
    const int base = far->happyAmount();
    PlacePom(60.0f, 30);
    TapShot();
    ASSERT_TRUE(RunUntil([&] { return far->isFitAlready(); }, 60));
    EXPECT_EQ(Sounds("SE_POM_CMN_KedamaShotFit").size(), 1u);
    const int paid = static_cast<int>(std::lround(static_cast<double>(base) * combo->GetHappyRate(1)));
    EXPECT_EQ(happies, std::vector<int>{paid});
    EXPECT_EQ(combo->curComboNum(), 1) << "the fit counts on Pom's own combo";
    EXPECT_EQ(player->maxKedamaShotCombo(), 1);

    // Back where no target is in reach: the kedama flies to its end and misses.
    PlacePom(30.0f, 30);
    TapShot();
    ASSERT_TRUE(RunUntil([&] { return combo->curComboNum() == 0; }, 120)) << "a miss resets the combo";
    EXPECT_EQ(player->maxKedamaShotCombo(), 1) << "the highest combo stays";
}

TEST_F(PlayerShotStageTest, UnderAPuddlesEffectPomNeitherShootsNorShowsTheCursor) {
    ASSERT_TRUE(StartRun(false));
    player->SetSystemMovePause(true);
    ASSERT_NE(cursor(), nullptr);
    PlacePom(60.0f, 30);
    ASSERT_TRUE(cursor()->gameObject().activeSelf()) << "a target in reach shows the cursor";

    // The hub's puddle flag, as a puddle raises it.
    manager->gameEvent()->SetInMizutamari(true);
    Frame(2);
    ASSERT_NE(player->abnormalStatus(), nullptr);
    EXPECT_TRUE(player->abnormalStatus()->receiveEffect());
    EXPECT_FALSE(cursor()->gameObject().activeSelf());
    const std::size_t shotsBefore = Sounds("SE_POM_CMN_KedamaShot").size();
    TapShot();
    Frame(30);
    EXPECT_EQ(Sounds("SE_POM_CMN_KedamaShot").size(), shotsBefore) << "no kedama leaves";
    EXPECT_FALSE(TargetNear(63.4f)->isFitAlready());
    EXPECT_EQ(player->fitComboManager()->curComboNum(), 0);
}

}  // namespace
