/*
 * Checks the life view against real game parts. The fixture builds a player, then its effect
 * holder and a Normal model from the game's templates, and binds them together; its tests send
 * events through the hub or call the view directly and read back the particles, pools, animator,
 * faces and sounds. A last test, outside the fixture, runs a bare view with no model or effects.
 */
#include "app/game_main.h"
#include "player/presentation/player_life_view.h"

#include <string>

#include <gtest/gtest.h>

#include "enemies/damage/damage_text.h"
#include "engine/anim/animator.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/fx/particle_system.h"
#include "foundation/pool/nu_pool.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/symbol_anim.h"
#include "player/presentation/effect/player_effect_manager.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/effect/player_static_effect.h"
#include "player/presentation/player_presentation_registration.h"
#include "player/presentation/pom_controller.h"
#include "tests/player/player_test_support.h"

namespace {

using P = Symbol::Anim::Pom::Param;

// A real player with the effect holder as its child, its life view bound to a
// Normal model: the rules of the player drive the adapter.
class PlayerLifeViewTest : public player_test::PlayerWorldTest {
protected:
    void SetUp() override {
        PlayerWorldTest::SetUp();
        // Types and the animator loader are registered before any template is loaded, so the
        // components are known by the time copies are made.
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        reg.Register<DamageText>("DamageText");
        InstallAnimatorControllerLoader();

        Floor(-10.0f, 50.0f);
        player = MakePlayer(PlayerType::Normal);
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use player,
        // lifeView and pc without checking them again.
        ASSERT_NE(player, nullptr);
        engine::Transform& pt = player->transform();
        const auto* fxT = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Player/PlayerEffect");
        const auto* mdlT = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/PomjModel/Model/PomModel_Normal");
        ASSERT_NE(fxT, nullptr);
        ASSERT_NE(mdlT, nullptr);
        // Both copies hang under the player, within reach of the view's search of its own object
        // and then its parent.
        engine::GameObject* fxObj = engine::Instantiate(*fxT, &pt, false);
        engine::GameObject* mdl = engine::Instantiate(*mdlT, &pt, false);
        lifeView = fxObj->GetComponent<PlayerLifeView>();
        pc = mdl->GetComponent<PomController>();
        ASSERT_NE(lifeView, nullptr);
        ASSERT_NE(pc, nullptr);
        pc->SetParam(PlayerType::Normal, PomControllerParam{});
        // The view gets its model before the player gets the view, so the player never drives a
        // view that has none.
        lifeView->SetPomController(pc);
        player->SetLifeView(lifeView);
        // One frame lets the new components start, among them the static effect, which has to
        // remember the burst's local offset.
        world.Tick();
    }

    int ShownDamageTexts(const std::string& text) {
        int n = 0;
        for (DamageText* d : world.FindObjectsOfType<DamageText>()) {
            // Pooled copies stay in the world while hidden, so the active check separates numbers
            // on screen from idle ones. Each match adds 1 to the count.
            n += d->gameObject().activeInHierarchy() && d->text() == text ? 1 : 0;
        }
        return n;
    }

