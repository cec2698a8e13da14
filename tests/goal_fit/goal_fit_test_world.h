// Test support for the goal fit and the fit states: Pom (real player and model)
// on a long floor with a goal figure from its template, no stage manager. The
// player's state table has no fit states yet, so FitLink stands in for the
// player's side: it runs the states in its own machine, awards the goal fit and
// steers the player for a ride.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "player/fit/fit_combo_manager.h"
#include "player/goal_fit/goal_fit_award.h"
#include "actions/goal_fit/goal_fit_registration.h"
#include "player/goal_fit/goal_ft_param.h"
#include "actions/goal_fit/goal_ft_simple.h"
#include "player/ride/i_ride_fit_player_controller.h"
#include "player/ride/i_ride_fit_target.h"
#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/symbol.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/player_presentation.h"
#include "player/presentation/player_resource_loader.h"
#include "player/state/goal_fit_state.h"
#include "player/state/i_fit_state_player.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"
#include "tests/player_presentation/presentation_test_world.h"

namespace goal_fit_test {

// Joins the two sides a fit needs. Calls about the goal are recorded and run in its own machine,
// while ride calls are forwarded to the real player, apart from KedamaShot, which does nothing.
// The machine does not advance by itself: GoalFitWorld::Until updates it once a frame.
class FitLink final : public IFitStatePlayer, public IRideFitPlayerController {
public:
    // The player must already have its default param, because the combo is built from it here. The
    // player, presentation and hub are held by reference and must outlive this object.
    FitLink(Player& p, PlayerPresentation& presentation, GameEventDispatcher& hub)
        : _p(p), _presentation(presentation), _hub(hub), combo(p.defaultParam()->fitComboParam()),
          goalFitState(p, presentation) {}

    // ---- IFitStatePlayer
    void SetIsLanding(bool v) override { landed = v; }
    const GameEventDispatcher::GaolFitFailureEventData& goalFitFailureEventData() const override { return failure; }
    // The count and the result are stored before the null check, so a call without a goal still
    // shows in goalFits and lastResult, but awards nothing, leaves lastHappy alone and enters no
    // state.
    void OnGoalFit(IGoalFTFit* goal, GoalFITResult result) override {
        ++goalFits;
        lastResult = result;
        if (goal == nullptr) return;
        // The award is applied before the state is entered, so lastHappy and whatever the hub
        // reported are already set when the machine takes over.
        lastHappy = GoalFitAward::Apply(*goal, result, _p.pomType(), combo, GoalFTParam::Current(), &_hub);
        machine.Entry(&goalFitState);
    }

    // ---- IRideFitPlayerController
    IPomController* pomController() const override { return _presentation.pomController(); }
    PlayerMove::Param playerMoveParam() const override { return _p.defaultParam()->moveParam(); }
    PlayerActionEvaluator* actionEvaluator() const override { return _p.actionEvaluator(); }
    void SetSystemMovePause(bool pause) override { _p.SetSystemMovePause(pause); }
    void KedamaShot() override {}
    void Jump() override { _p.TryJump(); }
    void SetPosition(engine::Vector2 pos) override { _p.SetPosition(pos); }
    void SetColEnable(bool enable) override { _p.SetColEnable(enable); }
    void SetCalcIdealYSelf(bool v) override { _p.SetCalcIdealYSelf(v); }
    void SetCursorDispEnable(bool v) override { _p.SetCursorDispEnable(v); }
    void SetDownEnemyAttackParam(const DownEnemyAttackStateParam& param) override { _p.SetDownEnemyAttackParam(param); }
    void ResetDownEnemyAttackParam() override { _p.ResetDownEnemyAttackParam(); }
    void SetSpecialMoveMove(bool enable) override { _p.SetSpecialMoveMove(enable); }

