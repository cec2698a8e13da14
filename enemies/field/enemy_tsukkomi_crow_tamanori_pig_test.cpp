// The tsukkomi crow and the tamanori pig met by the real player in a stage scene
// run headless (assets/Test/Scenes/EnemyStage.json: a long floor from x = -20 to
// 200), placed from their shipped templates with their shipped tuning.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/field/enemy_tamanori_pig.h"
#include "enemies/field/enemy_tsukkomi_crow.h"
#include "engine/anim/animator.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/render/renderer.h"
#include "engine/rx/subscription.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "player/player.h"
#include "player/pom_default_param_obj.h"
#include "player/pom_form_button_param_table.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/manager/stage_manager.h"
#include "tests/enemies/field_stage_fixture.h"
#include "tests/stage/headless_stage.h"

namespace {


class CrowPigStageTest : public field_stage_test::FieldStageFixture {
protected:
    CrowPigStageTest() : FieldStageFixture("crow_pig") {}

    static std::string StateOf(EnemyBase::BasicBehavior& b) {
        engine::Animator* a = b.anim().empty() ? nullptr : b.anim()[0].Get();
        return a != nullptr ? std::string(a->GetCurrentStateName(0)) : std::string();
    }
    static float Dx(const EnemyBase& e, const Player& p) { return e.transform().position().x - p.position().x; }
};

// Cry, fall back, wait, rush through Pom and on until 20 units behind, all held
// relative to the running Pom.
TEST_F(CrowPigStageTest, CrowCriesBacksOffWaitsAndRushesThroughPom) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    const auto* param = engine::Resources::Load<EnemyTsukkomiCrowParam>("Game/Param/Enemy/EnemyTsukkomiCrowParam");
    ASSERT_NE(param, nullptr);
    PutPom(10.0f);
    EnemyTsukkomiCrow* crow = Place<EnemyTsukkomiCrow>("Game/Prefab/Enemy/EnemyTsukkomiCrow", {40.0f, 0.3f});
    ASSERT_NE(crow, nullptr);
    world->Tick(3, -1.0);
    EXPECT_EQ(crow->state(), EnemyTsukkomiCrow::State::WaitYochou);
    EXPECT_EQ(crow->transform().position().x, 40.0f) << "waits where it was placed";
    EXPECT_EQ(Count("SE_E_Crow_02_Omen"), 0);

    ASSERT_TRUE(RunUntil([&] { return crow->state() != EnemyTsukkomiCrow::State::WaitYochou; }, 600));
    const float noticed = 40.0f - p->position().x;
    EXPECT_LE(noticed, param->_yochouStartDist + 0.2f);
    EXPECT_GT(noticed, param->_yochouStartDist - 0.3f) << "cries as soon as Pom is within _yochouStartDist";
    EXPECT_EQ(crow->state(), EnemyTsukkomiCrow::State::YochouBack);
    EXPECT_EQ(StateOf(crow->basicBehavior()), "Rush");
    EXPECT_EQ(Count("SE_E_Crow_02_Omen"), 1);

    // It falls back to _backOffsetDist further ahead and waits there, keeping pace.
    ASSERT_TRUE(RunUntil([&] { return crow->state() == EnemyTsukkomiCrow::State::AttackWait; }, 300));
    EXPECT_NEAR(crow->offsetX(), noticed + param->_backOffsetDist, 0.25f);
    EXPECT_NEAR(Dx(*crow, *p), crow->offsetX(), 1e-3f);
    const float waitFrom = static_cast<float>(world->clock().time());
    world->Tick(10, -1.0);
    ASSERT_EQ(crow->state(), EnemyTsukkomiCrow::State::AttackWait);
    EXPECT_NEAR(Dx(*crow, *p), noticed + param->_backOffsetDist, 0.25f) << "held ahead of the running Pom";
    EXPECT_NEAR(crow->transform().position().y, 0.3f, 1e-4f);
    EXPECT_EQ(Count("SE_E_Crow_02_Rush"), 0);

