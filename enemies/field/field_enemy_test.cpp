/*
 * Runs a field cat, the pooled damage numbers, the enemy life bar and the roster's wake rules
 * against the shipped game assets. The fixture builds a world whose stage points at a test player,
 * a copy of the enemy master data and an event hub, and records sounds, damage and downed enemies
 * in its members. Cat tests build a cat, place the player and call the trigger handler directly,
 * so no physics contact has to happen. They then read the cat's state and the recorded events.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "data/master/master_assets.h"
#include "enemies/base/enemy_effect_manager.h"
#include "enemies/base/enemy_life_bar.h"
#include "enemies/base/enemy_object_collision.h"
#include "enemies/base/enemy_stage.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "enemies/damage/damage_text.h"
#include "enemies/enemy_registration.h"
#include "enemies/field/enemy_cat.h"
#include "enemies/field/field_enemy_roster.h"
#include "engine/anim/animator_controller.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/tween/tween_manager.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/sound/sound_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "stage/event/game_event_dispatcher.h"
#include "tests/enemies/enemy_test_doubles.h"
#include "tests/support/game_assets.h"

namespace {

// A minimal controller, so the cat's animation can be checked without its real asset. A test can
// only see states listed here; the stomp test needs Dead.
constexpr const char* kControllerJson = R"({
  "name": "Cat", "parameters": [{"name": "DownPlayer", "type": "bool"}],
  "layers": [{"name": "Base Layer", "defaultState": "Idle", "states": [
    {"name": "Idle", "loop": true}, {"name": "Dead"}, {"name": "Damage"}, {"name": "Attack"},
    {"name": "OverDead"}, {"name": "OverDamage"}]}]})";

class FieldEnemyTest : public ::testing::Test {
protected:
    // Order matters here: the asset root is set before the master data is loaded, and the stage
    // has its hub, episode, master and player before a test builds an enemy.
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        world = std::make_unique<engine::World>(7);
        WorldAudio::Of(*world).SetSink(&sink);
        world->SetActiveScene(world->CreateScene("Stage"));
        SoundResourceManager::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
        const auto* asset = engine::Resources::Load<ScriptableMasterEnemyData>("KIVDatabase/MstEnemyData");
        ASSERT_NE(asset, nullptr);
        // The stage gets only a raw pointer to this object, so the fixture owns it and must keep
        // it until the world is gone.
        master = std::make_unique<MstEnemyData>(asset->enemyDict);
        EnemyStage& stage = EnemyStage::Of(*world);
        stage.SetGameEvent(&hub);
        stage.SetEpisodeId("episodeKIVRelease");
        stage.SetEnemyMaster(master.get());

        engine::GameObject* p = world->CreateGameObject("Player");
        // The same collider is the player's body and the argument the tests hand to
        // OnTriggerEnter2D, which is how a contact is attributed to this player.
        playerBody = p->AddComponent<engine::BoxCollider2D>();
        player = p->AddComponent<enemy_test::TestBattlePlayer>();
        player->body = playerBody;
        stage.SetPlayer(player);

        // Both handlers capture the fixture and append to its vectors, so a test can check the
        // number of events as well as their content.
        subs.Add(hub.onDamage().Subscribe([this](const DamageEvent& e) { damages.push_back(e); }));
        subs.Add(hub.onDownEnemy().Subscribe([this](IEnemy* e) { downs.push_back(e); }));
        std::string error;
        controller = *engine::AnimatorController::Parse(kControllerJson, error);
    }
    // The world goes first, while the sink, hub and master it was given pointers to still exist.
    // Left to member destruction, which runs in reverse order of declaration, master and hub would
    // be destroyed before the world.
    void TearDown() override {
        subs.Clear();
        world.reset();
    }

    // A cat at the origin: foot 0, head 0.8, stomp ratio 0.5.
    EnemyCat* MakeCat(bool withAnimator = true) {
        engine::GameObject* o = world->CreateGameObject("Cat");
        // The object stays inactive until identity, offsets and animator are set, so that
        // activation and the first tick find a fully configured cat.
        o->SetActive(false);
        o->AddComponent<engine::Rigidbody2D>();
        coins = o->AddComponent<enemy_test::TestCoinSplasher>();
        o->AddComponent<EnemyFuttobashi>();
        engine::GameObject* root = world->CreateGameObject("Root", &o->transform());
        EnemyCat* cat = o->AddComponent<EnemyCat>();
        cat->SetIdentity("EnemyCat", "E_Cat", "SE_E_Cat_Atk", "SE_E_Cat_Down");
        cat->basicBehavior().SetEnemyRoot(root);
        cat->basicBehavior().SetOffsets(0.0f, 0.8f);
        cat->basicBehavior().SetStompRatioY(0.5f);
        // Without an animator the fixture's anim stays null, so tests that pass false must not use
        // it.
        if (withAnimator) {
            anim = root->AddComponent<engine::Animator>();
            anim->SetController(controller);
            cat->basicBehavior().SetAnim({anim});
        }
        o->SetActive(true);
        world->Tick();
        return cat;
    }
    // Returns the requested sound ids in order. Silent and Missing count like Play, so the result
    // does not depend on a sound being really audible; other operations are left out.
    std::vector<std::string> PlayedIds() const {
        std::vector<std::string> ids;
        for (const auto& e : sink.events()) {
            if (e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent || e.op == engine::AudioOp::Missing) {
                ids.push_back(e.id);
            }
        }
        return ids;
    }

    engine::RecordingAudioSink sink;
    std::unique_ptr<engine::World> world;
    GameEventDispatcher hub;
    std::unique_ptr<MstEnemyData> master;
    engine::BoxCollider2D* playerBody = nullptr;
    enemy_test::TestBattlePlayer* player = nullptr;
    enemy_test::TestCoinSplasher* coins = nullptr;
    engine::Animator* anim = nullptr;
    engine::AnimatorController controller;
    engine::rx::DisposeBag subs;
    std::vector<DamageEvent> damages;
    std::vector<IEnemy*> downs;
};

TEST_F(FieldEnemyTest, CatReadsItsMasterRecord) {
    EnemyCat* cat = MakeCat();
    // The expected values come from the same master copy the stage uses, not from literals, so
    // rebalancing the data does not break the test.
    const MstEnemyData::Param& row = master->GetData("EnemyCat", "episodeKIVRelease")->data();
    EXPECT_FALSE(cat->inert());
    EXPECT_EQ(cat->enemyParam().life(), row.life());
    EXPECT_EQ(cat->hp(), row.life());
    EXPECT_EQ(coins->amount(), row.kanee());
    EXPECT_FLOAT_EQ(cat->lifeRatio(), 1.0f);
}

TEST_F(FieldEnemyTest, StompedByAFallingPomTheCatGoesDead) {
    EnemyCat* cat = MakeCat();
    // Drops whatever was recorded while the cat was built, so the sound list below holds the
    // stomp's sounds alone.
    sink.Clear();
    // At 0.75 the player is just below the cat's head at 0.8 and well above its foot at 0. With
    // the jump top at 4.75 the fall measures 4 units.
    player->transform().SetPosition({0.0f, 0.75f, 0.0f});
    player->Fall();
    player->jumpTopY = 4.75f;  // a high fall: the stomp takes the cat's life
    cat->OnTriggerEnter2D(*playerBody);
    // A zero-length update lets the animator take up the requested state without moving time on.
    anim->Update(0.0f);

    EXPECT_TRUE(cat->dead());
    EXPECT_EQ(anim->GetCurrentStateName(0), "Dead");
    EXPECT_EQ(coins->splashes, std::vector<bool>{false});
    ASSERT_EQ(downs.size(), 1u);
    EXPECT_EQ(downs[0], cat);
    EXPECT_EQ(player->stomped, std::vector<IEnemy*>{cat});
    EXPECT_EQ(player->battles, std::vector<DamageType>{DamageType::EnemyDamage_Stomp});
    EXPECT_FLOAT_EQ(player->scaleEnemyStomp, 1.0f);
    EXPECT_EQ(PlayedIds(), (std::vector<std::string>{"SE_POM_CMN_StompEnemy", "SE_E_Cat_Down"}));
    EXPECT_TRUE(damages.empty());
    EXPECT_FALSE(cat->enableCollision());
}

TEST_F(FieldEnemyTest, SideContactHurtsPomOnceUntilRelocate) {
    EnemyCat* cat = MakeCat();
    player->transform().SetPosition({-0.5f, 0.0f, 0.0f});
    player->Run();
    cat->OnTriggerEnter2D(*playerBody);
    // The second contact must add nothing: the first hit switches the cat's contact off until
    // Relocate restores it, so one overlap cannot hurt the player twice.
    cat->OnTriggerEnter2D(*playerBody);
    ASSERT_EQ(damages.size(), 1u);
    EXPECT_EQ(damages[0].type(), DamageEvent::Type::NormalEnemy);
    EXPECT_GE(damages[0].damage(), 1);
    EXPECT_FALSE(cat->dead());
    EXPECT_FALSE(cat->rigidbody()->simulated());

    cat->Relocate();
    EXPECT_TRUE(cat->enableCollision());
    cat->OnTriggerEnter2D(*playerBody);
    EXPECT_EQ(damages.size(), 2u);

    player->dead = true;  // contacts while Pom is down are ignored
    // Relocating again rearms the cat, which leaves the player's dead flag as the reason the next
    // contact does no damage.
    cat->Relocate();
    cat->OnTriggerEnter2D(*playerBody);
    EXPECT_EQ(damages.size(), 2u);
}

TEST_F(FieldEnemyTest, NoMasterRowMakesTheEnemyInertAndIsReportedOnce) {
    EnemyStage::Of(*world).SetEpisodeId("episodeNowhere");
    // Capture starts before the cat exists, so a report made during its setup is counted too. The
    // later Relocate and contact give it further chances to repeat, and the count must still be 1.
    engine::ScopedLogCapture log;
    EnemyCat* cat = MakeCat(false);
    cat->Relocate();
    player->Run();
    cat->OnTriggerEnter2D(*playerBody);
    EXPECT_TRUE(cat->inert());
    EXPECT_TRUE(damages.empty());
    // A ratio of exactly 0 also rules out a NaN from dividing by a missing maximum life.
    EXPECT_EQ(cat->lifeRatio(), 0.0f);
    const auto n = std::count_if(log.lines().begin(), log.lines().end(),
                                 [](const std::string& l) { return l.find("no master row") != std::string::npos; });
    EXPECT_EQ(n, 1);
}

TEST_F(FieldEnemyTest, ThrownObjectWithoutThrowerParametersIsIgnored) {
    EnemyCat* cat = MakeCat(false);
    engine::GameObject* rock = world->CreateGameObject("Rock");
    auto* col = rock->AddComponent<engine::BoxCollider2D>();
    // The component is added bare, with no thrower parameters set. The contact must then leave the
    // cat at full life and raise no down event.
    rock->AddComponent<EnemyObjectCollision>();
    cat->OnTriggerEnter2D(*col);
    EXPECT_EQ(cat->hp(), cat->enemyParam().life());
    EXPECT_TRUE(downs.empty());
}

TEST_F(FieldEnemyTest, EleventhDamageNumberAtOnceIsDropped) {
    const auto* t = engine::Resources::Load<engine::ObjectTemplate>(EnemyEffectManager::PREFAB_PATH);
    ASSERT_NE(t, nullptr);
    EnemyEffectManager* fx = engine::Instantiate(*t)->GetComponent<EnemyEffectManager>();
    ASSERT_NE(fx, nullptr);
    engine::ScopedLogCapture log;
    // Asks for 11 numbers, with values 1 to 11, in one go and without a tick, so none can expire
    // in between. The loop must exceed _EFFECT_OBJ_NUM for a drop to occur; raise it if that
    // constant reaches 11.
    for (int i = 0; i < 11; ++i) fx->ShowDamageText({0.0f, 0.0f, 0.0f}, i + 1);
    int shown = 0;
    // Only active objects are counted, so idle pooled texts do not distort the result. The empty
    // log below shows that dropping a number is silent.
    for (DamageText* d : world->FindObjectsOfType<DamageText>()) shown += d->gameObject().activeInHierarchy() ? 1 : 0;
    EXPECT_EQ(shown, EnemyEffectManager::_EFFECT_OBJ_NUM);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FieldEnemyTest, LifeBarStartsFullAndDrainsToTheRatio) {
    engine::GameObject* anchor = world->CreateGameObject("Anchor");
    anchor->transform().SetPosition({2.0f, 1.0f, 0.5f});
    ASSERT_TRUE(EnemyLifeBar::ShowPooled(&anchor->transform(), 0.4f));
    EnemyLifeBar* bar = anchor->GetComponentInChildren<EnemyLifeBar>();
    ASSERT_NE(bar, nullptr);
    // The anchor stands at z 0.5, yet the bar must end up at world z -1, so it does not simply
    // take over the anchor's depth.
    EXPECT_FLOAT_EQ(bar->transform().position().z, -1.0f);
    const float dt = world->clock().fixedDeltaTime();
    // Ticks in whole fixed steps and rounds up: with a step of 0.02, asking for 0.05 seconds gives
    // three ticks.
    auto runFor = [&](float seconds) {
        for (float t = 0.0f; t < seconds; t += dt) world->Tick();
    };
    EXPECT_FLOAT_EQ(bar->gauge()->fillAmount(), 1.0f);
    runFor(bar->barAnmStartWait() * 0.5f);
    EXPECT_FLOAT_EQ(bar->gauge()->fillAmount(), 1.0f);
    // Covers the second half of the wait and the whole drain; the two extra steps absorb rounding
    // at the boundaries.
    runFor(bar->barAnmStartWait() * 0.5f + bar->barAnmDuration() + 2 * dt);
    EXPECT_NEAR(bar->gauge()->fillAmount(), 0.4f, 1e-5f);
    EXPECT_TRUE(bar->gameObject().activeSelf());
    runFor(bar->appearDuration() + bar->dispDuration() + bar->exitDuration());
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

TEST(FieldEnemyRosterTest, WakeTests) {
    const auto* crow = FieldEnemyRoster::Find("EnemyCrow");
    const auto* rushCrow = FieldEnemyRoster::Find("EnemyTsukkomiCrow");
    ASSERT_TRUE(crow && rushCrow);
    EXPECT_EQ(crow->masterId, "EnemyCrow");
    EXPECT_EQ(crow->deadSe, "SE_E_Crow_Down");
    struct Case {
        const FieldEnemyRoster::Entry* e;
        float dx, range;
        bool wakes;
    };
    // The plain crow stays asleep at any distance. The rushing crow wakes at exactly its range of
    // 5, not at 5.1, and does wake at -20 because its distance is signed.
    for (const Case& c : {Case{crow, 0.0f, 8.0f, false}, Case{crow, -100.0f, 8.0f, false},
                          Case{rushCrow, 5.0f, 5.0f, true}, Case{rushCrow, 5.1f, 5.0f, false},
                          Case{rushCrow, -20.0f, 5.0f, true}}) {
        EXPECT_EQ(FieldEnemyRoster::Wakes(c.e->wake, c.dx, c.range), c.wakes) << c.e->className << " " << c.dx;
    }
    // The two boundary rules differ: the throwing cat needs dx strictly below range, so 8 against
    // 8 fails, while the owl compares |-3| with 3 and equality is enough.
    EXPECT_FALSE(FieldEnemyRoster::Wakes(FieldEnemyRoster::Find("EnemyThrowCat")->wake, 8.0f, 8.0f));
    EXPECT_TRUE(FieldEnemyRoster::Wakes(FieldEnemyRoster::Find("EnemyOwl")->wake, -3.0f, 3.0f));
    EXPECT_EQ(FieldEnemyRoster::entries().size(), 18u);
}

}  // namespace