    StateMachine<IState> machine;
    GameEventDispatcher::GaolFitFailureEventData failure;
    bool landed = false;
    int goalFits = 0;
    GoalFITResult lastResult = GoalFITResult::Just;
    // Stays -1 until an award has been applied, which tells "no award" apart from an award of 0.
    int lastHappy = -1;

private:
    Player& _p;
    PlayerPresentation& _presentation;
    GameEventDispatcher& _hub;

public:
    FitComboManager combo;
    GoalFitState goalFitState;
};

// A test calls MakePlayer before Until, since Until uses the link that MakePlayer creates. Hub
// events are counted from SetUp on, so the counters cover everything the test does.
class GoalFitWorld : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterGoalFitComponents(engine::ComponentRegistry::Main());
        param = engine::Resources::Load<PomDefaultParamObj>(PomDefaultParamObj::ASSET_PATH);
        forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        ASSERT_NE(param, nullptr);
        ASSERT_NE(forms, nullptr);
        // The floor runs from x = -100 to 300 (100 plus or minus half of 400), and its top is at y
        // = -0.5 + 0.5 = 0. MakeGoal relies on that height when it stands the figure at y = 0.
        Box({100.0f, -0.5f}, {400.0f, 1.0f});
        subs.Add(hub.onFitGoal().Subscribe([this](engine::rx::Unit) { ++fitGoals; }));
        subs.Add(hub.onGetHappy().Subscribe([this](int n) { happies.push_back(n); }));
        subs.Add(hub.onMiddleFit().Subscribe([this](engine::rx::Unit) { ++middleFits; }));
    }

    engine::GameObject* Box(engine::Vector2 center, engine::Vector2 size, int layer = Symbol::LayerShift::Field) {
        engine::GameObject* o = w.world.CreateGameObject("Field");
        o->SetLayer(layer);
        o->transform().SetPosition({center.x, center.y, 0.0f});
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }

    // The figure of `kind` standing on the floor at x; its wig is loaded for `form`.
    GoalFTSimple* MakeGoal(float x, PlayerType form, const std::string& kind = "Yoichi") {
        engine::GameObject* o = w.Make("Game/Prefab/Stage/Goal/GoalFT_" + kind);
        if (o == nullptr) return nullptr;
        o->transform().SetPosition({x, 0.0f, 0.0f});
        auto* goal = o->GetComponent<GoalFTSimple>();
        goal->SetForm(form);
        // The loader may not exist until the goal has had a frame, so null counts as still
        // loading. After 5 ticks the goal is returned even if its load has not finished.
        for (int i = 0; i < 5 && (goal->ftResLoader() == nullptr || goal->ftResLoader()->loading()); ++i) w.world.Tick();
        return goal;
    }

    // Meant for one player per test: a second call replaces the ratios and the link, which the
    // first player's setup still refers to.
    Player* MakePlayer(PlayerType form, engine::Vector2 at) {
        engine::GameObject* o = w.world.CreateGameObject("Pom");
        o->SetTag("Player");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
        auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
        capsule->SetSize({0.6f, 1.0f});
        // With a height of 1 and an offset of 0.5 the capsule spans y = 0 to 1 above the object's
        // position, so that position is the feet.
        capsule->SetOffset({0.0f, 0.5f});
        Player* p = o->AddComponent<Player>();
        p->SetDefaultParam(param);
        p->SetGameEvent(&hub);
        // The default param and the hub are set before this tick, so the player's first frame
        // already finds them.
        w.world.Tick();
        loader.StartLoad(form, nullptr);
        // Loading advances with the world's frames, and both Initialize and Build below take the
        // loader, so it gets up to 10 ticks to finish first.
        for (int i = 0; i < 10 && loader.loading(); ++i) w.world.Tick();
        EXPECT_TRUE(forms->TryGet(form, buttonParam));
        const float d = param->moveParam().defaultSpdX;
        // Run and jump get separate ratio objects with the same default speed. The fixture owns
        // them because Initialize takes only raw pointers.
        runRatio = std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d, NormalStagePlayerMoveSpdRatio::Param{});
        jumpRatio = std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d, NormalStagePlayerMoveSpdRatio::Param{});
        p->Initialize(form, buttonParam, runRatio.get(), jumpRatio.get(), &loader);
        presentation.Build(*o, form, param->controllerParam(), &loader, nullptr, nullptr);
        // Comes last, as the link's constructor reads the player's default param and binds to the
        // presentation.
        link = std::make_unique<FitLink>(*p, presentation, hub);
        return p;
    }

    // Ticks (with the model's frame step) until pred holds; false after maxFrames.
    template <class F>
    bool Until(Player* p, F pred, int maxFrames = 900) {
        // The condition is tested before each frame, so one that already holds costs no tick.
        // Within a frame the world moves first, then the link's state, and the model last, so it
        // is posed from that frame's landing flag.
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            w.world.Tick();
            link->machine.Update();
            presentation.FrameStep(false, true, p->isLanding());
        }
        // Catches a condition that became true in the very last frame.
        return pred();
    }

    // True when a log line written since `from` contains text.
    bool LoggedSince(std::size_t from, const std::string& text) const {
        // Take `from` as logs.lines().size() before the action under test. A value at or past the
        // end finds nothing and gives false.
        for (std::size_t i = from; i < logs.lines().size(); ++i) {
            if (logs.lines()[i].find(text) != std::string::npos) return true;
        }
        return false;
    }

    presentation_test::PresentationWorld w;
    engine::ScopedLogCapture logs;
    GameEventDispatcher hub;
    const PomDefaultParamObj* param = nullptr;
    const PomFormButtonParamTable* forms = nullptr;
    PomButtonParam buttonParam;
    std::unique_ptr<NormalStagePlayerMoveSpdRatio> runRatio, jumpRatio;
    PlayerResourceLoader loader;
    PlayerPresentation presentation;
    // Declared after the hub and the presentation it refers to, so it is destroyed before them.
    std::unique_ptr<FitLink> link;
    engine::rx::DisposeBag subs;
    int fitGoals = 0;
    int middleFits = 0;
    std::vector<int> happies;
};

}  // namespace goal_fit_test
