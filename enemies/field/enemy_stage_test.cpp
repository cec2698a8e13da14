// Field enemies, coins and boxes met by the real player in a stage scene run
// headless: the stage manager boots assets/Test/Scenes/EnemyStage.json (a long
// floor, a piece of field that the tackle breaks, the stage's coin splash) and
// the tests place cats, coins and boxes from their templates in Pom's way.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "data/backend/local_save_system.h"
#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/enemy_registration.h"
#include "enemies/field/enemy_cat.h"
#include "engine/anim/animator.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/programmatic_input_source.h"
#include "engine/rx/subscription.h"
#include "foundation/input/input_registration.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/scene/scene_loader_components.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/startup_components.h"
#include "foundation/ui/ui_framework_components.h"
#include "player/aim/player_cursor.h"
#include "player/collision/player_collision.h"
#include "player/contact/player_contact_registration.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/player_presentation_registration.h"
#include "stage/box/box.h"
#include "stage/box/box_param_obj.h"
#include "stage/camera/stage_camera_components.h"
#include "stage/coin/kanee_splasher.h"
#include "stage/coin/stage_object_components.h"
#include "stage/coin/stage_object_services.h"
#include "stage/field_marker/special_field_collision.h"
#include "stage/level/stage_service_components.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"

namespace {

constexpr const char* kEpisode = "episodeKIVRelease";
constexpr engine::Vector2 kActionHalf{300.0f, 500.0f};

std::string StageRoot() {
    return stage_test::AssetCopy("enemy_stage", {{"Scenes/StageMap01_00.json",
                                                  stage_test::ShippedAsset("Test/Scenes/EnemyStage.json")}});
}

class EnemyStageTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        _stage.Open(StageRoot(), /*installPlatform=*/true);
        world = _stage.world();
        WorldAudio::Of(*world).SetSink(&sink);
        SoundResourceManager::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
        // No data root in this run: the enemies read the shipped master table.
        const auto* asset = engine::Resources::Load<ScriptableMasterEnemyData>("KIVDatabase/MstEnemyData");
        ASSERT_NE(asset, nullptr);
        _master = std::make_unique<MstEnemyData>(asset->enemyDict);
        EnemyStage::Of(*world).SetEnemyMaster(_master.get());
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

    // Boots the stage with the form's button (its life replaced when lifeOverride > 0)
    // and runs Pom on the floor in its run state.
    Player* Start(PlayerType form, int lifeOverride = 0) {
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        PomButtonParam b;
        EXPECT_TRUE(forms != nullptr && forms->TryGet(form, b));
        if (lifeOverride > 0) {
            b = PomButtonParam(lifeOverride, b.power(), b.defence(), b.normalMoveSpdRate(), b.jumpMoveSpdRate(),
                               b.happyRate(), b.kaneeRate(), b.specialActionRate());
        }
        const bool inGame = _stage.BootToGame(std::make_unique<StageBootInfo>(
            form, b, kEpisode, "stage01", 0, nullptr, nullptr, GameScenes::MapBaseUI, std::nullopt));
        EXPECT_TRUE(inGame);
        if (!inGame) return nullptr;
        player = world->FindObjectOfType<Player>();
        hub = StageManager::Instance()->gameEvent();
        _subs.Add(hub->onGetCoin().Subscribe([this](int n) { got.push_back(n); }));
        _subs.Add(hub->onLostCoin().Subscribe([this](int n) { lost.push_back(n); }));
        _subs.Add(hub->onDamage().Subscribe([this](const DamageEvent& e) { damages.push_back(e); }));
        _subs.Add(hub->onDownEnemy().Subscribe([this](IEnemy* e) { enemyDowns.push_back(e); }));
        _subs.Add(hub->onDownPlayer().Subscribe([this](GameEventDispatcher::DownType d) { playerDowns.push_back(d); }));
        _subs.Add(hub->onGameOver().Subscribe([this](engine::rx::Unit) { gameOverAt.push_back(Now()); }));
        _subs.Add(hub->onBreakField().Subscribe([this](engine::rx::Unit) { ++fieldBreaks; }));
        EXPECT_TRUE(RunUntil([this] { return player->state() == Player::OwnerState::Normal; }));
        return player;
    }

    engine::ProgrammaticInputSource* input() const { return _stage.input(); }
    float Now() const { return static_cast<float>(world->clock().time()); }

