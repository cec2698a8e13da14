// The boss stage played headless: the stage manager boots the shipped scene
// StageMap02_Boss with the real player, the boss crab, the boss stage's managers
// and its looping field, and the tests drive the battle through the boss's own
// operations, the stage's events and the player's taps.
#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/shot_target/shot_target_simple_for_boss.h"
#include "actions/shot_target/st_common.h"
#include "actions/shot_target/st_state_base_boss_attack.h"
#include "app/game_main.h"
#include "engine/assets/object_template.h"
#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/boss/boss_stage_field_manager.h"
#include "enemies/boss/boss_stage_manager.h"
#include "enemies/boss/boss_stage_ui_view.h"
#include "enemies/boss/chance_attack_gauge_model.h"
#include "enemies/boss/chance_attack_view.h"
#include "enemies/boss/enemy_boss_change_down_gauge.h"
#include "enemies/boss/enemy_boss_crab.h"
#include "enemies/boss/enemy_boss_crab_anim_manager.h"
#include "enemies/boss/enemy_boss_crab_bubble.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/rx/subscription.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/state/boss_fit_state.h"
#include "stage/hud/stage_ui_life_gauge.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"
#include "tests/support/game_assets.h"

namespace {

constexpr const char* kEpisode = "episodeKIVDemo";
constexpr engine::Vector2 kJumpHalf{1500.0f, 400.0f};
using BossState = EnemyBossCrab::OwnerState;

class BossStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGameComponents(engine::ComponentRegistry::Main());
        InstallAnimatorControllerLoader();
        _stage.Open(test_support::GameAssetRoot(), /*installPlatform=*/true);
        world = _stage.world();
        WorldAudio::Of(*world).SetSink(&sink);
        SoundResourceManager::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
        const auto* asset = engine::Resources::Load<ScriptableMasterEnemyData>("KIVDatabase/MstEnemyData");
        ASSERT_NE(asset, nullptr);
        _master = std::make_unique<MstEnemyData>(asset->enemyDict);
    }
    void TearDown() override {
        _subs.Clear();
        _stage.Close();
        world = nullptr;
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return _stage.RunUntil(pred, maxFrames);
    }

    // Boots the boss stage (with `master` as the enemy table) and runs until the boss runs beside Pom.
    bool Start(const MstEnemyData* master = nullptr, PlayerType form = PlayerType::Normal) {
        EnemyStage::Of(*world).SetEnemyMaster(master != nullptr ? master : _master.get());
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        PomButtonParam b;
        EXPECT_TRUE(forms != nullptr && forms->TryGet(form, b));
        // Enough life to take every hit the tests ask for.
        b = PomButtonParam(99, b.power(), b.defence(), b.normalMoveSpdRate(), b.jumpMoveSpdRate(), b.happyRate(),
                           b.kaneeRate(), b.specialActionRate());
        if (!_stage.BootToGame(std::make_unique<StageBootInfo>(form, b, kEpisode, "zub_demo_03", 0, nullptr,
                                                               nullptr, GameScenes::MapBaseUI, std::nullopt),
                               GameScenes::StageMap02_Boss)) {
            return false;
        }
        player = world->FindObjectOfType<Player>();
        boss = world->FindObjectOfType<EnemyBossCrab>();
        hub = StageManager::Instance()->gameEvent();
        if (player == nullptr || boss == nullptr || hub == nullptr) return false;
        _subs.Add(hub->onDamage().Subscribe([this](const DamageEvent& e) { damages.push_back(e); }));
        _subs.Add(hub->onCompleteChanceAttack().Subscribe([this](engine::rx::Unit) { ++completedAttacks; }));
        _subs.Add(hub->onFitGoal().Subscribe([this](engine::rx::Unit) { ++fitGoals; }));
        return RunUntil([this] { return boss->state() == BossState::Run && player->isLanding(); });
    }

    std::vector<std::string> Sounds() const {
        std::vector<std::string> ids;
        for (const auto& e : sink.events()) {
            if (e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent || e.op == engine::AudioOp::Missing) {
                ids.push_back(e.id);
            }
        }
        return ids;
    }
    bool Played(const std::string& id) const {
        const std::vector<std::string> s = Sounds();
        return std::find(s.begin(), s.end(), id) != s.end();
    }
    void Tap() {
        input()->Press(1, kJumpHalf);
        world->Tick();
        input()->Release(1, kJumpHalf);
        world->Tick();
    }
    engine::ProgrammaticInputSource* input() const { return _stage.input(); }
    std::string BossAnimState() const {
        engine::Animator* a = boss->anmManager() != nullptr ? boss->anmManager()->animator() : nullptr;
        return a != nullptr ? std::string(a->GetCurrentStateName(0)) : std::string();
    }
    // Fills the dizzy gauge: the boss falls into its chance time once Pom stands ready.
    void FillGauge() { boss->changeGauge()->AddGaugeAmount(boss->changeGauge()->maxGaugeAmount()); }

    engine::RecordingAudioSink sink;  // outlives the world
    engine::ScopedLogCapture logs;
    engine::World* world = nullptr;
    Player* player = nullptr;
    EnemyBossCrab* boss = nullptr;
    GameEventDispatcher* hub = nullptr;
    std::vector<DamageEvent> damages;
    int completedAttacks = 0;
    int fitGoals = 0;

