// Test-only helpers for the player: a world with a field of static boxes and a
// real Player on it (hub set directly, no stage manager), and a view that
// records what the life and zone rules show.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "foundation/symbol.h"
#include "player/life/i_player_life_view.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "stage/event/game_event_dispatcher.h"
#include "stage/field/normal_stage_player_move_spd_ratio.h"
#include "tests/support/game_assets.h"

namespace player_test {

// Lets player tests run the real Player on simple box floors and see what its life rules would
// show. RecordingLifeView takes the place of the visible effects and only counts or lists the
// calls. PlayerWorldTest loads the shipped parameters, builds the floor from colliders and makes a
// player wired to its own hub and view. A test lays the floor, calls MakePlayer, ticks the world
// and then reads the player, the hub or the view.
class RecordingLifeView final : public IPlayerLifeView {
public:
    void ShowDamageEffect() override { ++damageEffects; }
    void PlayDamage() override { ++damageAnims; }
    // Every call is kept in order, so a test can check that the blinking alternates and how it
    // ends.
    void SetBlinkVisible(bool visible) override { blinkVisible.push_back(visible); }
    // Only the amount is kept; the position is dropped.
    void ShowDamageText(engine::Vector3, int damage) override { damageTexts.push_back(damage); }
    void SetZoneEffect(DamageEvent::Type type, bool received) override {
        zoneEffects.push_back({type, received});
    }
    void ShowPondSplash(engine::Vector3) override { ++pondSplashes; }

    struct Zone {
        DamageEvent::Type type;
        bool received;
    };
    int damageEffects = 0;
    int damageAnims = 0;
    int pondSplashes = 0;
    std::vector<bool> blinkVisible;
    std::vector<int> damageTexts;
    // One entry per call, repeats included: the same zone reported with true and then false leaves
    // two entries.
    std::vector<Zone> zoneEffects;
};

class PlayerWorldTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        param = engine::Resources::Load<PomDefaultParamObj>(PomDefaultParamObj::ASSET_PATH);
        forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        // When either asset is missing the test body is skipped, so the helpers below use both
        // pointers unchecked.
        ASSERT_NE(param, nullptr);
        ASSERT_NE(forms, nullptr);
    }

    // The box gets no Rigidbody2D, so it stays put as part of the field. Its size is the full
    // width and height, not half of them.
    engine::BoxCollider2D* Box(engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* o = world.CreateGameObject("Field");
        o->SetLayer(Symbol::LayerShift::Field);
        o->transform().SetPosition({center.x, center.y, 0.0f});
        auto* box = o->AddComponent<engine::BoxCollider2D>();
        box->SetSize(size);
        return box;
    }
    // Top face at y = 0 from x0 to x1.
    void Floor(float x0, float x1) { Box({(x0 + x1) * 0.5f, -0.5f}, {x1 - x0, 1.0f}); }

    PomButtonParam FormButton(PlayerType form) const {
        PomButtonParam button;
        // A form missing from the table marks the test as failed but still returns a default
        // button, so the test runs on.
        EXPECT_TRUE(forms->TryGet(form, button));
        return button;
    }

    // Makes Pom at `at`, runs its start step and sets it up with the button.
    Player* MakePlayer(PlayerType form, const PomButtonParam& button, engine::Vector2 at = {0.0f, 0.001f}) {
        engine::GameObject* o = world.CreateGameObject("Pom");
        o->SetTag("Player");
        o->transform().SetPosition({at.x, at.y, 0.0f});
        auto* body = o->AddComponent<engine::Rigidbody2D>();
        body->SetBodyType(engine::BodyType2D::Kinematic);
        auto* capsule = o->AddComponent<engine::CapsuleCollider2D>();
        // A height of 1 with the centre raised by 0.5 covers y from 0 to 1 above the object, so
        // its position is the player's feet. The default start at y = 0.001 puts them just over a
        // floor whose top is at 0, without overlap.
        capsule->SetSize({0.6f, 1.0f});
        capsule->SetOffset({0.0f, 0.5f});
        Player* p = o->AddComponent<Player>();
        // Parameters, hub and view are given before the tick, so they are in place when the
        // player's start step runs.
        p->SetDefaultParam(param);
        p->SetGameEvent(&hub);
        p->SetLifeView(&view);
        world.Tick();  // start step
        // Each ratio object gets the default speed and that speed times the button's rate: a
        // default of 4 and a rate of 1.5 give 4 and 6. Running and jumping have separate rates and
        // so separate objects.
        const float d = param->moveParam().defaultSpdX;
        runRatio = std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d * button.normalMoveSpdRate(),
                                                                   NormalStagePlayerMoveSpdRatio::Param{});
        jumpRatio = std::make_unique<NormalStagePlayerMoveSpdRatio>(d, d * button.jumpMoveSpdRate(),
                                                                    NormalStagePlayerMoveSpdRatio::Param{});
        // The ratios go in as raw pointers while the fixture owns them. A second MakePlayer
        // replaces and destroys the first pair, so keep to one player per test. No resource loader
        // is given.
        p->Initialize(form, button, runRatio.get(), jumpRatio.get(), nullptr);
        return p;
    }
    Player* MakePlayer(PlayerType form = PlayerType::Normal) { return MakePlayer(form, FormButton(form)); }

    engine::World world;
    // Members are initialised in declaration order, so this must stay below world.
    engine::Scene* scene = world.CreateScene("Stage");
    GameEventDispatcher hub;
    RecordingLifeView view;
    const PomDefaultParamObj* param = nullptr;
    const PomFormButtonParamTable* forms = nullptr;
    std::unique_ptr<NormalStagePlayerMoveSpdRatio> runRatio, jumpRatio;
};

}  // namespace player_test
