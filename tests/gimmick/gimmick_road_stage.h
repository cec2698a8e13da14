// Test-only: the real player in the gimmick test road (assets/Test/Scenes/
// GimmickRoadStage.json, made by scripts/gen-stage-scenes) booted headless as a
// regular stage in a chosen form. The stage manager initialises Pom; the tests
// touch, place Pom before a gimmick and watch the hub.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "enemies/damage/damage_attack_rate_database.h"
#include "engine/assets/resources.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/programmatic_input_source.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "foundation/startup/animator_controller_loader.h"
#include "foundation/startup/input_block_canvas.h"
#include "player/player.h"
#include "player/pom_form_button_param_table.h"
#include "stage/manager/stage_manager.h"
#include "tests/stage/headless_stage.h"
#include "tests/stage/stage_test_doubles.h"

namespace gimmick_test {

class GimmickRoadStageTest : public ::testing::Test {
protected:
    static constexpr engine::Vector2 kJumpHalf{1500.0f, 400.0f};

    static std::string StageRoot() {
        return stage_test::AssetCopy("gimmick_road", {{"Scenes/StageMap01_00.json",
                                                       stage_test::ShippedAsset("Test/Scenes/GimmickRoadStage.json")}});
    }

    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        RegisterGameComponents(reg);
        InstallAnimatorControllerLoader();
        _stage.Open(StageRoot(), true);
        world = _stage.world();
        WorldAudio::Of(*world).SetSink(&sink);
        SoundResourceManager::OnGameStart();
        InputBlockCanvas::OnGameStart();
        DamageAttackRateDatabase::OnGameStart();
    }
    void TearDown() override {
        _stage.Close();
        world = nullptr;
    }

    // Boots the road in `form` and runs until Pom runs on the ground.
    bool StartRun(PlayerType form = PlayerType::Normal) {
        PomButtonParam button;
        const auto* forms = engine::Resources::Load<PomFormButtonParamTable>(PomFormButtonParamTable::ASSET_PATH);
        if (forms == nullptr || !forms->TryGet(form, button)) return false;
        auto boot = std::make_unique<StageBootInfo>(form, button, "episode01", "stage01", 0, &_dataRoot, nullptr,
                                                    GameScenes::MapBaseUI, std::nullopt);
        if (!_stage.BootToGame(std::move(boot), GameScenes::StageMap01_00)) return false;
        manager = world->FindObjectOfType<StageManager>();
        player = world->FindObjectOfType<Player>();
        if (manager == nullptr || player == nullptr || manager->gameEvent() == nullptr) return false;
        hub = manager->gameEvent();
        return RunUntil(
            [this] {
                return player->state() == Player::OwnerState::Normal && player->isLanding() &&
                       player->playerMove() != nullptr && player->playerMove()->isMoving();
            },
            900);
    }

    template <class P>
    bool RunUntil(P pred, int maxFrames = 600) {
        return _stage.RunUntil(pred, maxFrames);
    }
    void Frame(int n = 1) {
        for (int i = 0; i < n; ++i) world->Tick();
    }
    void Press(engine::Vector2 at, int finger = 1) { _stage.input()->Press(finger, at); }
    void Release(engine::Vector2 at, int finger = 1) { _stage.input()->Release(finger, at); }
    void TapJump(int holdFrames = 3) {
        Press(kJumpHalf);
        Frame(holdFrames);
        Release(kJumpHalf);
        Frame();
    }
    // Puts Pom at (x, y) (on the ground by default) and lets physics see it.
    void PlacePom(float x, float y = 0.001f, int frames = 2) {
        player->SetPosition({x, y});
        Frame(frames);
    }
    template <class T>
    T* Find(const std::string& objectName) const {
        for (T* c : world->FindObjectsOfType<T>()) {
            if (c->gameObject().name() == objectName) return c;
        }
        return nullptr;
    }

    engine::RecordingAudioSink sink;  // outlives the world
    engine::ScopedLogCapture logs;
    engine::World* world = nullptr;
    StageManager* manager = nullptr;
    Player* player = nullptr;
    GameEventDispatcher* hub = nullptr;

private:
    stage_test::HeadlessStage _stage{"pom-gimmick-road"};
    stage_test::ReadyDataRoot _dataRoot;
};

}  // namespace gimmick_test