private:
    stage_test::HeadlessStage _stage{"pom-boss-stage"};
    std::unique_ptr<MstEnemyData> _master;
    engine::rx::DisposeBag _subs;
};

// The stage is a boss stage; once the boss is weak the field stays at the danger level.
TEST_F(BossStageTest, BossStageAndItsDangerLevel) {
    ASSERT_TRUE(Start());
    EXPECT_TRUE(StageManager::IsBossStage());
    EXPECT_TRUE(BossStageManager::IsBossStage());
    EXPECT_EQ(BossStageManager::Instance()->boss(), boss) << "the boss registered itself";
    ASSERT_NE(BossStageManager::Instance()->chanceAttackView(), nullptr);
    ASSERT_NE(BossStageManager::Instance()->chanceAttackGaugeModel(), nullptr);
    ASSERT_NE(BossStageManager::Instance()->effectPool(), nullptr);
    auto* field = world->FindObjectOfType<BossStageFieldManager>();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->curLevel(), 0);
    // Down to the threshold (0.3 of 30): the danger level, whatever the distance.
    boss->DoDamage(boss->hp() - 9, false);
    world->Tick();
    EXPECT_EQ(field->curLevel(), 1);
    EXPECT_FLOAT_EQ(boss->hpRate(), 0.3f);
}

// A stage without a boss-stage manager asks for one first (as every stage's HUD
// does); the boss stage booted after it still has its manager and boss.
TEST_F(BossStageTest, AnEarlierLookupThatFoundNoManagerDoesNotHideTheBossStage) {
    EXPECT_FALSE(BossStageManager::IsBossStage());
    ASSERT_TRUE(Start());
    EXPECT_TRUE(BossStageManager::IsBossStage());
    EXPECT_EQ(BossStageManager::Instance()->boss(), boss);
}

// An upward-tackle point plays the downward swing with its sound; a stomp on a
// scissor shows the hit effect at the midpoint and bounces Pom.
TEST_F(BossStageTest, TackleAndAStompOnTheScissors) {
    ASSERT_TRUE(Start());
    EnemyBossCrabAttackPoint::Data data;
    data._attackType = EnemyBossCrabAttackPoint::Type::UpwardTackle;
    sink.Clear();
    boss->Attack(data);
    EXPECT_EQ(boss->state(), BossState::Tackle);
    ASSERT_TRUE(RunUntil([&] { return Played("SE_E_BossKani_Hasami"); }, 240));
    world->Tick(2, -1.0);
    EXPECT_EQ(BossAnimState(), "B_Crabatk1_B") << "the downward tackle";
    // Pom dropped from above onto the scissors coming at him.
    const int hp0 = boss->hp();
    const float x = player->position().x;
    player->SetPosition({x, 4.0f});
    ASSERT_TRUE(RunUntil([&] { return Played("SE_POM_CMN_StompEnemy"); }, 120));
    EXPECT_LT(boss->hp(), hp0);
    EXPECT_GT(player->moveVelocity().y, 0.0f) << "Pom bounces off";
    world->Tick(200, -1.0);
    EXPECT_NE(boss->state(), BossState::Tackle) << "the tackle ends";
}