    engine::GameObject* Place(const std::string& path, engine::Vector2 at) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, {at.x, at.y, 0.0f}, engine::Quaternion::identity());
        world->Tick();  // its Start
        return o;
    }
    EnemyCat* PlaceCat(engine::Vector2 at) {
        engine::GameObject* o = Place("Game/Prefab/Enemy/EnemyCat", at);
        return o != nullptr ? o->GetComponent<EnemyCat>() : nullptr;
    }
    // Pom on the floor at x, running.
    void PutPom(float x) {
        player->SetPosition({x, 0.001f});
        world->Tick();
    }
    // The sounds asked for since the last Clear, in order.
    std::vector<std::string> Sounds() const {
        std::vector<std::string> ids;
        for (const auto& e : sink.events()) {
            if (e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent || e.op == engine::AudioOp::Missing) {
                ids.push_back(e.id);
            }
        }
        return ids;
    }

    engine::RecordingAudioSink sink;  // outlives the world
    engine::ScopedLogCapture logs;
    engine::World* world = nullptr;
    Player* player = nullptr;
    GameEventDispatcher* hub = nullptr;
    std::vector<int> got, lost;
    std::vector<DamageEvent> damages;
    std::vector<IEnemy*> enemyDowns;
    std::vector<GameEventDispatcher::DownType> playerDowns;
    std::vector<float> gameOverAt;
    int fieldBreaks = 0;

private:
    stage_test::HeadlessStage _stage{"pom-enemy-stage"};
    std::unique_ptr<MstEnemyData> _master;
    engine::rx::DisposeBag _subs;
};

// Normal Pom: a placed coin, a stomped cat with its coins, a cat met from the side,
// and a lost-coin splash.
TEST_F(EnemyStageTest, NormalPomCollectsStompsIsHurtAndLosesCoins) {
    Player* p = Start(PlayerType::Normal);
    ASSERT_NE(p, nullptr);
    const MstEnemyData::Param row = EnemyStage::Of(*world).enemyMaster()->GetData("EnemyCat", kEpisode)->data();

    // A placed coin in the way credits its amount once.
    PutPom(5.0f);
    Place("Game/Prefab/Stage/Item/ItemCoin_Bronze", {7.0f, 0.5f});
    ASSERT_TRUE(RunUntil([&] { return !got.empty(); }, 120));
    world->Tick(60, -1.0);
    EXPECT_EQ(got, std::vector<int>{1});
    EXPECT_EQ(p->coin(), 1);

    // Falling onto a cat from high up (Pom comes down near x = 23.6): the stomp takes its life.
    EnemyCat* cat = PlaceCat({23.6f, 0.0f});
    ASSERT_NE(cat, nullptr);
    got.clear();
    sink.Clear();
    p->SetPosition({20.0f, 6.0f});
    ASSERT_TRUE(RunUntil([&] { return !enemyDowns.empty() || p->position().x > 26.0f; }, 240));
    world->Tick(30, -1.0);
    ASSERT_EQ(enemyDowns, std::vector<IEnemy*>{cat});
    EXPECT_TRUE(cat->dead());
    engine::Animator* anim = cat->basicBehavior().anim().empty() ? nullptr : cat->basicBehavior().anim()[0].Get();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetCurrentStateName(0), "Dead");
    EXPECT_EQ(got, std::vector<int>{row.kanee()}) << "the cat's coins, credited through the stage's splash";
    EXPECT_EQ(p->coin(), 1 + row.kanee());
    const std::vector<std::string> sounds = Sounds();
    const auto stomp = std::find(sounds.begin(), sounds.end(), "SE_POM_CMN_StompEnemy");
    const auto down = std::find(sounds.begin(), sounds.end(), "SE_E_Cat_Down");
    ASSERT_NE(stomp, sounds.end());
    ASSERT_NE(down, sounds.end());
    EXPECT_LT(stomp - sounds.begin(), down - sounds.begin()) << "the stomp sounds before the cat's down";
    EXPECT_TRUE(damages.empty());

    // Met from the side: Pom is hurt once, the cat stays up and ignores Pom until relocated.
    ASSERT_TRUE(RunUntil([&] { return p->isLanding(); }, 240));
    const int life0 = p->life();
    EnemyCat* side = PlaceCat({p->position().x + 3.0f, 0.0f});
    ASSERT_NE(side, nullptr);
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 120));
    world->Tick(60, -1.0);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].type(), DamageEvent::Type::NormalEnemy);
    EXPECT_EQ(p->life(), life0 - damages[0].damage());
    EXPECT_FALSE(side->dead());
    EXPECT_FALSE(side->enableCollision());
    EXPECT_EQ(enemyDowns.size(), 1u);
    side->Relocate();
    side->transform().SetPosition({p->position().x + 3.0f, 0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return damages.size() == 2u; }, 120)) << "relocated, the cat meets Pom again";

    // A lost-coin splash takes coins off.
    KaneeSplasher* splash = StageObjectServices::kaneeSplasher();
    ASSERT_NE(splash, nullptr);
    const int coins = p->coin();
    splash->LostSplash(p->position(), 2, false);
    EXPECT_EQ(lost, std::vector<int>{2});
    EXPECT_EQ(p->coin(), coins - 2);
}

