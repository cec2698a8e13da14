// Test-only: the real player in the gimmick test road (assets/Scenes/
// StageMap01_00.json, made by scripts/gen-stage-scenes) booted headless as a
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
#include "tests/player_run/player_road_stage.h"
#include "tests/stage/headless_stage.h"
#include "tests/stage/stage_test_doubles.h"

namespace gimmick_test {

class GimmickRoadStageTest : public player_run_test::PlayerRoadStageTest {
protected:
    static std::string GimmickRoot() {
        return stage_test::AssetCopy("gimmick_road", {});
    }
    std::string Root() const override { return GimmickRoot(); }

    void SetUp() override {
        PlayerRoadStageTest::SetUp();
        WorldAudio::Of(*world).SetSink(&sink);
        SoundResourceManager::OnGameStart();
    }

    // Boots the road in `form` and runs until Pom runs on the ground.
    bool StartRun(PlayerType form = PlayerType::Normal) {
        if (!PlayerRoadStageTest::StartRun(false, form)) return false;
        hub = manager->gameEvent();
        return true;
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

    engine::RecordingAudioSink sink;  // the world is closed in TearDown, before this goes
    GameEventDispatcher* hub = nullptr;
};

}  // namespace gimmick_test
