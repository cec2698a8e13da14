/*
 * Runs the player's effect components on model and effect prefabs in a test world and checks them
 * through particle systems, audio events, trigger contacts and positions. The fixture registers
 * the components first; a test then builds its prefab, ticks the world where it needs `Start` to
 * have run, and calls the component directly. Stage events come from a local
 * `GameEventDispatcher`, handed to the component before that first tick. `ContactProbe` writes
 * contacts down as strings, so a test can compare a whole sequence at once.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "enemies/damage/damage_text.h"
#include "engine/anim/animator.h"
#include "engine/fx/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_callbacks_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/pool/nu_pool.h"
#include "player/collision/player_collision.h"
#include "player/presentation/effect/bousui_pom_fx.h"
#include "player/presentation/effect/player_effect_manager.h"
#include "player/presentation/effect/player_effect_registration.h"
#include "player/presentation/effect/player_static_effect.h"
#include "player/presentation/effect/pom_form_effects.h"
#include "player/presentation/pom_controller.h"
#include "stage/event/game_event_dispatcher.h"
#include "tests/player_presentation/presentation_test_world.h"

namespace {

using presentation_test::PresentationWorld;

// Records the player colliders that touch it.
class ContactProbe : public engine::Component, public engine::IPhysicsCallbacks2D {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override { Record("enter", other); }
    void OnTriggerExit2D(engine::Collider2D& other) override { Record("exit", other); }
    std::vector<std::string> log;

private:
    // Builds one line per contact: an attacking discharge collider that arrives gives "enter
    // discharge attack", while an object without a `PlayerCollision` gives just "enter".
    void Record(const char* what, engine::Collider2D& other) {
        const auto* pc = other.gameObject().GetComponent<PlayerCollision>();
        std::string s = what;
        if (pc != nullptr) {
            s += pc->collisionType() == PlayerCollisionType::Discharge ? " discharge" : " other";
            if (pc->isAttackRange()) s += " attack";
        }
        log.push_back(s);
    }
};

class PlayerEffectsTest : public ::testing::Test {
protected:
    // Registration comes before a test can call `Model`, so the prefabs are built with these
    // component types already known.
    PlayerEffectsTest() {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterPlayerEffectComponents(reg);
        RegisterPlayerCollisionComponents(reg);
        reg.Register<DamageText>("DamageText");
    }
    engine::GameObject* Model(const std::string& name) {
        return w.Make("Game/Prefab/PomjModel/Model/PomModel_" + name);
    }
    // A missing system counts as not playing, so only a true result also shows that the reference
    // is set.
    static bool Playing(const engine::ParticleSystem* ps) { return ps != nullptr && ps->isPlaying(); }

    PresentationWorld w;
};

TEST_F(PlayerEffectsTest, EachFormModelCarriesOnlyItsOwnManagers) {
    struct Case {
        const char* model;
        bool bili, macho, gomo, fuwa;
    } cases[] = {
        {"Normal", false, false, false, false},  {"Macho", false, true, false, false},
        {"Goumou", false, false, true, false},   {"BiriBiri", true, false, false, false},
        {"Fuwa", false, false, false, true},     {"Bousui", false, false, false, false},
    };
    // Each row lists the managers its model must have, and a false cell is checked as strictly as
    // a true one, so a manager on the wrong model fails too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        engine::GameObject* m = Model(c.model);
        ASSERT_NE(m, nullptr);
        const PomFormEffects fx = PomFormEffects::Take(m);
        EXPECT_EQ(fx.biliEffectManager.Get() != nullptr, c.bili);
        EXPECT_EQ(fx.biliDischargeAttackCollision.Get() != nullptr, c.bili);
        EXPECT_EQ(fx.machoEffectManager.Get() != nullptr, c.macho);
        EXPECT_EQ(fx.gomoEffectManager.Get() != nullptr, c.gomo);
        EXPECT_EQ(fx.fuwaEffectManager.Get() != nullptr, c.fuwa);
        // `BousuiPomFx` is searched for in the model itself, and the model name stands in for a
        // table column.
        EXPECT_EQ(m->GetComponentInChildren<BousuiPomFx>(true) != nullptr, std::string(c.model) == "Bousui");
    }
    // Taking the effects of a null model must give empty references and not crash.
    EXPECT_EQ(PomFormEffects::Take(nullptr).machoEffectManager.Get(), nullptr);
}

TEST_F(PlayerEffectsTest, MachoTackleKeepsOneSoundAndEndsEverything) {
    engine::GameObject* m = Model("Macho");
    PomMachoEffectManager* macho = PomFormEffects::Take(m).machoEffectManager.Get();
    ASSERT_NE(macho, nullptr);
    w.world.Tick();
    EXPECT_FALSE(Playing(macho->tackleEffect()));  // nothing plays before the first tackle
    // Counts the stop events in the sink's whole log, so the number adds up over the test: 1 after
    // the first tackle ends, 2 after the model is lost.
    auto stops = [&] {
        int n = 0;
        for (const auto& e : w.sink.events()) n += e.op == engine::AudioOp::Stop ? 1 : 0;
        return n;
    };

    macho->StartTackle();
    // The second start comes while the tackle is still running and must not add a second loop,
    // hence the play count of 1 below.
    macho->StartTackle();
    EXPECT_TRUE(Playing(macho->tackleEffect()));
    EXPECT_EQ(w.PlayCount(PomMachoEffectManager::kTackleSE), 1);
    EXPECT_TRUE(macho->tackleLoopSE().isAlive());

    // Switches from the tackle effect to the tackle-off effect; the loop sound isn't checked until
    // `EndTackle`, which must end both effects and the sound.
    macho->ChangeToTackleOff();
    EXPECT_FALSE(Playing(macho->tackleEffect()));
    EXPECT_TRUE(Playing(macho->tackleOffEffect()));

    macho->EndTackle();
    EXPECT_FALSE(Playing(macho->tackleEffect()));
    EXPECT_FALSE(Playing(macho->tackleOffEffect()));
    EXPECT_TRUE(macho->tackleLoopSE().isNull());
    EXPECT_EQ(stops(), 1);

    // A new tackle starts a new sound; losing the model stops it.
    macho->StartTackle();
    EXPECT_EQ(w.PlayCount(PomMachoEffectManager::kTackleSE), 2);
    // Calls the hook directly, with no `EndTackle` before it, so the running loop has to be
    // stopped by the teardown alone.
    macho->OnDestroy();
    EXPECT_EQ(stops(), 2);
    EXPECT_TRUE(macho->tackleLoopSE().isNull());
}

TEST_F(PlayerEffectsTest, BiliEffectsReplaceEachOtherAndIdlingIsNotRestarted) {
    PomBiliEffectManager* bili = PomFormEffects::Take(Model("BiriBiri")).biliEffectManager.Get();
    ASSERT_NE(bili, nullptr);
    w.world.Tick();
    bili->OnStartIdle();
    w.world.RunFrames(10);
    const float idleTime = bili->idlingEffect()->time();
    // The idle effect must have moved past zero, or the equality below would hold even after a
    // restart.
    EXPECT_GT(idleTime, 0.0f);
    bili->OnStartIdle();
    EXPECT_FLOAT_EQ(bili->idlingEffect()->time(), idleTime);

    struct Step {
        void (PomBiliEffectManager::*call)();
        bool charging, complete, discharge, idling;
    } steps[] = {
        {&PomBiliEffectManager::OnStartCharge, true, false, false, false},
        {&PomBiliEffectManager::OnCompleteCharge, false, true, false, false},
        {&PomBiliEffectManager::OnDischarge, false, false, true, false},
        {&PomBiliEffectManager::OnStartIdle, false, false, false, true},
    };
    // The idle effect is still running when the first step begins, so each step checks both that
    // its own effect starts and that the one before it has ended. The last row returns to idle
    // from the discharge.
    for (const Step& s : steps) {
        (bili->*s.call)();
        EXPECT_EQ(Playing(bili->chargingEffect()), s.charging);
        EXPECT_EQ(Playing(bili->chargeCompleteEffect()), s.complete);
        EXPECT_EQ(Playing(bili->dischargeEffect()), s.discharge);
        EXPECT_EQ(Playing(bili->idlingEffect()), s.idling);
    }
    bili->StopAll(true);
    EXPECT_FALSE(Playing(bili->idlingEffect()));
}

TEST_F(PlayerEffectsTest, DischargeCollisionTouchesOnlyWhileEnabledAndInReach) {
    engine::GameObject* m = Model("BiriBiri");
    ASSERT_NE(m, nullptr);
    PomBiliDischargeAttackCollision* col = PomFormEffects::Take(m).biliDischargeAttackCollision.Get();
    ASSERT_NE(col, nullptr);
    EXPECT_FALSE(col->isColEnable());

    // Makes a trigger box 0.8 wide centred on `x`: the near one spans 0.6 to 1.4, the far one 5.6
    // to 6.4.
    auto enemy = [&](float x) {
        engine::GameObject* o = w.world.CreateGameObject("Enemy");
        o->transform().SetPosition({x, 0.5f, 0.0f});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.8f, 0.8f});
        box->SetTrigger(true);
        return o->AddComponent<ContactProbe>();
    };
    ContactProbe* near = enemy(1.0f);
    ContactProbe* far = enemy(6.0f);

    // The near enemy already stands in reach here, so its empty log comes from the disabled
    // collider and not from distance.
    w.world.RunFrames(5);
    EXPECT_TRUE(near->log.empty());

    col->SetColEnable(true);
    EXPECT_TRUE(col->isColEnable());
    w.world.RunFrames(5);
    // Comparing the whole log shows that five frames of overlap give exactly one enter and no
    // repeats.
    EXPECT_EQ(near->log, (std::vector<std::string>{"enter discharge attack"}));
    EXPECT_TRUE(far->log.empty());

    // Nobody moves, so the exit has to come from switching the collider off.
    col->SetColEnable(false);
    w.world.RunFrames(5);
    EXPECT_EQ(near->log, (std::vector<std::string>{"enter discharge attack", "exit discharge attack"}));
    EXPECT_TRUE(far->log.empty());
}

TEST_F(PlayerEffectsTest, GoumouReactsToTheStageAndTheHeadbutt) {
    EXPECT_EQ(PomGomowEffectManager::BreakKindFor("episode2"), PomGomowEffectManager::BreakKind::Shop);
    // Episodes other than the shop one fall back to the park kind, and so does an empty name.
    for (const char* ep : {"episode1", "episode7", ""}) {
        EXPECT_EQ(PomGomowEffectManager::BreakKindFor(ep), PomGomowEffectManager::BreakKind::Park) << ep;
    }

    GameEventDispatcher hub;
    engine::GameObject* m = Model("Goumou");
    ASSERT_NE(m, nullptr);
    PomGomowEffectManager* gomo = PomFormEffects::Take(m).gomoEffectManager.Get();
    ASSERT_NE(gomo, nullptr);
    // The stage is set before the first tick so that the hub is known by the time the component
    // starts.
    gomo->SetStage(&hub, "episode5");
    w.world.Tick();

    m->transform().SetPosition({3.0f, 1.0f, 0.0f});
    hub.OnNextBreakField();
    engine::ParticleSystem* park = gomo->breakEffectPark();
    EXPECT_TRUE(Playing(park));
    EXPECT_FALSE(Playing(gomo->breakEffectShop()));
    // A null parent means the effect was detached, so from here its `position` no longer follows
    // the model.
    EXPECT_EQ(park->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(park->transform().position().x, 3.0f);

    // Detached, it stays where it played while Pom runs on; the next break moves it.
    m->transform().SetPosition({5.0f, 1.0f, 0.0f});
    EXPECT_FLOAT_EQ(park->transform().position().x, 3.0f);
    hub.OnNextBreakField();
    EXPECT_FLOAT_EQ(park->transform().position().x, 5.0f);

    hub.OnNextBarrier();
    EXPECT_TRUE(Playing(gomo->barrierEffect()));

    // Read while the effect still hangs under the model; once it is detached, its local position
    // is its world position and the offset is gone.
    const float landY = gomo->headButtLndEffect()->transform().localPosition().y;
    gomo->PlayHeadButtLandEffect();
    EXPECT_TRUE(Playing(gomo->headButtLndEffect()));
    EXPECT_EQ(gomo->headButtLndEffect()->transform().parent(), nullptr);
    // The model stands at height 1, so the landing effect must appear at 1 plus its own offset.
    EXPECT_FLOAT_EQ(gomo->headButtLndEffect()->transform().position().y, 1.0f + landY);

    EXPECT_FALSE(Playing(gomo->fallDownParticle()));
    auto* body = m->transform().Find("RotCenter/MdlRoot/Body");
    ASSERT_NE(body, nullptr);
    // Enters the headbutt state through the animator alone: the fall particle has to start from
    // the animation, with no call on the manager.
    ASSERT_TRUE(body->gameObject().GetComponent<engine::Animator>()->Play("headbutt_on", 0, 0.0f));
    w.world.RunFrames(2);
    EXPECT_TRUE(Playing(gomo->fallDownParticle()));
    gomo->StopFallEffect();
    EXPECT_FALSE(Playing(gomo->fallDownParticle()));

    // The hub subscriptions end with the model.
    w.world.Destroy(m);
    // The tick lets the destruction take effect before the events are sent. There is nothing left
    // to compare, so the test passes if neither event reaches the dead component.
    w.world.Tick();
    hub.OnNextBreakField();
    hub.OnNextBarrier();
}

TEST_F(PlayerEffectsTest, BousuiBubbleFollowsThePondFlag) {
    GameEventDispatcher hub;
    engine::GameObject* m = Model("Bousui");
    ASSERT_NE(m, nullptr);
    BousuiPomFx* fx = m->GetComponentInChildren<BousuiPomFx>(true);
    ASSERT_NE(fx, nullptr);
    // The hub must be set before the tick, because `Start` picks it once and subscribes there.
    fx->SetGameEvent(&hub);
    w.world.Tick();
    ASSERT_NE(fx->bubble(), nullptr);
    // Starting and ending with false covers both changes, the bubble appearing and going away
    // again.
    for (bool inPond : {false, true, false}) {
        hub.SetInPond(inPond);
        EXPECT_EQ(fx->bubble()->activeSelf(), inPond);
    }
}

TEST_F(PlayerEffectsTest, PooledEffectsRunDryAndComeBack) {
    engine::GameObject* holder = w.Make("Game/Prefab/Player/PlayerEffect");
    ASSERT_NE(holder, nullptr);
    auto* em = holder->GetComponent<PlayerEffectManager>();
    ASSERT_NE(em, nullptr);
    ASSERT_EQ(em->items().size(), 2u);
    // The asserted size is what makes the third `ShowStompEffect` below run out: two copies, two
    // calls that succeed, then null.
    ASSERT_EQ(em->items()[0].bufferNum, 2);
    w.world.Tick();

    engine::GameObject* a = em->ShowStompEffect({1.0f, 2.0f, 0.0f});
    engine::GameObject* b = em->ShowStompEffect({2.0f, 2.0f, 0.0f});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(a->transform().position().x, 1.0f);
    EXPECT_EQ(em->ShowStompEffect({3.0f, 2.0f, 0.0f}), nullptr);  // both still playing

    // Under a parent the copy sits at the given local place with unit scale, no rotation.
    engine::GameObject* parent = w.world.CreateGameObject("Parent");
    parent->transform().SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    // The parent is moved, scaled and turned so that each part of the reset shows. The splash
    // keeps a local scale of 1 and so still grows with its parent, but its world rotation is
    // brought back to zero.
    parent->transform().SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, 30.0f));
    // This overload takes no place, so the local height of 0.05 checked below comes from the
    // item's `effectPos`.
    engine::GameObject* splash = em->ShowEffectCore(&parent->transform(), PlayerEffectManager::Type::MizuHane);
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->transform().parent(), &parent->transform());
    EXPECT_FLOAT_EQ(splash->transform().localPosition().y, 0.05f);
    EXPECT_FLOAT_EQ(splash->transform().localScale().x, 1.0f);
    EXPECT_NEAR(splash->transform().rotation().eulerAngles().z, 0.0f, 1e-3f);

    w.world.RunFrames(60);  // the bursts have died and their copies went back
    // Only the stomp pool is asked again; a non-null result shows that a finished copy became free
    // without the manager being told.
    EXPECT_NE(em->ShowStompEffect({3.0f, 2.0f, 0.0f}), nullptr);
}

TEST_F(PlayerEffectsTest, StaticEffectsAreMovedAndReplayed) {
    engine::GameObject* holder = w.Make("Game/Prefab/Player/PlayerEffect");
    ASSERT_NE(holder, nullptr);
    auto* fx = holder->GetComponent<PlayerStaticEffect>();
    ASSERT_NE(fx, nullptr);
    w.world.Tick();
    EXPECT_FALSE(Playing(fx->takibiFireEffect()));

    fx->SetVisibleSplash(true);
    w.world.RunFrames(5);
    const float t = fx->splash()->time();
    fx->SetVisibleSplash(true);
    // Equal times with no frame run in between show that the second call left the running splash
    // alone.
    EXPECT_FLOAT_EQ(fx->splash()->time(), t);  // not restarted
    fx->SetVisibleSplash(false);
    EXPECT_FALSE(Playing(fx->splash()));

    holder->transform().SetPosition({4.0f, 1.0f, 0.0f});
    fx->ShowDamageEffect();
    EXPECT_TRUE(Playing(fx->damageEffect()));
    EXPECT_EQ(fx->damageEffect()->transform().parent(), nullptr);
    // The burst was detached at start, so it reaches x = 4 only because `ShowDamageEffect` works
    // out its place anew from the holder.
    EXPECT_FLOAT_EQ(fx->damageEffect()->transform().position().x, 4.0f);
    // The holder's height of 1 plus the burst's stored offset of 0.5 gives 1.5.
    EXPECT_FLOAT_EQ(fx->damageEffect()->transform().position().y, 1.5f);

    fx->ShowMisuhashira({7.0f, -1.0f, 0.0f});
    EXPECT_TRUE(Playing(fx->mizuhashira()));
    EXPECT_EQ(fx->mizuhashira()->transform().parent(), nullptr);
    // The column takes the given place as it is, whatever the holder's position of x = 4.
    EXPECT_FLOAT_EQ(fx->mizuhashira()->transform().position().x, 7.0f);

    fx->SetVisibleTakibiFireEffect(true);
    EXPECT_TRUE(Playing(fx->takibiFireEffect()));
    fx->SetVisibleTakibiFireEffect(false);
    EXPECT_FALSE(Playing(fx->takibiFireEffect()));
}

}  // namespace
