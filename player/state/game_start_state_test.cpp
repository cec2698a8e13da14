/*
 * These tests run the start state through a full Player in a ticking world, once without and once
 * with the button sequence. MakePlayer has to come first, because it loads the form, initializes
 * the player and fills the presentation pointer the tests read. Each test then raises the
 * stage-start event on the hub and lets Until tick the world. Until returns numbers from one
 * running frame count, so the order of events can be checked by comparing them.
 */
#include "player/state/game_start_state.h"

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/symbol.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/player_presentation.h"
#include "player/presentation/player_resource_loader.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"
#include "tests/player_presentation/presentation_test_world.h"

namespace {

// Pom on a long floor, built for its form from the loader's templates; the
// player's own subscription enters GameStartState on the stage-start event.
class GameStartStateTest : public ::testing::Test {
protected:
    void SetUp() override {
        param = engine::Resources::Load<PomDefaultParamObj>(PomDefaultParamObj::ASSET_PATH);
        forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        ASSERT_NE(param, nullptr);
        ASSERT_NE(forms, nullptr);
        engine::GameObject* floor = w.world.CreateGameObject("Field");
        floor->SetLayer(Symbol::LayerShift::Field);
        // With its centre at -0.5 and a height of 1 the floor's top lies at y = 0, and its width
        // of 400 reaches from x = -200 to 200.
        floor->transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor->AddComponent<engine::BoxCollider2D>()->SetSize({400.0f, 1.0f});
    }

    Player* MakePlayer(PlayerType form) {
        engine::GameObject* o = w.world.CreateGameObject("Pom");
        o->SetTag("Player");
        // Pom starts just above the floor's top instead of exactly on it.
        o->transform().SetPosition({0.0f, 0.001f, 0.0f});
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
        auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
        capsule->SetSize({0.6f, 1.0f});
        // Half the capsule's height as offset puts its lowest point at the object's origin, so the
        // player's position is that of his feet.
        capsule->SetOffset({0.0f, 0.5f});
        // The button rig of the player object.
        engine::GameObject* rig = w.world.CreateGameObject("ButtonRig", &o->transform());
        rig->AddComponent<engine::Animator>()->SetControllerPath("Game/Anim/Player/PomButtonAnm");
        button = rig->AddComponent<PomButtonController>();
        Player* p = o->AddComponent<Player>();
        p->SetDefaultParam(param);
        p->SetGameEvent(&hub);
        w.world.Tick();

        loader.StartLoad(form, nullptr);
        // The limit of ten ticks turns a load that does not finish into a failed expectation
        // instead of an endless loop.
        for (int i = 0; i < 10 && loader.loading(); ++i) w.world.Tick();
        EXPECT_FALSE(loader.loading());

        EXPECT_TRUE(forms->TryGet(form, buttonParam));
        const float d = param->moveParam().defaultSpdX;
        // Both ratios start from the same default speed and differ in the form's rate. With a
        // default of 5 and a run rate of 1.2 the run ratio is built from 5 and 6.
        runRatio = std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d * buttonParam.normalMoveSpdRate(),
                                                                   NormalStagePlayerMoveSpdRatio::Param{});
        jumpRatio = std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d * buttonParam.jumpMoveSpdRate(),
                                                                    NormalStagePlayerMoveSpdRatio::Param{});
        p->SetPresentationRigs(button, nullptr);
        // The ratios are passed as raw pointers while the fixture keeps ownership. A second
        // MakePlayer call in one test would destroy the ratios given to the first player.
        p->Initialize(form, buttonParam, runRatio.get(), jumpRatio.get(), &loader);
        presentation = &p->presentation();
        subs.Add(hub.onPlayerMoveStart().Subscribe([this](engine::rx::Unit) { ++moveStarts; }));
        return p;
    }

    // Ticks until pred holds; the frame, or -1.
    template <class F>
    int Until(Player* /*p*/, F pred, int maxFrames = 600) {
        // The condition is tested before each tick, so one that already holds returns the current
        // frame without advancing. The count carries on between calls: a condition met after 3
        // ticks gives 3, and the next one met 5 ticks later gives 8.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return frame;
            w.world.Tick();
            ++frame;
        }
        // One more test covers the state left by the last tick, which the loop itself does not
        // look at.
        return pred() ? frame : -1;
    }

    presentation_test::PresentationWorld w;
    engine::ScopedLogCapture logs;
    GameEventDispatcher hub;
    const PomDefaultParamObj* param = nullptr;
    const PomFormButtonParamTable* forms = nullptr;
    PomButtonParam buttonParam;
    std::unique_ptr<NormalStagePlayerMoveSpdRatio> runRatio, jumpRatio;
    PomButtonController* button = nullptr;
    PlayerResourceLoader loader;
    const PlayerPresentation* presentation = nullptr;
    engine::rx::DisposeBag subs;
    int moveStarts = 0;
    // Only Until advances this count; the ticks spent in MakePlayer are not part of it.
    int frame = 0;
};