    // The rush, after the wait in Pom's time.
    ASSERT_TRUE(RunUntil([&] { return crow->state() == EnemyTsukkomiCrow::State::Attack; }, 300));
    const float waited = static_cast<float>(world->clock().time()) - waitFrom;
    EXPECT_NEAR(waited * crow->timeRatio(), param->_attackWaitTime, 0.1f);
    EXPECT_EQ(StateOf(crow->basicBehavior()), "RushGo");
    EXPECT_EQ(Count("SE_E_Crow_02_Rush"), 1);

    // Into Pom: Pom is hurt, the crow plays RushHit (no Attack) and rushes on.
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 300)) << "the rush meets Pom on the ground";
    EXPECT_EQ(StateOf(crow->basicBehavior()), "RushHit");
    EXPECT_EQ(crow->state(), EnemyTsukkomiCrow::State::Attack);
    const float atHit = crow->offsetX();
    world->Tick(10, -1.0);
    EXPECT_LT(crow->offsetX(), atHit - 0.5f) << "rushes on past Pom";
    EXPECT_TRUE(crow->enabled());

    // Gone once more than 20 units behind Pom.
    ASSERT_TRUE(RunUntil([&] { return !crow->enabled(); }, 600));
    EXPECT_LT(Dx(*crow, *p), -EnemyTsukkomiCrow::kGoneBehindDist);
    EXPECT_GT(Dx(*crow, *p), -EnemyTsukkomiCrow::kGoneBehindDist - 1.0f);
    EXPECT_FALSE(crow->basicBehavior().enemyRootTransform()->activeSelf());
    EXPECT_EQ(damages.size(), 1u);
    EXPECT_EQ(Count("SE_E_Crow_02_Rush"), 1);

    // Placed again, it waits where it was placed.
    crow->Relocate();
    EXPECT_TRUE(crow->enabled());
    EXPECT_TRUE(crow->basicBehavior().enemyRootTransform()->activeSelf());
    EXPECT_EQ(crow->state(), EnemyTsukkomiCrow::State::WaitYochou);
    EXPECT_EQ(crow->transform().position().x, 40.0f);
}

// While Pom stands (stumbling on a banana), the crow keeps Pom's last pace: its
// fall-back goes on and it draws away from the standing Pom.
TEST_F(CrowPigStageTest, CrowKeepsPomsLastPaceWhilePomStands) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(10.0f);
    EnemyTsukkomiCrow* crow = Place<EnemyTsukkomiCrow>("Game/Prefab/Enemy/EnemyTsukkomiCrow", {30.0f, 0.3f});
    ASSERT_NE(crow, nullptr);
    ASSERT_TRUE(RunUntil([&] { return crow->state() == EnemyTsukkomiCrow::State::YochouBack; }, 600));
    world->Tick(2, -1.0);
    const float pace = crow->timeRatio();
    ASSERT_GT(pace, 0.5f);
    hub->OnHitBanana();
    ASSERT_TRUE(RunUntil([&] { return p->isStumble() && StageManager::Instance()->playerMoveSpdRatio() == 0.0f; }, 30));
    world->Tick();
    const float px = p->position().x;
    const float offset = crow->offsetX();
    world->Tick(10, -1.0);
    ASSERT_TRUE(p->isStumble());
    EXPECT_EQ(p->position().x, px) << "Pom stands";
    EXPECT_FLOAT_EQ(crow->timeRatio(), pace) << "the last non-zero ratio";
    EXPECT_GT(crow->offsetX(), offset) << "the fall-back goes on";
    EXPECT_NEAR(Dx(*crow, *p), crow->offsetX(), 1e-3f);
}

