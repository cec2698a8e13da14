// Test support for the down, headbutt, wall-up and stumble states: Pom (the real
// player, with or without its model) on a floor of static boxes, no stage
// manager. The states run in the test's own machine, stepped after each world
// frame as the player steps its current state; a state's request for the run
// state shows as the player's refusal in the log until the run state is wired.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/state_machine.h"
#include "foundation/symbol.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "player/presentation/player_resource_loader.h"
#include "player/state/i_player_state_effects.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"
#include "tests/player_presentation/presentation_test_world.h"

namespace downs_test {

class RecordingStateEffects final : public IPlayerStateEffects {
public:
    void ShowDamageEffect(engine::Vector3 at) override { damageEffects.push_back(at); }
    void SetVisibleTakibiFireEffect(bool visible) override { fireVisible.push_back(visible); }
    void ShowStompEffect(engine::Vector3 at) override { stompEffects.push_back(at); }
    void PlayHeadButtLandEffect() override { ++headButtLands; }
    void StopFallEffect() override { ++fallStops; }

    std::vector<engine::Vector3> damageEffects;
    std::vector<bool> fireVisible;
    std::vector<engine::Vector3> stompEffects;
    int headButtLands = 0;
    int fallStops = 0;
};

class DownsWorld : public ::testing::Test {
protected:
    void SetUp() override {
        param = engine::Resources::Load<PomDefaultParamObj>(PomDefaultParamObj::ASSET_PATH);
        forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        ASSERT_NE(param, nullptr);
        ASSERT_NE(forms, nullptr);
        subs.Add(hub.onGameOver().Subscribe([this](engine::rx::Unit) { gameOverAt.push_back(time); }));
    }

    engine::GameObject* Box(engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* o = w.world.CreateGameObject("Field");
        o->SetLayer(Symbol::LayerShift::Field);
        o->transform().SetPosition({center.x, center.y, 0.0f});
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
        return o;
    }
    // Top face at y = 0 from x0 to x1.
    void Floor(float x0, float x1) { Box({(x0 + x1) * 0.5f, -0.5f}, {x1 - x0, 1.0f}); }

    // Pom at `at` in its form, with the form's model unless withModel is false.
    Player* MakePlayer(PlayerType form, engine::Vector2 at, bool withModel = true) {
        engine::GameObject* o = w.world.CreateGameObject("Pom");
        o->SetTag("Player");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Kinematic);
        auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
        capsule->SetSize({0.6f, 1.0f});
        capsule->SetOffset({0.0f, 0.5f});
        Player* p = o->AddComponent<Player>();
        p->SetDefaultParam(param);
        p->SetGameEvent(&hub);
        w.world.Tick();
        if (withModel) {
            loader.StartLoad(form, nullptr);
            for (int i = 0; i < 10 && loader.loading(); ++i) w.world.Tick();
        }
        PomButtonParam button;
        EXPECT_TRUE(forms->TryGet(form, button));
        const float d = param->moveParam().defaultSpdX;
        // Every player keeps its own ratios: earlier players go on running.
        for (int i = 0; i < 2; ++i) {
            ratios.push_back(
                std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d, NormalStagePlayerMoveSpdRatio::Param{}));
        }
        p->Initialize(form, button, ratios[ratios.size() - 2].get(), ratios.back().get(), withModel ? &loader : nullptr);
        if (withModel) {
            EXPECT_NE(p->pomController(), nullptr);
        }
        return p;
    }

    // One frame: the world (the player's own steps), then the test machine's state.
    void Frame() {
        w.world.Tick();
        machine.Update();
        time += w.world.clock().deltaTime();
    }
    // Frames until pred holds; false after maxFrames.
    template <class F>
    bool Until(F pred, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (pred()) return true;
            Frame();
        }
        return pred();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // The state asked the player for its run state since the log mark.
    bool AskedForNormal(const Player& p, std::size_t mark) const {
        for (std::size_t i = mark; i < logs.lines().size(); ++i) {
            if (logs.lines()[i].find("state 0 ") != std::string::npos) return true;
        }
        return p.existCurrentState() && p.state() == Player::OwnerState::Normal;
    }

    presentation_test::PresentationWorld w;
    engine::ScopedLogCapture logs;
    GameEventDispatcher hub;
    const PomDefaultParamObj* param = nullptr;
    const PomFormButtonParamTable* forms = nullptr;
    std::vector<std::unique_ptr<NormalStagePlayerMoveSpdRatio>> ratios;
    PlayerResourceLoader loader;
    RecordingStateEffects effects;
    StateMachine<IState> machine;
    engine::rx::DisposeBag subs;
    float time = 0.0f;
    std::vector<float> gameOverAt;
};

}  // namespace downs_test