TEST_F(GameStartStateTest, NormalPosesThenRunsWhenTheStartAnimationEnds) {
    Player* p = MakePlayer(PlayerType::Normal);
    PomController* pc = presentation->pomController();
    ASSERT_NE(pc, nullptr);
    // The missing change model confirms that this form takes the plain pose branch.
    EXPECT_EQ(presentation->changeButtonMdlController(), nullptr);
    int runStartExits = 0;
    auto sub = pc->onCompleteGameStart().Subscribe([&](engine::rx::Unit) { ++runStartExits; });

    hub.OnNextStartStageStartTransition();
    const float x0 = p->position().x;
    // Pom stands through its pose; the run waits for the animation, not a timer.
    ASSERT_GE(Until(p, [&] { return moveStarts > 0; }), 0);
    EXPECT_EQ(runStartExits, 1);
    EXPECT_EQ(moveStarts, 1);
    // The comparison with x0 shows that Pom has not moved by the frame in which the start is
    // announced.
    EXPECT_FLOAT_EQ(p->position().x, x0);
    EXPECT_FALSE(button->buttonObj()->activeSelf());
    EXPECT_EQ(pc->anmManager()->curStateId(), PomNormalAnmManager::AnimStateId::Run);
    EXPECT_EQ(p->state(), Player::OwnerState::Normal);  // the run state follows the start

    // This condition never holds, so the call is a plain wait of 60 ticks and its -1 is ignored.
    Until(p, [] { return false; }, 60);
    const float expected = param->moveParam().defaultSpdX * runRatio->spdRatio();
    EXPECT_NEAR(p->moveVelocity().x, expected, 0.01f);
    // The distance only has to reach 0.9 of the expected speed's value: at a speed of 5 he must be
    // more than 4.5 units past x0.
    EXPECT_GT(p->position().x, x0 + 0.9f * expected);
    EXPECT_EQ(pc->anmManager()->bodyAnm()->GetCurrentStateName(0), "Run");
}

TEST_F(GameStartStateTest, MachoPlaysTheChangeButtonSequenceBeforeTheRun) {
    Player* p = MakePlayer(PlayerType::Macho);
    PomController* pc = presentation->pomController();
    PomControlloer_ChangeButton* change = presentation->changeButtonMdlController();
    ASSERT_NE(pc, nullptr);
    ASSERT_NE(change, nullptr);
    ASSERT_NE(button->buttonObj(), nullptr);
    EXPECT_EQ(pc->curWalkSESymbol(), "SE_POM_MACHO_Walk");

    hub.OnNextStartStageStartTransition();
    // No tick has run since the event, so hiding Pom and showing the change model must happen
    // within the entry itself.
    EXPECT_FALSE(pc->actualVisible());
    EXPECT_TRUE(change->mdlObj()->activeSelf());

    const int buttonShown = Until(p, [&] { return button->buttonObj()->activeSelf(); });
    EXPECT_FALSE(pc->actualVisible());
    const int pomShown = Until(p, [&] { return pc->actualVisible(); });
    // Finding the effect under its attach point shows that it was created by the time Pom became
    // visible again.
    EXPECT_NE(pc->transform().Find("ButtonChangeFxAttach/FX_Pom_change(Clone)"), nullptr);
    const int moveStarted = Until(p, [&] { return moveStarts > 0; });
    // A timeout gives -1, which would pass the first comparison below as an early frame. Once
    // buttonShown is known to be 0 or more, a -1 in either later value fails its comparison.
    ASSERT_GE(buttonShown, 0);
    EXPECT_LT(buttonShown, pomShown);
    EXPECT_LT(pomShown, moveStarted);
    EXPECT_EQ(moveStarts, 1);
    // The button and the change model hide themselves when their animations end.
    EXPECT_GE(Until(p, [&] { return !button->buttonObj()->activeSelf(); }), 0);
    EXPECT_GE(Until(p, [&] { return !change->mdlObj()->activeSelf(); }), 0);

    Until(p, [] { return false; }, 60);
    EXPECT_NEAR(p->moveVelocity().x, param->moveParam().defaultSpdX * runRatio->spdRatio(), 0.01f);
}

}  // namespace