// The pig on its ball: set up from the tuning and the ball mesh's bounds; rolls
// left once Pom is in its view range, off the floor's left end, and stops below
// the fall-out height.
TEST_F(CrowPigStageTest, PigRollsLeftOffTheLedgeAndStopsBelowTheFallOutHeight) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    const auto* param = engine::Resources::Load<EnemyTamanoriPigParam>("Game/Param/Enemy/EnemyTamanoriPigParam");
    ASSERT_NE(param, nullptr);
    PutPom(-10.0f);
    EnemyTamanoriPig* pig = Place<EnemyTamanoriPig>("Game/Prefab/Enemy/EnemyTamanoriPig", {-17.5f, 0.0f});
    ASSERT_NE(pig, nullptr);

    // The ball is scaled, the pig raised by the ball mesh's height times the growth.
    engine::GameObject* ball = pig->ballRotateAxis();
    ASSERT_NE(ball, nullptr);
    const auto* mesh = ball->GetComponent<engine::SkinnedMeshRenderer>();
    ASSERT_NE(mesh, nullptr);
    engine::Transform* scaleAxis = ball->transform().parent();
    EXPECT_FLOAT_EQ(scaleAxis->localScale().x, param->_ballScale);
    EXPECT_FLOAT_EQ(scaleAxis->localScale().y, param->_ballScale);
    EXPECT_FLOAT_EQ(scaleAxis->localScale().z, 1.0f);
    engine::Transform* pigAxis = scaleAxis->parent()->Find("PigAxis");
    ASSERT_NE(pigAxis, nullptr);
    EXPECT_NEAR(pigAxis->localPosition().y, mesh->localBounds().size().y * (param->_ballScale - 1.0f), 1e-5f);
    const auto* capsule = pig->GetComponent<engine::CapsuleCollider2D>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_NEAR(pig->headPosY(), capsule->bounds().max.y, 1e-5f);
    EXPECT_NEAR(pig->headPosY(), pig->transform().position().y + capsule->size().y, 1e-3f);

    // Pom is 7.5 units off, within the view range: it rolls left toward the floor's end.
    ASSERT_TRUE(pig->isFoundPlayer());
    ASSERT_TRUE(pig->isMoving());
    EXPECT_EQ(StateOf(pig->basicBehavior()), "Move");
    const float x0 = pig->transform().position().x;
    const float z0 = ball->transform().localRotation().eulerAngles().z;
    float expected = 0.0f;
    const int frames = 6;
    for (int i = 0; i < frames; ++i) {
        world->Tick();
        expected += param->_moveParam.moveSpeed / 60.0f * StageManager::Instance()->playerSpecialMoveSpdRatio();
    }
    EXPECT_NEAR(x0 - pig->transform().position().x, expected, 0.1f * expected);
    EXPECT_NEAR(pig->transform().position().y, 0.0f, 0.02f) << "rolls along the floor";
    // The ball turns by _ballRotateSpeed degrees per unit of the full moveSpeed, clockwise.
    const float turned = std::fmod(z0 - ball->transform().localRotation().eulerAngles().z + 360.0f, 360.0f);
    EXPECT_NEAR(turned, param->_ballRotateSpeed * param->_moveParam.moveSpeed * frames / 60.0f, 0.5f);

    // Off the floor's end it falls, and below the fall-out height it stops.
    const float narakuY = p->defaultParam()->narakuY();
    bool fell = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            fell = fell || pig->fieldCollider().airForwardDir() != 0.0f;
            return !pig->isMoving();
        },
        600));
    EXPECT_TRUE(fell);
    EXPECT_LT(pig->transform().position().x, -20.0f);
    EXPECT_LT(pig->transform().position().y, narakuY);
    EXPECT_GT(pig->transform().position().y, narakuY - 0.5f);
    const engine::Vector3 at = pig->transform().position();
    world->Tick(30, -1.0);
    EXPECT_EQ(pig->transform().position().x, at.x);
    EXPECT_EQ(pig->transform().position().y, at.y) << "stopped for good";
    EXPECT_TRUE(pig->isFoundPlayer());
}

