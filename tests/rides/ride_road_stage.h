// Test-only: the real player on the road of PlayerRoadStageTest, its far ground
// stretched to x = 400, with the rides placed from their shipped templates (and
// Test/Rides/FieldWall, a field wall 8 high, to put in their way). The sounds
// asked for are recorded.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "engine/assets/object_template.h"
#include "engine/audio/recording_audio_sink.h"
#include "engine/camera/camera.h"
#include "foundation/sound/sound_resource_manager.h"
#include "foundation/sound/world_audio.h"
#include "player/presentation/pom_controller.h"
#include "tests/player_run/player_road_stage.h"

namespace rides_test {

class RideRoadStageTest : public player_run_test::PlayerRoadStageTest {
protected:
    static constexpr float kGroundEndX = 400.0f;

    static std::string RideRoot() {
        nlohmann::json scene = nlohmann::json::parse(stage_test::ShippedAsset("Test/Scenes/PlayerRoadStage.json"));
        for (auto& o : scene) {
            if (o["name"] != "GroundFar") continue;
            o["transform"]["position"] = {(23.0f + kGroundEndX) / 2.0f, -0.5f, 0.0f};
            for (auto& c : o["components"]) {
                if (c["type"] == "BoxCollider2D") c["fields"]["_size"] = {kGroundEndX - 23.0f, 1.0f};
            }
        }
        return stage_test::AssetCopy("ride_road",
                                     {{"Scenes/StageMap01_00.json", scene.dump(1)}, {"Test/Rides/FieldWall.json", R"({
  "name": "FieldWall", "tag": "FieldCollision", "layer": 10,
  "components": [{"type": "Rigidbody2D", "fields": {"_bodyType": 2}},
                 {"type": "BoxCollider2D", "fields": {"_size": [1, 8], "_offset": [0, 4]}}]
})"}});
    }
    std::string Root() const override { return RideRoot(); }

    void SetUp() override {
        PlayerRoadStageTest::SetUp();
        WorldAudio::Of(*world).SetSink(&sink);
    }

    // Before StartRun: the field enemies' sound banks and the shipped enemy table
    // (its rows are for the release episode).
    void ArmEnemies() {
        SoundResourceManager::OnGameStart();
        const auto* asset = engine::Resources::Load<ScriptableMasterEnemyData>("KIVDatabase/MstEnemyData");
        ASSERT_NE(asset, nullptr);
        _enemyMaster = std::make_unique<MstEnemyData>(asset->enemyDict);
        EnemyStage::Of(*world).SetEnemyMaster(_enemyMaster.get());
        episode = "episodeKIVRelease";
    }

    engine::GameObject* Place(const std::string& path, engine::Vector3 pos) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, pos, engine::Quaternion::identity());
        Frame();  // its Start
        return o;
    }
    // Sounds of this id asked for (started, silent or in no loaded bank).
    int Sounds(const std::string& id) const {
        int n = 0;
        for (const auto& e : sink.events()) {
            const bool asked =
                e.op == engine::AudioOp::Play || e.op == engine::AudioOp::Silent || e.op == engine::AudioOp::Missing;
            n += asked && e.id == id ? 1 : 0;
        }
        return n;
    }
    // Pom's model as the player shows it.
    bool PomShown() const {
        const PomController* pom = player->pomController();
        return pom == nullptr || pom->masterVisible();
    }
    // Where a world point shows on the screen.
    engine::Vector2 ScreenOf(engine::Vector3 p) const {
        const engine::Camera* camera = engine::Camera::Main(*world);
        const engine::Vector3 s = camera != nullptr ? camera->WorldToScreenPoint(p) : engine::Vector3{};
        return {s.x, s.y};
    }
    bool Riding() const { return player->state() == Player::OwnerState::RideFit; }

    engine::RecordingAudioSink sink;

private:
    std::unique_ptr<MstEnemyData> _enemyMaster;
};

}  // namespace rides_test