    Player* player = nullptr;
    PlayerLifeView* lifeView = nullptr;
    PomController* pc = nullptr;
};

TEST_F(PlayerLifeViewTest, EnemyHitShowsBurstNumberHitAnimationAndBlink) {
    ASSERT_NE(lifeView->staticEffect(), nullptr);
    ASSERT_NE(lifeView->effectManager(), nullptr);
    ASSERT_NE(lifeView->damageTextPool(), nullptr);
    // The 5 is _DAMAGE_TEXT_NUM: the pool is filled up front, before any hit.
    EXPECT_EQ(lifeView->damageTextPool()->pooledObjs().size(), 5u);
    const int life = player->life();
    // With more than one life left, the single point of damage can't bring the player to zero.
    ASSERT_GT(life, 1);
    // Taken before the hit, so the burst is compared with the place where the player was struck.
    const engine::Vector3 at = player->position();

    hub.OnNextDamage(1, DamageEvent::Type::NormalEnemy, nullptr);
    EXPECT_EQ(player->life(), life - 1);
    engine::ParticleSystem* burst = lifeView->staticEffect()->damageEffect();
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FLOAT_EQ(burst->transform().position().x, at.x);
    // The burst is expected 0.5 above the player: with the player at y = 2 it belongs at y = 2.5.
    // The height comes from the templates, so moving the burst there changes this value.
    EXPECT_FLOAT_EQ(burst->transform().position().y, at.y + 0.5f);
    EXPECT_EQ(ShownDamageTexts("1"), 1);
    EXPECT_TRUE(pc->anmManager()->bodyAnm()->GetBool(P::Damage));

    world.Tick();  // the blink's first interval hides the model
    EXPECT_FALSE(pc->actualVisible());
    // Long enough for the blink to finish; the model must then be visible again, whichever
    // interval came last.
    world.RunFrames(600);
    EXPECT_FALSE(player->blink()->isBusy());
    EXPECT_TRUE(pc->actualVisible());
}

TEST_F(PlayerLifeViewTest, ZoneAndPondLooksReachTheModelAndTheEffects) {
    PlayerStaticEffect* fx = lifeView->staticEffect();
    ASSERT_NE(fx, nullptr);

    engine::Transform* changeFace = pc->transform().Find("RotCenter/MdlRoot/Face/ChangeFace");
    ASSERT_NE(changeFace, nullptr);
    // These zone calls go straight to the view and bypass the player's rules; only the pond check
    // at the end goes through the hub.
    lifeView->SetZoneEffect(DamageEvent::Type::Fire, true);
    EXPECT_TRUE(fx->takibiFireEffect()->isPlaying());
    EXPECT_TRUE(changeFace->gameObject().activeSelf());  // the burning face
    lifeView->SetZoneEffect(DamageEvent::Type::Fire, false);
    EXPECT_FALSE(fx->takibiFireEffect()->isPlaying());
    EXPECT_FALSE(changeFace->gameObject().activeSelf());

    Nu::Pool* splashes = lifeView->effectManager()->pool(PlayerEffectManager::Type::MizuHane);
    ASSERT_NE(splashes, nullptr);
    lifeView->SetZoneEffect(DamageEvent::Type::Mizutamari, true);
    EXPECT_TRUE(fx->splash()->isPlaying());
    EXPECT_EQ(pc->curWalkSESymbol(), "SE_GMK_Water_Move");
    // Entering the puddle must take exactly one copy from the pool; the static splash checked
    // above isn't part of this count.
    int active = 0;
    for (const auto& o : splashes->pooledObjs()) active += o.Get() != nullptr && o.Get()->activeSelf() ? 1 : 0;
    EXPECT_EQ(active, 1);
    lifeView->SetZoneEffect(DamageEvent::Type::Mizutamari, false);
    EXPECT_FALSE(fx->splash()->isPlaying());
    // Leaving has to bring back the normal walk sound as well as stop the splash.
    EXPECT_EQ(pc->curWalkSESymbol(), "SE_POM_CMN_Walk");

    // Entering a pond (through the player's own rule) raises the water column at Pom.
    hub.SetInPond(true);
    // No frame runs between the event and this check, so the hub has to reach the view within the
    // call.
    EXPECT_TRUE(fx->mizuhashira()->isPlaying());
    EXPECT_FLOAT_EQ(fx->mizuhashira()->transform().position().x, player->position().x);
}

TEST(PlayerLifeViewAlone, WithoutModelOrEffectsShowsNothingAndKeepsGoing) {
    engine::World world;
    world.CreateScene("Stage");
    engine::GameObject* o = world.CreateGameObject("View");
    auto* view = o->AddComponent<PlayerLifeView>();
    // Lets Start run its search on an object with no children and no parent, so FindNear ends with
    // null and both effects stay unset.
    world.Tick();
    // The calls have no checks of their own: getting through them without a crash is what is
    // tested.
    view->ShowDamageEffect();
    view->PlayDamage();
    view->SetBlinkVisible(false);
    view->ShowDamageText({0.0f, 0.0f, 0.0f}, 3);
    view->SetZoneEffect(DamageEvent::Type::Fire, true);
    view->ShowPondSplash({0.0f, 0.0f, 0.0f});
    EXPECT_EQ(view->pomController(), nullptr);
    EXPECT_EQ(view->staticEffect(), nullptr);
}

}  // namespace