// Damage in the chance time does not knock the boss back; brought to 0 while
// running, the boss runs on until its next request for Run, then goes down.
TEST_F(BossStageTest, ChanceTimeDamageAndDefeatAtTheNextRun) {
    ASSERT_TRUE(Start());
    FillGauge();
    ASSERT_TRUE(RunUntil([&] { return boss->state() == BossState::ChanceTime; }, 60));
    const int hp0 = boss->hp();
    boss->OnReceiveShotFitAttack(3);
    EXPECT_EQ(boss->hp(), hp0 - 3);
    EXPECT_EQ(boss->state(), BossState::ChanceTime) << "no knock-back in the chance time";
    // Recovery: the chance attack is reported, the boss gets up and runs.
    hub->OnNextCompleteChanceAttack();
    ASSERT_TRUE(RunUntil([&] { return boss->state() == BossState::Run; }, 240));
    ASSERT_TRUE(RunUntil([&] { return player->state() == Player::OwnerState::Normal; }, 60));

    boss->DoDamage(boss->hp(), true);
    boss->changeGauge()->Restart();  // the damage would make it dizzy again
    EXPECT_EQ(boss->hp(), 0);
    world->Tick(10, -1.0);
    EXPECT_EQ(boss->state(), BossState::Run) << "damage alone changes no state";
    boss->OnReceiveShotFitAttack(1);
    EXPECT_EQ(boss->state(), BossState::KnockBack);
    ASSERT_TRUE(RunUntil([&] { return boss->state() == BossState::Dead; }, 240));
}

// Weighted patterns: weights 3 and 1 pick the first for r = 1..3, the second for r = 4.
TEST(BossAttackPointTest, WeightedPatternChoice) {
    EnemyBossCrabAttackPoint::Data data;
    data._bubbleShotPattern = {{"first", 3}, {"second", 1}};
    for (int r : {1, 2, 3}) EXPECT_EQ(data.PatternForDraw(r), "first") << r;
    EXPECT_EQ(data.PatternForDraw(4), "second");
    EnemyBossCrabAttackPoint::Data zero;
    zero._bubbleShotPattern = {{"a", 0}, {"b", 0}};
    EXPECT_EQ(zero.PatternForDraw(1), "a") << "no entry reaches r: the first";
    EnemyBossCrabAttackPoint::Data none;
    EXPECT_EQ(none.PatternForDraw(1), "");
}

// A bubble rises with the distance closed, hurts Pom with water damage and bursts with its sound.
TEST_F(BossStageTest, BubbleRisesHitsAndBursts) {
    ASSERT_TRUE(Start());
    EnemyBossCrabBubbleParam param;
    param._targetY = 5.0f;
    param._moveSpdXBase = 8.0f;
    param._spdRatioAnimDuration = 0.1f;
    param._deleteDistX = 6.0f;
    EnemyBossCrabBubble* bubble = boss->TakeBubble();
    ASSERT_NE(bubble, nullptr);
    const float px = player->position().x;
    bubble->Shot(player, &param, boss->enemyParam(), {px + 6.0f, 2.0f});
    EXPECT_FLOAT_EQ(bubble->addYPer1m(), 0.5f);
    // Level from Pom's own x; a target below the shot flies level.
    EnemyBossCrabBubble* level = boss->TakeBubble();
    ASSERT_NE(level, nullptr);
    EnemyBossCrabBubbleParam low = param;
    low._targetY = 0.0f;
    level->Shot(player, &low, boss->enemyParam(), {player->position().x, 0.5f});
    EXPECT_FLOAT_EQ(level->addYPer1m(), 0.0f);
    level->Break(true);
    EXPECT_EQ(level->state(), EnemyBossCrabBubble::State::None);

    // A bubble at Pom's height hurts him.
    EnemyBossCrabBubbleParam side = param;
    side._targetY = 0.5f;
    EnemyBossCrabBubble* hit = boss->TakeBubble();
    sink.Clear();
    hit->Shot(player, &side, boss->enemyParam(), {player->position().x + 3.0f, 0.5f});
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 120));
    EXPECT_EQ(damages.back().type(), DamageEvent::Type::Mizutamari);
    EXPECT_TRUE(Played("SE_E_BossKani_AwaHit"));
    EXPECT_EQ(hit->state(), EnemyBossCrabBubble::State::WaitBreakEffectEnd);
}

