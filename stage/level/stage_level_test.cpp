/*
 * Checks the speed levels, the light's per-episode strength and the effect pools. The level tests
 * feed distances to a bare StageLevel and compare ratios. The light test builds its object from
 * inline JSON, while the pool test loads the real game template and ticks a world so that Start
 * runs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/pool/pool_registration.h"
#include "stage/level/stage_common_effect_pool.h"
#include "stage/level/stage_level.h"
#include "stage/level/stage_light.h"
#include "stage/level/stage_service_components.h"
#include "tests/support/game_assets.h"

namespace {

using Level = StageLevel::LevelData;

// Stretches of 100 and 200 units, so a blend that used the wrong stretch length would show up in
// the expected values.
std::vector<Level> Table() { return {{0.0f, 1.0f, 1.0f}, {100.0f, 1.5f, 1.2f}, {300.0f, 2.0f, 1.4f}}; }

// One StageLevel goes through all the cases in turn, so the order of the rows matters: 150 comes
// after 200 to step backwards within level 1.
TEST(StageLevelTest, LevelsRiseByDistanceAndRatiosBlendAlongTheCurve) {
    StageLevel level(Table(), engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    EXPECT_EQ(level.maxLevel(), 2);
    EXPECT_FLOAT_EQ(level.runMoveSpdRatio(), 1.0f);
    EXPECT_FLOAT_EQ(level.spdLevelT(), 0.0f);

    struct Case {
        float dist;
        int level;
        float run, jump, t;
    } cases[] = {
        {0.0f, 0, 1.0f, 1.0f, 0.0f},
        {50.0f, 0, 1.25f, 1.1f, 0.25f},
        {200.0f, 1, 1.75f, 1.3f, 0.75f},
        {150.0f, 1, 1.625f, 1.25f, 0.625f},  // never goes down a level
        {300.0f, 2, 2.0f, 1.4f, 1.0f},
        {5000.0f, 2, 2.0f, 1.4f, 1.0f},  // last level: constant
    };
    // At 150 the stretch runs from 100 to 300, so x is 0.25 and the run ratio is 1.5 + 0.5 * 0.25
    // = 1.625; spdLevelT is then 0.625 on the 1 to 2 scale.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dist);
        level.Update(c.dist);
        EXPECT_EQ(level.curLevel(), c.level);
        EXPECT_FLOAT_EQ(level.runMoveSpdRatio(), c.run);
        EXPECT_FLOAT_EQ(level.jumpMoveSpdRatio(), c.jump);
        EXPECT_FLOAT_EQ(level.spdLevelT(), c.t);
    }
    level.Update(10.0f);
    EXPECT_EQ(level.curLevel(), 2) << "the level never goes down";
}

// The curve runs from -1 to 3, so it leaves 0..1 at both ends of a stretch and the blend has to be
// clamped.
TEST(StageLevelTest, ALongStepJumpsOverSeveralLevelsAtOnceAndTheCurveIsClamped) {
    StageLevel level(Table(), engine::AnimationCurve::Linear(0.0f, -1.0f, 1.0f, 3.0f));
    // At x = 0.1 the curve gives -0.6, which is held at 0, so the ratio stays at the first level's
    // 1.0.
    level.Update(10.0f);  // curve gives below 0
    EXPECT_FLOAT_EQ(level.runMoveSpdRatio(), 1.0f);
    // At x = 0.99 the curve gives 2.96, which is held at 1: the full ratio of the next level,
    // though the level itself is still 0.
    level.Update(99.0f);  // curve gives above 1
    EXPECT_FLOAT_EQ(level.runMoveSpdRatio(), 1.5f);
    StageLevel jump(Table(), engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // 350 lies past both 100 and 300, so a single Update must climb two levels.
    jump.Update(350.0f);
    EXPECT_EQ(jump.curLevel(), 2);
}

// Each table has the same run ratio at its first and last level, which makes the range in
// spdLevelT zero.
TEST(StageLevelTest, EqualFirstAndLastRatiosGiveSpdLevelTOfOneNotNaN) {
    engine::ScopedLogCapture logs;
    const std::vector<std::vector<Level>> tables = {
        {{0.0f, 1.2f, 1.0f}},                                         // one level
        {{0.0f, 1.0f, 1.0f}, {50.0f, 1.4f, 1.0f}, {90.0f, 1.0f, 1.0f}},  // same ends
        {},                                                            // empty: one level of ratio 1
    };
    for (const auto& table : tables) {
        StageLevel level(table, engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
        // The distances fall before, inside and beyond the stretches of the three-level table,
        // where the run ratio itself does change in between.
        for (float d : {0.0f, 70.0f, 1000.0f}) {
            level.Update(d);
            EXPECT_FALSE(std::isnan(level.spdLevelT()));
            EXPECT_FLOAT_EQ(level.spdLevelT(), 1.0f) << d;
        }
    }
    EXPECT_TRUE(logs.Contains("empty level table"));
}

// The world is not ticked, so Start does not run and ApplyEpisode is exercised directly.
TEST(StageLightTest, TheFirstEntryForTheEpisodeAppliesAndOthersAreIgnored) {
    RegisterStageServiceComponents(engine::ComponentRegistry::Main());
    engine::World world;
    engine::ObjectTemplate t = engine::ObjectTemplate::FromJson(engine::Json::parse(R"({"name": "Light",
        "components": [{"type": "StageLight", "fields": {"_shadowStrength": 0.8, "_overwriteData": [
            {"episodeSymbol": "ep02", "_strength": 0.3},
            {"episodeSymbol": "ep01", "_strength": 0.5},
            {"episodeSymbol": "ep01", "_strength": 0.9}]}}]})"),
                                                                "light-test");
    engine::GameObject* o = engine::Instantiate(t);
    ASSERT_NE(o, nullptr);
    auto* light = o->GetComponent<StageLight>();
    ASSERT_NE(light, nullptr);
    // Tried before the matching episode, while the serialized 0.8 is still in place.
    EXPECT_FALSE(light->ApplyEpisode("ep09"));
    EXPECT_FLOAT_EQ(light->shadowStrength(), 0.8f) << "no match keeps the light's own setting";
    EXPECT_TRUE(light->ApplyEpisode("ep01"));
    // Two entries name ep01; 0.5 rather than 0.9 shows that the first one wins.
    EXPECT_FLOAT_EQ(light->shadowStrength(), 0.5f);
}

class EffectPoolTest : public ::testing::Test {
protected:
    // Both steps must come before a template is loaded and instantiated: the root locates the
    // asset, and the registry resolves its component types.
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        RegisterGameComponents(engine::ComponentRegistry::Main());
    }
    engine::World world;
};

TEST_F(EffectPoolTest, EffectsArePlacedFromThePoolAndAnExhaustedPoolShowsNothing) {
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>(StageCommonEffectPool::PREFAB_PATH);
    ASSERT_NE(t, nullptr);
    engine::GameObject* o = engine::Instantiate(*t);
    ASSERT_NE(o, nullptr);
    auto* pool = o->GetComponent<StageCommonEffectPool>();
    ASSERT_NE(pool, nullptr);
    ASSERT_EQ(pool->effectInfos().size(), 2u);
    world.Tick();  // Start makes the pools

    engine::GameObject* parent = world.CreateGameObject("Parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    parent->transform().SetLocalScale({2, 2, 2});
    // Uses slot 1, so the copies of slot 0 are all still free for the exhaustion check below. The
    // parent's offset and scale must not alter the local values.
    engine::GameObject* local = pool->TryShowEffectLocal(1, &parent->transform(), {1, 2, 3});
    ASSERT_NE(local, nullptr);
    EXPECT_TRUE(local->activeSelf());
    EXPECT_EQ(local->transform().parent(), &parent->transform());
    EXPECT_EQ(local->transform().localPosition(), (engine::Vector3{1, 2, 3}));
    EXPECT_EQ(local->transform().localScale(), (engine::Vector3{1, 1, 1}));

    std::vector<engine::GameObject*> shown;
    // Eight requests must succeed and the ninth must fail, which ties this test to the buffer size
    // of slot 0 in the template.
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* e = pool->TryShowEffectWorld(static_cast<int>(StageCommonEffectPool::Type::EnemyDown),
                                                         {static_cast<float>(i), 1, 0});
        ASSERT_NE(e, nullptr) << i;
        shown.push_back(e);
    }
    EXPECT_EQ(shown[3]->transform().parent(), nullptr);
    EXPECT_EQ(shown[3]->transform().position(), (engine::Vector3{3, 1, 0}));
    EXPECT_EQ(pool->TryShowEffectWorld(0, {0, 0, 0}), nullptr) << "every copy is in use";
    EXPECT_EQ(pool->TryShowEffectWorld(7, {0, 0, 0}), nullptr) << "no such slot";

    shown[5]->SetActive(false);  // a copy comes back by being deactivated
    // The released copy is the only free one, so it must be the one reused, now with the requested
    // scale of 3.
    pool->ShowEnemyDownEffect({4, 4, 0}, 3.0f);
    EXPECT_TRUE(shown[5]->activeSelf());
    EXPECT_EQ(shown[5]->transform().localScale(), (engine::Vector3{3, 3, 3}));
    EXPECT_EQ(shown[5]->transform().position(), (engine::Vector3{4, 4, 0}));
}

}  // namespace