// Stomped while rolling, the pig stops where it is.
TEST_F(CrowPigStageTest, PigStompedWhileRollingStops) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    PutPom(20.0f);
    EnemyTamanoriPig* pig = Place<EnemyTamanoriPig>("Game/Prefab/Enemy/EnemyTamanoriPig", {45.0f, 0.0f});
    ASSERT_NE(pig, nullptr);
    world->Tick(3, -1.0);
    EXPECT_FALSE(pig->isFoundPlayer()) << "Pom beyond its view range";
    ASSERT_TRUE(RunUntil([&] { return pig->isMoving(); }, 600));
    EXPECT_LE(45.0f - p->position().x, pig->runtimeMoveParam().viewRange);
    EXPECT_GT(45.0f - p->position().x, pig->runtimeMoveParam().viewRange - 0.2f);
    // Dropped from high ahead of it, Pom comes down on its head.
    sink.Clear();
    p->SetPosition({pig->transform().position().x - 4.6f, 6.0f});
    ASSERT_TRUE(RunUntil([&] { return Count("SE_POM_CMN_StompEnemy") > 0 || !damages.empty(); }, 240));
    ASSERT_EQ(Count("SE_POM_CMN_StompEnemy"), 1) << "stomped, not run into";
    EXPECT_TRUE(damages.empty());
    EXPECT_FALSE(pig->isMoving());
    const float x = pig->transform().position().x;
    world->Tick(30, -1.0);
    EXPECT_EQ(pig->transform().position().x, x) << "a hit stops it";

    // Placed again, it waits for Pom again.
    pig->Relocate();
    EXPECT_FALSE(pig->isFoundPlayer());
    EXPECT_FALSE(pig->isMoving());
}

// Both templates burst in their defeat states.
TEST_F(CrowPigStageTest, BothTemplatesBurstInTheirDefeatStates) {
    ASSERT_NE(Start(), nullptr);
    float x = 60.0f;
    for (const char* kind : {"EnemyTsukkomiCrow", "EnemyTamanoriPig"}) {
        for (const char* state : {"Dead", "OverDead"}) {
            PutPom(10.0f);
            auto* enemy = Place<RosterFieldEnemy>(std::string("Game/Prefab/Enemy/") + kind, {x, 0.0f});
            ASSERT_NE(enemy, nullptr) << kind;
            traces.clear();
            enemy->basicBehavior().PlayState(state);
            for (int i = 0; i < 40; ++i) {
                player->SetPosition({10.0f, 0.001f});
                world->Tick();
            }
            const std::string burst = "enemy: down effect " + enemy->gameObject().name() + " at=(";
            EXPECT_TRUE(std::any_of(traces.begin(), traces.end(),
                                    [&](const std::string& l) { return l.find(burst) != std::string::npos; }))
                << kind << " " << state;
            x += 3.0f;
        }
    }
}

// With the override switch on, the pig's own view range and speed replace the tuning's.
TEST_F(CrowPigStageTest, PigOverrideReplacesTheTuningsMoveParam) {
    Player* p = Start();
    ASSERT_NE(p, nullptr);
    const auto* shipped = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Enemy/EnemyTamanoriPig");
    ASSERT_NE(shipped, nullptr);
    engine::Json root = shipped->root();
    for (engine::Json& c : root["components"]) {
        if (c["type"] != "EnemyTamanoriPig") continue;
        c["fields"]["_isOverrideParam"] = true;
        c["fields"]["_overrideMoveParam"] = {{"viewRange", 3.0}, {"moveSpeed", 0.5}};
    }
    const engine::ObjectTemplate t = engine::ObjectTemplate::FromJson(root, "override pig");
    PutPom(20.0f);
    engine::GameObject* o = engine::Instantiate(t, {30.0f, 0.0f, 0.0f}, engine::Quaternion::identity());
    auto* pig = o->GetComponent<EnemyTamanoriPig>();
    ASSERT_NE(pig, nullptr);
    EXPECT_FLOAT_EQ(pig->runtimeMoveParam().viewRange, 3.0f);
    EXPECT_FLOAT_EQ(pig->runtimeMoveParam().moveSpeed, 0.5f);
    ASSERT_TRUE(RunUntil([&] { return pig->isMoving(); }, 600));
    EXPECT_LE(30.0f - p->position().x, 3.0f);
    EXPECT_GT(30.0f - p->position().x, 2.8f) << "sees Pom at its own view range";
    const float x0 = pig->transform().position().x;
    world->Tick(6, -1.0);
    EXPECT_NEAR(x0 - pig->transform().position().x,
                0.5f * 6.0f / 60.0f * StageManager::Instance()->playerSpecialMoveSpdRatio(), 0.01f);
}

}  // namespace