// A Macho Pom in his tackle is still hurt by a bubble.
TEST_F(BossStageTest, ABubbleHurtsATacklingMachoPom) {
    ASSERT_TRUE(Start(nullptr, PlayerType::Macho));
    input()->Press(1, {300.0f, 500.0f});
    ASSERT_TRUE(RunUntil([&] { return player->isSpecialAttackTackle(); }, 120));
    EnemyBossCrabBubbleParam side;
    side._targetY = 0.5f;
    side._moveSpdXBase = 8.0f;
    side._deleteDistX = 6.0f;
    EnemyBossCrabBubble* bubble = boss->TakeBubble();
    ASSERT_NE(bubble, nullptr);
    sink.Clear();
    bubble->Shot(player, &side, boss->enemyParam(), {player->position().x + 2.0f, 0.5f});
    bool tackling = false;
    ASSERT_TRUE(RunUntil([&] {
        tackling = player->isSpecialAttackTackle();
        return !damages.empty();
    }, 60));
    input()->Release(1, {300.0f, 500.0f});
    EXPECT_TRUE(tackling) << "hit during the tackle";
    EXPECT_EQ(damages.back().type(), DamageEvent::Type::Mizutamari);
    EXPECT_TRUE(Played("SE_E_BossKani_AwaHit"));
}

// All ten bubbles in use: the pool has none to give.
TEST_F(BossStageTest, TenBubblesAtMost) {
    ASSERT_TRUE(Start());
    for (int i = 0; i < EnemyBossCrab::kBubblePoolNum; ++i) ASSERT_NE(boss->TakeBubble(), nullptr) << i;
    EXPECT_EQ(boss->TakeBubble(), nullptr);
}

// The dizzy levels: with thresholds 10, 20, 30 a hit from 5 to 25 plays effect 1;
// draining below 10 stops them. A full gauge waits until Pom has landed in Normal.
TEST_F(BossStageTest, DizzyGaugeLevelsAndTheWaitForALandedPom) {
    ASSERT_TRUE(Start());
    EnemyBossChangeDownGaugeParam p;
    p._fullGaugeAmount = 40;
    p._gaugeAmountDizzyLv1 = 10;
    p._gaugeAmountDizzyLv2 = 20;
    p._gaugeAmountDizzyLv3 = 30;
    EnemyBossChangeDownGauge* gauge = boss->changeGauge();
    const auto* shipped = engine::Resources::Load<EnemyBossChangeDownGaugeParam>("Game/Param/BossStage/EnemyBossChangeDownGaugeParam");
    gauge->SetParam(&p);
    gauge->Restart();
    gauge->AddGaugeAmount(5.0f);
    EXPECT_EQ(gauge->playingDizzyEffect(), -1);
    gauge->OnReceiveDamage(20);
    EXPECT_EQ(gauge->playingDizzyEffect(), 1);
    gauge->AddGaugeAmount(-16.0f);
    EXPECT_EQ(gauge->playingDizzyEffect(), -1);
    gauge->SetParam(shipped);
    gauge->Restart();

    // Full while Pom is in the air: the boss keeps running until he lands.
    player->SetPosition({player->position().x, 3.0f});
    world->Tick();
    FillGauge();
    world->Tick();
    EXPECT_EQ(boss->state(), BossState::Run);
    ASSERT_TRUE(RunUntil([&] { return player->isLanding(); }, 120));
    ASSERT_TRUE(RunUntil([&] { return boss->state() == BossState::ChanceTime; }, 5));
}

