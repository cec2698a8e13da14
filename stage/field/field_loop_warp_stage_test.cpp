// The looping field of the endless run with the real player: once Pom has run
// past x = 2000 the run warps back, and the camera and the far background move
// with it so that the view does not jump.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "stage/camera/game_camera_controller.h"
#include "stage/field/bg_far_loop_manager.h"
#include "stage/field/field_loop_manager.h"
#include "stage/field/fit_street_loop_manager.h"
#include "tests/player_run/player_road_stage.h"

namespace {

using player_run_test::PlayerRoadStageTest;

// Where everything stands at the end of a frame, as offsets from Pom in x.
struct View {
    float pomX = 0.0f;
    float mainCameraOfs = 0.0f;
    float lookAtOfs = 0.0f;
    std::vector<float> stripOfs;
};

TEST_F(PlayerRoadStageTest, PassingX2000WarpsTheRunBackAndTheCameraAndFarBackgroundKeepTheirOffsetToPom) {
    ASSERT_TRUE(StartRun(true));
    ASSERT_TRUE(manager->isFitStreet());
    auto* street = world->FindObjectOfType<FitStreetLoopManager>();
    ASSERT_NE(street, nullptr);
    auto* loop = dynamic_cast<FieldLoopManager*>(street->loopManager());
    ASSERT_NE(loop, nullptr);
    auto* bg = world->FindObjectOfType<BGFarLoopManager>();
    ASSERT_NE(bg, nullptr);
    GameCameraController* cam = manager->camController();
    ASSERT_NE(cam, nullptr);
    const std::vector<engine::GameObject*> mains = world->FindGameObjectsWithTag("MainCamera");
    ASSERT_EQ(mains.size(), 1u);
    const engine::Transform& mainCamera = mains[0]->transform();
    std::vector<float> warps;
    auto sub = manager->gameEvent()->onStreetWarp().Subscribe([&](float dx) { warps.push_back(dx); });

    const auto look = [&] {
        View v;
        v.pomX = player->position().x;
        v.mainCameraOfs = mainCamera.position().x - v.pomX;
        v.lookAtOfs = cam->actualLookAt().x - v.pomX;
        for (const auto& strip : bg->partsList()) v.stripOfs.push_back(strip.Get()->startPtX() - v.pomX);
        return v;
    };

    // Running 2000 units takes minutes: Pom is put down shortly before the mark,
    // on the loop part there, and the view is given time to catch up.
    PlacePom(1990.0f);
    Frame(60);
    ASSERT_TRUE(warps.empty());
    ASSERT_LT(player->position().x, FieldLoopManager::_StartWarpCheckPosX);
    ASSERT_TRUE(player->isLanding());
    ASSERT_EQ(player->state(), Player::OwnerState::Normal);
    View before = look();
    EXPECT_LT(std::fabs(before.mainCameraOfs), 20.0f) << "the camera follows Pom";
    for (float ofs : before.stripOfs) EXPECT_LT(std::fabs(ofs), 200.0f) << "the background strips follow the view";

    // Frame by frame up to the warp.
    View prev = before;
    bool warped = false;
    float step = 0.0f;
    for (int i = 0; i < 600 && !warped; ++i) {
        prev = before;
        Frame();
        before = look();
        warped = !warps.empty();
        if (warped) break;
        step = before.pomX - prev.pomX;
    }
    ASSERT_TRUE(warped) << "no warp near x " << player->position().x;
    const View& after = before;
    const View& last = prev;  // the end of the frame before the warp
    ASSERT_EQ(warps.size(), 1u);
    EXPECT_GE(last.pomX, FieldLoopManager::_StartWarpCheckPosX - step - 1e-3f);
    EXPECT_NEAR(warps[0], -(last.pomX + step), step + 1e-2f) << "back by Pom's x";
    EXPECT_NEAR(after.pomX, 0.0f, 1e-4f);
    EXPECT_FLOAT_EQ(loop->warpDeltaTotal(), -warps[0]);

    // One frame of running is all that may separate the offsets.
    const float tolerance = step + 1e-2f;
    EXPECT_NEAR(after.mainCameraOfs, last.mainCameraOfs, tolerance);
    EXPECT_NEAR(after.lookAtOfs, last.lookAtOfs, tolerance);
    ASSERT_EQ(after.stripOfs.size(), last.stripOfs.size());
    for (std::size_t i = 0; i < after.stripOfs.size(); ++i) {
        EXPECT_NEAR(after.stripOfs[i], last.stripOfs[i], tolerance) << "strip " << i;
    }

    // The field moved with it: Pom runs on without falling or a second warp.
    ASSERT_TRUE(RunUntil([&] { return player->position().x > 10.0f; }, 300));
    EXPECT_TRUE(player->isLanding());
    EXPECT_TRUE(downs.empty());
    EXPECT_EQ(warps.size(), 1u);
    EXPECT_LT(std::fabs(look().mainCameraOfs - after.mainCameraOfs), 1.0f);
}

}  // namespace
