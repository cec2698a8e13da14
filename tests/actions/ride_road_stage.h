// Test-only: the player road (tests/player_run) booted on the shipped episode, with
// the shipped enemy master table, for the rides: a test places a ride or an enemy
// from its template and drops Pom onto the ride.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "data/master/master_assets.h"
#include "data/master/mst_enemy_data.h"
#include "enemies/base/enemy_stage.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "tests/player_run/player_road_stage.h"

namespace ride_test {

class RideRoadStageTest : public player_run_test::PlayerRoadStageTest {
protected:
    void SetUp() override {
        PlayerRoadStageTest::SetUp();
        const auto* asset = engine::Resources::Load<ScriptableMasterEnemyData>("KIVDatabase/MstEnemyData");
        ASSERT_NE(asset, nullptr);
        _master = std::make_unique<MstEnemyData>(asset->enemyDict);
        EnemyStage::Of(*world).SetEnemyMaster(_master.get());
    }
    bool StartRide() { return StartRun(false, PlayerType::Normal, "episodeKIVRelease"); }

    // A copy of a template at a position, started.
    engine::GameObject* Place(const std::string& path, engine::Vector3 pos) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>(path);
        EXPECT_NE(t, nullptr) << path;
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, pos, engine::Quaternion::identity());
        Frame();
        return o;
    }
    // Pom dropped from just above a ride standing at x: its body falls into the success trigger.
    void DropPomOnto(float x) { player->SetPosition({x - 0.8f, 2.0f}); }
    // A touch on the screen held for `frames`, then lifted.
    void Hold(int frames) {
        Press(kJumpHalf);
        Frame(frames);
        Release(kJumpHalf);
        Frame();
    }

private:
    std::unique_ptr<MstEnemyData> _master;
};

}  // namespace ride_test