// The chance time in play: Pom stops, attacks with the chance-attack status, taps
// charge the gauge, Pom jumps onto the boss, hits, jumps back, reports the attack,
// and is back in Normal once the boss recovers.
TEST_F(BossStageTest, ChanceTimeFromTapsToRecovery) {
    ASSERT_TRUE(Start());
    sink.Clear();
    FillGauge();
    ASSERT_TRUE(RunUntil([&] { return player->state() == Player::OwnerState::ChanceTime; }, 60));
    EXPECT_EQ(player->attackStatus()->playerStatus(), PlayerStatus::ChanceAttack);
    ChanceAttackGaugeModel* model = BossStageManager::Instance()->chanceAttackGaugeModel();
    ASSERT_TRUE(RunUntil([&] { return model->charging().value(); }, 240));
    EXPECT_TRUE(Played("SE_STAGECMN_StartChanceTime"));
    const float x0 = player->position().x;
    // Taps closer than the interval count once.
    Tap();
    const float t1 = model->t().value();
    EXPECT_GT(t1, 0.0f);
    Tap();
    EXPECT_FLOAT_EQ(model->t().value(), t1) << "within the accept interval";
    for (int i = 0; i < 30 && model->charging().value(); ++i) {
        world->Tick(6, -1.0);
        Tap();
    }
    EXPECT_FLOAT_EQ(model->t().value(), 1.0f);
    EXPECT_FLOAT_EQ(player->position().x, x0) << "Pom stands still while charging";
    EXPECT_TRUE(Played("SE_STAGECMN_CompChanceGauge"));
    EXPECT_TRUE(Played("VO_STAGECMN_ChanceCutIn"));
    const engine::Vector3 stomp = boss->chanceTimeStompPos();
    float nearest = 1e9f;
    ASSERT_TRUE(RunUntil([&] {
        const engine::Vector3 p = player->position();
        nearest = std::min(nearest, std::hypot(p.x - stomp.x, p.y - stomp.y));
        return completedAttacks > 0;
    }, 400));
    EXPECT_LT(nearest, 0.01f) << "the jump lands on the boss's stomp point";
    EXPECT_TRUE(Played("SE_STAGECMN_HitChanceAttack"));
    EXPECT_NEAR(player->position().x, x0, 1e-3f) << "and comes back";
    ASSERT_TRUE(RunUntil([&] { return player->state() == Player::OwnerState::Normal; }, 240));
    EXPECT_NE(boss->state(), BossState::ChanceTime);
    EXPECT_EQ(player->attackStatus()->playerStatus(), PlayerStatus::Normal);
}

// No tap at all: after the accept time the charge completes at t = 0 and the cut-in still plays.
TEST_F(BossStageTest, AChargeWithoutTapsStillCutsIn) {
    ASSERT_TRUE(Start());
    ChanceAttackGaugeModel* model = BossStageManager::Instance()->chanceAttackGaugeModel();
    std::vector<float> completed;
    engine::rx::Subscription sub = model->onCompleteCharge().Subscribe([&](float t) { completed.push_back(t); });
    sink.Clear();
    model->StartCharge();
    world->Tick(240, -1.0);
    EXPECT_EQ(completed, std::vector<float>{0.0f});
    EXPECT_TRUE(Played("VO_STAGECMN_ChanceCutIn"));
}

// The tap gauge's own rules: an empty gauge is full at the first tap; a tap in the
// frame the window closes still counts.
TEST(ChanceAttackGaugeModelTest, EdgeRules) {
    engine::World world;
    ChanceAttackGaugeParam p;
    p._fullAmount = 0.0f;
    p._durationAccept = 1.0f;
    p._intervalAccept = 0.2f;
    p._chargeAmountNormal = 1.0f;
    p._chargeAmountChapu = 2.0f;
    p._chargeAmountKati = 3.0f;
    EXPECT_FLOAT_EQ(p.GetChargeAmount(PlayerType::Bousui), 2.0f);
    EXPECT_FLOAT_EQ(p.GetChargeAmount(PlayerType::Goumou), 3.0f);
    auto* m = world.CreateGameObject("Gauge")->AddComponent<ChanceAttackGaugeModel>();
    m->SetParam(&p);
    m->Initialize(PlayerType::Normal);
    std::vector<float> done;
    engine::rx::Subscription sub = m->onCompleteCharge().Subscribe([&](float t) { done.push_back(t); });
    m->StartCharge();
    m->Step(0.1f, true);
    EXPECT_EQ(done, std::vector<float>{1.0f}) << "_fullAmount 0: full at once";

    p._fullAmount = 10.0f;
    done.clear();
    m->StartCharge();
    m->Step(1.0f, true);  // the last frame of the window
    EXPECT_EQ(done, std::vector<float>{0.1f});
}

