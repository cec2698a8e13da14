/*
 * Tests the shot from firing to award in a small world, and the moving-sphere test against plain
 * walls. The fixture records happy points through the event hub and sounds through a recording
 * sink, so the tests compare whole sequences. A test places its targets first, then calls Build,
 * fires with Shoot and lets frames pass. Flights use the default speed of 24 and end 5 units
 * beyond the cursor.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "player/fit/fit_combo_manager.h"
#include "actions/fit/fit_effect_manager.h"
#include "actions/kedama_shot/delegate_kedama_collider.h"
#include "actions/kedama_shot/kedama_bullet.h"
#include "actions/kedama_shot/kedama_bullet_manager.h"
#include "actions/kedama_shot/kedama_collision_manager.h"
#include "actions/kedama_shot/kedama_param_obj.h"
#include "actions/shot_target/shot_components.h"
#include "actions/shot_target/shot_target_manager.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/world.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "stage/event/game_event_dispatcher.h"
#include "tests/actions/shot_test_doubles.h"
#include "tests/support/game_assets.h"

namespace {

using shot_test::TestShotTarget;

// A player at the origin that shoots along +Z with a combo table from combo 2 on
// at 1.5 and from 4 on at 2.
class KedamaShotTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        engine::AudioSystem& audio = WorldAudio::Of(world);
        audio.SetSink(&sink);
        audio.SetLogger([](const std::string&) {});
        world.SetActiveScene(world.CreateScene("Stage"));
        // No arc: bullets fly straight unless a test sets a height.
        param._topYOfs = 0.0f;
        hub.onGetHappy().Subscribe([this](int h) { happy.push_back(h); }).AddTo(subs);
    }

    // Call before Build, which creates the target manager once the targets exist.
    TestShotTarget* AddTarget(engine::Vector3 pos, int score = 10, float radius = 0.5f) {
        engine::GameObject* o = world.CreateGameObject("Target");
        o->SetTag(ShotTargetManager::TAG);
        o->transform().SetPosition(pos);
        auto* t = o->AddComponent<TestShotTarget>();
        t->score = score;
        t->Place(radius);
        return t;
    }
    DelegateKedamaCollider* AddObstacle(engine::Vector3 pos) {
        engine::GameObject* o = world.CreateGameObject("Obstacle");
        o->transform().SetPosition(pos);
        auto* c = o->AddComponent<DelegateKedamaCollider>();
        // Two units wide and high and half a unit deep: at z 6 it spans z 5.75 to 6.25.
        c->SetCollisionBounds(engine::Bounds({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 0.5f}));
        c->UpdateCollider();
        return c;
    }
    // Builds the registry and the shooter once the targets stand.
    void Build(int bullets = 10) {
        targets = std::make_unique<ShotTargetManager>(nullptr, world);
        engine::GameObject* fx = engine::Instantiate(
            *engine::Resources::Load<engine::ObjectTemplate>(FitEffectManager::PREFAB_PATH));
        effects = fx->GetComponent<FitEffectManager>();
        engine::GameObject* player = world.CreateGameObject("Player");
        shooter = player->AddComponent<KedamaBulletManager>();
        shooter->SetBulletPrefab("Game/Prefab/Player/KedamaBullet", bullets);
        shooter->SetKedamaParam(&param);
        shooter->SetShotTargetManager(targets.get());
        shooter->SetGameEvent(&hub);
        shooter->SetFitEffectManager(effects);
        // Comes after the setters, so that Start finds the template, size and tuning in place.
        world.Tick();
    }
    // Aims straight along Z from the given point. The default cursor depth lies just before the
    // surface of a target at z 10 with radius 0.5, which starts at 9.5; an unhindered flight ends
    // at 14.49.
    bool Shoot(float cursorZ = 9.49f, engine::Vector3 from = {0.0f, 0.0f, 0.0f}) {
        return shooter->Fire(from, {from.x, from.y, cursorZ}, &combo);
    }
    void Frames(int n) { world.RunFrames(n); }
    std::vector<std::string> Sounds(std::string_view prefix = "SE_POM_") const {
        std::vector<std::string> out;
        for (const auto& e : sink.events()) {
            // Missing events count as well, so a requested sound is seen by its id even if it was
            // not played.
            if ((e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Missing) && e.id.starts_with(prefix)) {
                out.push_back(e.id);
            }
        }
        return out;
    }

    // Members are destroyed in reverse order: the subscriptions go first, before the list and hub
    // they use, and the sink outlives the world that plays into it.
    engine::RecordingAudioSink sink;
    engine::World world;
    GameEventDispatcher hub;
    KedamaParamObj param;
    // Below combo 2 the amount is paid unchanged.
    FitComboManager combo{{{2, 1.5f}, {4, 2.0f}}};
    std::unique_ptr<ShotTargetManager> targets;
    FitEffectManager* effects = nullptr;
    KedamaBulletManager* shooter = nullptr;
    std::vector<int> happy;
    engine::rx::DisposeBag subs;
};

// A first fit has combo 1, below the table's first step, so the 11 points arrive unchanged.
TEST_F(KedamaShotTest, AShotAtATargetInRangeFitsItWithComboRateAndPopUps) {
    TestShotTarget* target = AddTarget({0.0f, 0.0f, 10.0f}, 11);
    Build();
    ASSERT_NE(effects, nullptr);
    ASSERT_TRUE(Shoot());
    Frames(40);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->amountAtHit, 11);
    EXPECT_EQ(happy, std::vector<int>{11});
    EXPECT_EQ(combo.curComboNum(), 1);
    EXPECT_EQ(Sounds(), std::vector<std::string>{"SE_POM_CMN_KedamaShotFit"});
    EXPECT_EQ(targets->CalcFitNum(), 1);
    // The score pop-up and the burst stand under the target.
    int under = 0;
    for (int i = 0; i < target->transform().childCount(); ++i) ++under;
    EXPECT_EQ(under, 2);
}

// The targets share one place, yet a bullet ends at the first one it fits, so each shot fits one
// more. Combos 2 and 3 pay 11 * 1.5 = 16.5, rounded to 17; combos 4 and 5 pay 22.
TEST_F(KedamaShotTest, ConsecutiveFitsRaiseTheComboAndItsSound) {
    std::vector<TestShotTarget*> row;
    for (int i = 0; i < 5; ++i) row.push_back(AddTarget({0.0f, 0.0f, 10.0f}, 11));
    Build();
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(Shoot());
        Frames(30);
    }
    EXPECT_EQ(happy, (std::vector<int>{11, 17, 17, 22, 22}));
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"SE_POM_CMN_KedamaShotFit", "SE_POM_Fit02", "SE_POM_Fit03",
                                                  "SE_POM_Fit04", "SE_POM_Fit04"}));
    for (const TestShotTarget* t : row) EXPECT_EQ(t->hits, 1);
    EXPECT_EQ(combo.maxComboNum(), 5);
}

// The second shot flies 5 units beside the targets and reaches its end point, which resets the
// count but not the maximum. The third fit therefore starts at combo 1 again, with the plain
// sound.
TEST_F(KedamaShotTest, AMissResetsTheCombo) {
    AddTarget({0.0f, 0.0f, 10.0f});
    AddTarget({0.0f, 0.0f, 10.0f});
    Build();
    Shoot();
    Frames(30);
    Shoot(9.49f, {5.0f, 0.0f, 0.0f});  // nothing on this line
    // A miss has to fly all 14.49 units, about 0.6 s at speed 24, so it gets more frames than a
    // fit.
    Frames(40);
    EXPECT_EQ(combo.curComboNum(), 0);
    EXPECT_EQ(combo.maxComboNum(), 1);
    Shoot();
    Frames(30);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"SE_POM_CMN_KedamaShotFit", "SE_POM_CMN_KedamaShotFit"}));
}

TEST_F(KedamaShotTest, AnObstacleStopsTheBulletAndResetsTheCombo) {
    AddTarget({0.0f, 0.0f, 10.0f});
    // Spans x 2 to 4, clear of the first shot along x 0 and across the second along x 3.
    DelegateKedamaCollider* wall = AddObstacle({3.0f, 0.0f, 6.0f});
    int reactions = 0;
    wall->SetOnHitKedamaFunction([&reactions] { ++reactions; });
    Build();
    Shoot();
    Frames(30);
    ASSERT_EQ(combo.curComboNum(), 1);
    Shoot(9.49f, {3.0f, 0.0f, 0.0f});
    Frames(30);
    EXPECT_EQ(reactions, 1);
    EXPECT_EQ(combo.curComboNum(), 0);
    EXPECT_EQ(Sounds(), (std::vector<std::string>{"SE_POM_CMN_KedamaShotFit", "SE_POM_Repelled"}));
    EXPECT_EQ(happy.size(), 1u);
}

// On the bullet's line the target's surface starts at z 5.5 and the wall at 5.75, so the wall is
// never met first. If one step reaches both, the target pass runs first and ends the bullet.
TEST_F(KedamaShotTest, ATargetAndAnObstacleInOneFrameGiveTheFitAndKeepTheCombo) {
    TestShotTarget* target = AddTarget({0.0f, 0.0f, 6.0f});
    AddObstacle({0.0f, 0.0f, 6.0f});
    Build();
    Shoot();
    Frames(30);
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(combo.curComboNum(), 1);
}

TEST_F(KedamaShotTest, TheObstaclePassWalksTheRegistryAsItWasAtItsStart) {
    // The first wall's reaction takes it out of the registry while the pass runs;
    // the bullet meeting the second wall in the same frame must still stop there.
    DelegateKedamaCollider* first = AddObstacle({0.0f, 0.0f, 6.0f});
    DelegateKedamaCollider* second = AddObstacle({5.0f, 0.0f, 6.0f});
    int firstHits = 0;
    int secondHits = 0;
    first->SetOnHitKedamaFunction([first, &firstHits] {
        ++firstHits;
        // Disabling removes the wall from the live registry in the middle of the pass.
        first->gameObject().SetActive(false);
    });
    second->SetOnHitKedamaFunction([&secondHits] { ++secondHits; });
    Build();
    Shoot(9.49f, {5.0f, 0.0f, 0.0f});  // fired first: tested first against each wall
    Shoot(9.49f, {0.0f, 0.0f, 0.0f});
    // Stops at the frame of the first hit, so the second wall's hit has to fall in that same frame
    // to be counted below.
    for (int i = 0; i < 30 && firstHits == 0; ++i) world.Tick();
    ASSERT_EQ(firstHits, 1);
    EXPECT_EQ(secondHits, 1);
    EXPECT_EQ(KedamaCollisionManager::Instance()->collisions().size(), 1u);
}

// With two copies, one is bursting and one takes the second shot, so the third is refused. The
// list holds one bullet because the fitted one has left it, although its copy is still in use.
TEST_F(KedamaShotTest, FiringWithEveryBulletInUseShootsNothingAndKeepsTheCombo) {
    AddTarget({0.0f, 0.0f, 10.0f});
    Build(2);
    Shoot();
    Frames(30);
    ASSERT_EQ(combo.curComboNum(), 1);
    // The fitted bullet still shows its burst: one copy is free.
    EXPECT_TRUE(Shoot(9.49f, {5.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(Shoot(9.49f, {5.0f, 0.0f, 0.0f}));
    EXPECT_EQ(combo.curComboNum(), 1);
    EXPECT_EQ(shooter->activeBullets().size(), 1u);
}

// The pool holds a single copy, so the second shot must reuse the one that was falling. The cursor
// at z 2 puts the end at z 7, which leaves 5 units of descent beyond the arc.
TEST_F(KedamaShotTest, AReusedBulletStartsWithoutVerticalSpeed) {
    param._topYOfs = 1.0f;
    Build(1);
    ASSERT_TRUE(Shoot(2.0f));  // passes the cursor early and keeps falling beyond it
    KedamaBullet* bullet = shooter->activeBullets().front().Get();
    ASSERT_NE(bullet, nullptr);
    Frames(8);
    ASSERT_TRUE(bullet->isBusy());
    EXPECT_LT(bullet->spdY(), 0.0f);
    Frames(20);
    ASSERT_FALSE(bullet->isBusy());
    ASSERT_TRUE(Shoot(2.0f));
    EXPECT_EQ(shooter->activeBullets().back().Get(), bullet);
    // Checked before a frame passes: Fire itself has to clear the speed.
    EXPECT_EQ(bullet->spdY(), 0.0f);
    Frames(1);
    EXPECT_GT(bullet->transform().position().y, 0.0f);  // rising on the arc again
}

// The cursor differs in x only, so the total Z distance is 0 and the first update arrives. The
// height must stay finite although the cursor's depth gives nothing to divide by, and the arrival
// counts as a miss.
TEST_F(KedamaShotTest, ACursorAtTheShotDepthEndsTheFlightAtOnce) {
    AddTarget({0.0f, 0.0f, 10.0f});
    Build();
    Shoot();
    Frames(30);
    ASSERT_EQ(combo.curComboNum(), 1);
    ASSERT_TRUE(shooter->Fire({0.0f, 0.0f, 0.0f}, {3.0f, 0.0f, 0.0f}, &combo));
    KedamaBullet* bullet = shooter->activeBullets().back().Get();
    Frames(1);
    EXPECT_FALSE(bullet->isBusy());
    EXPECT_TRUE(std::isfinite(bullet->transform().position().y));
    EXPECT_EQ(combo.curComboNum(), 0);
}

// The bullet ends on the target and leaves the list, but the award is skipped: no hit call, points
// or sound.
TEST_F(KedamaShotTest, AFittedTargetStopsTheBulletAndAwardsNothing) {
    TestShotTarget* target = AddTarget({0.0f, 0.0f, 10.0f});
    target->SetFitted(true);
    Build();
    Shoot();
    Frames(30);
    EXPECT_EQ(target->hits, 0);
    EXPECT_TRUE(happy.empty());
    EXPECT_EQ(shooter->activeBullets().size(), 0u);
    EXPECT_TRUE(Sounds().empty());
}

TEST(KedamaCollisionTest, MovingSphereReportsEntryDistanceAndBehindAsNegative) {
    engine::World world;
    world.SetActiveScene(world.CreateScene("S"));
    auto add = [&world](engine::Vector3 pos) {
        auto* c = world.CreateGameObject("Wall")->AddComponent<DelegateKedamaCollider>();
        c->transform().SetPosition(pos);
        c->SetCollisionBounds(engine::Bounds({0.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f}));
        // Needed after placing and sizing the wall, since neither refreshes the cached world box.
        c->UpdateCollider();
        return c;
    };
    DelegateKedamaCollider* ahead = add({0.0f, 0.0f, 10.0f});
    const engine::Vector3 fwd{0.0f, 0.0f, 1.0f};
    float dist = 0.0f;
    EXPECT_TRUE(ahead->HitTestMovingSphere(dist, {0.0f, 0.0f, 0.0f}, 0.5f, fwd, 20.0f));
    // The wall spans z 9 to 11; grown by the radius of 0.5 it begins at 8.5.
    EXPECT_FLOAT_EQ(dist, 8.5f);
    // A move of 8 ends short of the entry at 8.5.
    EXPECT_FALSE(ahead->HitTestMovingSphere(dist, {0.0f, 0.0f, 0.0f}, 0.5f, fwd, 8.0f));
    // x 3 lies outside the grown side at 1.5, and the move has no x part to bring it closer.
    EXPECT_FALSE(ahead->HitTestMovingSphere(dist, {3.0f, 0.0f, 0.0f}, 0.5f, fwd, 20.0f));
    EXPECT_FLOAT_EQ(ahead->radius(), 1.0f);

    DelegateKedamaCollider* behind = add({0.0f, 0.0f, -5.0f});
    // The wall behind is entered at -6.5, which is smaller than 8.5, so it wins until it is
    // switched off and leaves the registry.
    EXPECT_EQ(KedamaCollisionManager::Instance()->HitTestMovingSphere({0.0f, 0.0f, 0.0f}, 0.5f, fwd, 20.0f), behind);
    behind->gameObject().SetActive(false);
    EXPECT_EQ(KedamaCollisionManager::Instance()->HitTestMovingSphere({0.0f, 0.0f, 0.0f}, 0.5f, fwd, 20.0f), ahead);
    EXPECT_FALSE(behind->HitTest({0.0f, 0.0f, -5.0f}, 0.5f));
    // The box's top is at y 1 and the circle reaches 0.5 further, so a centre at 1.4 still
    // touches.
    EXPECT_TRUE(ahead->HitTest({0.0f, 1.4f, 10.0f}, 0.5f));
}

}  // namespace