// Macho Pom with one life: a tackle knocks a cat away, breaks a coin box and a
// breakable piece of field; then a cat's hit empties its life.
TEST_F(EnemyStageTest, MachoTackleBreaksThroughThenAnEnemyHitEndsTheStage) {
    Player* p = Start(PlayerType::Macho, /*lifeOverride=*/1);
    ASSERT_NE(p, nullptr);
    SpecialFieldCollision* piece = world->FindObjectOfType<SpecialFieldCollision>();
    ASSERT_NE(piece, nullptr);
    ASSERT_FALSE(piece->broken());

    // Hold the action half until the tackle starts, then put a cat and a box in the way.
    PutPom(53.0f);
    input()->Press(1, kActionHalf);
    ASSERT_TRUE(RunUntil([&] { return p->isSpecialAttackTackle(); }, 120));
    const float x0 = p->position().x;
    ASSERT_LT(x0, 57.0f);
    EnemyCat* cat = PlaceCat({x0 + 1.0f, 0.0f});
    engine::GameObject* boxObj = Place("Game/Prefab/Stage/Item/Box", {x0 + 2.5f, 0.5f});
    ASSERT_NE(cat, nullptr);
    ASSERT_NE(boxObj, nullptr);
    Box* box = boxObj->GetComponent<Box>();
    ASSERT_TRUE(RunUntil([&] { return !p->isSpecialAttackTackle(); }, 240));
    input()->Release(1, kActionHalf);
    world->Tick(10, -1.0);

    EXPECT_EQ(enemyDowns, std::vector<IEnemy*>{cat}) << "knocked away by the tackle";
    EXPECT_TRUE(cat->dead());
    engine::Animator* anim = cat->basicBehavior().anim().empty() ? nullptr : cat->basicBehavior().anim()[0].Get();
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->GetCurrentStateName(0), "OverDead");
    EXPECT_TRUE(damages.empty());
    EXPECT_TRUE(box->broken());
    EXPECT_TRUE(piece->broken());
    EXPECT_EQ(fieldBreaks, 1);
    EXPECT_GT(p->position().x, 61.0f) << "through the broken piece";
    const MstEnemyData::Param row = EnemyStage::Of(*world).enemyMaster()->GetData("EnemyCat", kEpisode)->data();
    const auto* boxParam = engine::Resources::Load<BoxParamObj>(BoxParamObj::ASSET_PATH);
    ASSERT_NE(boxParam, nullptr);
    EXPECT_EQ(got, (std::vector<int>{row.kanee(), boxParam->coinAmount()})) << "the cat's coins, then the box's";
    EXPECT_EQ(p->coin(), row.kanee() + boxParam->coinAmount());
    EXPECT_FALSE(box->thrownCoins().empty());

    // Not tackling, a cat's hit takes the one life: the enemy down knocks Pom back
    // and the stage ends the down time later.
    ASSERT_TRUE(RunUntil([&] { return p->isLanding(); }, 120));
    PlaceCat({p->position().x + 2.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return !damages.empty(); }, 120));
    const float hitAt = Now();
    const float hitX = p->position().x;
    EXPECT_EQ(p->life(), 0);
    EXPECT_TRUE(p->isDead());
    ASSERT_TRUE(RunUntil([&] { return p->state() == Player::OwnerState::DownEnemy; }, 5));
    EXPECT_EQ(playerDowns, std::vector<GameEventDispatcher::DownType>{GameEventDispatcher::DownType::EnemyAttack});
    float maxY = 0.0f;
    ASSERT_TRUE(RunUntil([&] {
        maxY = std::max(maxY, p->position().y);
        return !gameOverAt.empty();
    }, 900));
    EXPECT_GT(maxY, 0.3f) << "knocked up";
    EXPECT_LT(p->position().x, hitX - 0.5f) << "knocked back";
    EXPECT_GE(gameOverAt[0] - hitAt, p->defaultParam()->enemyDownTime());
    world->Tick(30, -1.0);
    EXPECT_EQ(gameOverAt.size(), 1u);
}

}  // namespace