// The finishing fit: the beaten boss goes down once Pom can start, Pom waits, runs,
// arcs at z 0 onto the fit point and raises the goal fit.
TEST_F(BossStageTest, DefeatAndFinishingFit) {
    ASSERT_TRUE(Start());
    sink.Clear();
    boss->DoDamage(boss->hp(), true);
    boss->OnReceiveShotFitAttack(1);
    ASSERT_TRUE(RunUntil([&] { return boss->state() == BossState::Dead && Played("SE_E_BossKani_Dead"); }, 240));
    ASSERT_TRUE(RunUntil([&] { return player->state() == Player::OwnerState::BossFit; }, 10));
    bool leftGround = false;
    bool zZero = true;
    ASSERT_TRUE(RunUntil([&] {
        leftGround = leftGround || player->position().y > 0.5f;
        zZero = zZero && player->position().z == 0.0f;
        return fitGoals > 0;
    }, 600));
    EXPECT_TRUE(leftGround);
    EXPECT_TRUE(zZero);
    const engine::Vector3 end = boss->autoJumpEndPos();
    EXPECT_FLOAT_EQ(player->position().x, end.x);
    EXPECT_FLOAT_EQ(player->position().y, end.y);
    const std::vector<std::string> s = Sounds();
    EXPECT_EQ(std::count(s.begin(), s.end(), "SE_E_BossKani_Dead"), 1);
}

// A downed Pom sends the boss to Win, even in Dead.
TEST_F(BossStageTest, ADownedPomWinsEvenOverADeadBoss) {
    ASSERT_TRUE(Start());
    boss->DoDamage(boss->hp(), true);
    boss->OnReceiveShotFitAttack(1);
    ASSERT_TRUE(RunUntil([&] { return boss->state() == BossState::Dead; }, 240));
    hub->OnNextDownPlayer(GameEventDispatcher::DownType::EnemyAttack);
    EXPECT_EQ(boss->state(), BossState::Win);
}

// Without its master row the boss stays inert, reported once, and never attacks.
TEST_F(BossStageTest, WithoutItsMasterRowTheBossIsInert) {
    const MstEnemyData empty;
    const bool started = Start(&empty);
    ASSERT_NE(boss, nullptr);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(started) << static_cast<int>(boss->state()) << " landing " << player->isLanding();
    EXPECT_TRUE(boss->inert());
    EXPECT_FLOAT_EQ(boss->hpRate(), 0.0f);
    const auto reports = std::count_if(logs.lines().begin(), logs.lines().end(), [](const std::string& l) {
        return l.find("EnemyBossCrab: no master row") != std::string::npos;
    });
    EXPECT_EQ(reports, 1);
    EnemyBossCrabAttackPoint::Data data;
    boss->Attack(data);
    EXPECT_EQ(boss->state(), BossState::Run);
    world->Tick(30, -1.0);
}

// The arc: a top below the start or the end is raised to max(0, end); a jump time of 0 ends at once.
TEST(BossFitStateTest, ArcRules) {
    EXPECT_FLOAT_EQ(BossFitState::ArcT(0.5f, 0.0f), 1.0f);
    EXPECT_FLOAT_EQ(BossFitState::ArcT(0.5f, -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(BossFitState::ArcT(0.25f, 1.0f), 0.25f);
    struct Case { float end, top; };
    for (const Case c : {Case{2.0f, 3.0f}, Case{2.0f, 1.0f}, Case{-1.0f, -2.0f}, Case{0.0f, 0.0f}}) {
        EXPECT_FLOAT_EQ(BossFitState::ArcHeight(0.0f, c.end, c.top), 0.0f);
        EXPECT_NEAR(BossFitState::ArcHeight(1.0f, c.end, c.top), c.end, 1e-5f);
        for (float t = 0.0f; t <= 1.0f; t += 0.125f) EXPECT_FALSE(std::isnan(BossFitState::ArcHeight(t, c.end, c.top)));
    }
    float peak = 0.0f;
    for (float t = 0.0f; t <= 1.0f; t += 0.01f) peak = std::max(peak, BossFitState::ArcHeight(t, 2.0f, 3.0f));
    EXPECT_NEAR(peak, 3.0f, 0.01f);
}

}  // namespace

namespace {

// A fitted boss target reappears at the boss's attack point, deals its damage and hops off.
TEST_F(BossStageTest, AFittedBossTargetStrikesTheBoss) {
    ASSERT_TRUE(Start());
    auto* target = world->FindObjectOfType<ShotTargetSimpleForBoss>();
    ASSERT_NE(target, nullptr);
    const auto* param = engine::Resources::Load<ShotTargetSimpleForBossParam>("Game/Param/ShotTarget/ShotTargetSimpleForBossParam");
    ASSERT_NE(param, nullptr);
    engine::GameObject* model = target->gameObject().transform().Find("Model") != nullptr
                                    ? &target->gameObject().transform().Find("Model")->gameObject()
                                    : nullptr;
    ASSERT_NE(model, nullptr);
    const int hp0 = boss->hp();
    ShotTargetBase::OnHitEffectInfo info;
    target->OnHitBullet(info);
    EXPECT_TRUE(target->isFitAlready());
    bool atBoss = false;
    ASSERT_TRUE(RunUntil([&] {
        const engine::Transform* parent = model->transform().parent();
        atBoss = atBoss || (parent == boss->attackPosTransform());
        return boss->hp() < hp0;
    }, 240));
    EXPECT_TRUE(atBoss) << "the model appeared at the boss's attack point";
    EXPECT_EQ(boss->hp(), hp0 - param->_damage);
    // The HUD's boss gauge follows the boss's life.
    const auto* view = world->FindObjectOfType<BossStageUIView>();
    ASSERT_NE(view, nullptr) << "the HUD carries the boss gauge";
    const engine::Transform* gaugeObj = view->transform().Find("BossLifeGauge");
    ASSERT_NE(gaugeObj, nullptr);
    const auto* gauge = gaugeObj->gameObject().GetComponent<StageUILifeGauge>();
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(view->gameObject().activeInHierarchy()) << "shown on the boss stage";
    EXPECT_TRUE(RunUntil([&] { return std::fabs(gauge->gaugeFill() - boss->hpRate()) < 0.01f; }, 60))
        << "the gauge eases to " << boss->hpRate() << ", at " << gauge->gaugeFill();
    EXPECT_LT(boss->hpRate(), 1.0f);
    EXPECT_EQ(boss->state(), BossState::KnockBack);
    EXPECT_EQ(model->transform().parent(), nullptr) << "hopping off on its own";
    // A relocation does not stop a running sequence; the target is fittable again.
    target->Relocate();
    EXPECT_FALSE(target->isFitAlready());
}

// The boss-attack state of a configurable target strikes the boss too.
TEST_F(BossStageTest, TheBossAttackStateStrikesTheBoss) {
    ASSERT_TRUE(Start());
    auto* state = world->FindObjectOfType<ST_StateBase_BossAttack>();
    ASSERT_NE(state, nullptr);
    ST_Common* common = world->FindObjectOfType<ST_Common>();
    ASSERT_NE(common, nullptr);
    const int hp0 = boss->hp();
    common->SetStateForce(ST_Common::FitState::SuccessForBoss);
    EXPECT_EQ(state->state(), ST_StateBase_BossAttack::State::WaitAttack);
    ASSERT_TRUE(RunUntil([&] { return boss->hp() < hp0; }, 240));
    EXPECT_EQ(state->state(), ST_StateBase_BossAttack::State::ExitWait);
    ASSERT_TRUE(RunUntil([&] { return state->state() == ST_StateBase_BossAttack::State::None; }, 240));
}

// Outside the boss stage the boss-attack state only picks a model.
TEST(STBossAttackTest, ElsewhereOnlyPicksAModel) {
    RegisterGameComponents(engine::ComponentRegistry::Main());
    const std::string root = engine::Resources::assetRoot();
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    {
        engine::World world;
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Stage/ShotTarget/ST_BossAttack");
        ASSERT_NE(t, nullptr);
        engine::GameObject* o = engine::Instantiate(*t);
        world.Tick();
        auto* state = o->GetComponentInChildren<ST_StateBase_BossAttack>(true);
        ASSERT_NE(state, nullptr);
        ASSERT_FALSE(BossStageManager::IsBossStage());
        o->GetComponent<ST_Common>()->SetStateForce(ST_Common::FitState::SuccessForBoss);
        EXPECT_EQ(state->state(), ST_StateBase_BossAttack::State::None);
        EXPECT_EQ(state->activeIdx(), 0);
        world.Tick(30, -1.0);
        EXPECT_EQ(state->state(), ST_StateBase_BossAttack::State::None);
    }
    engine::Resources::SetAssetRoot(root);
}

}  // namespace
