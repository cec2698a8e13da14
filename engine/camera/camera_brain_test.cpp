/*
 * Drives CameraBrain through world ticks of a fixed length and checks the pose and lens that reach
 * the Camera. The fixture builds a main camera with a brain, and each test adds virtual cameras
 * and changes their priority or active state to force cuts and blends. Selection alone is tested
 * by calling FindLiveCamera without a tick. The reading of blend definitions from JSON is tested
 * separately, without a world.
 */
#include "engine/camera/camera_brain.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/camera/camera.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Frames of exactly 1/8 s keep the blend clock exact.
constexpr double kDt = 0.125;

// Each test gets a fresh world, so activation order and brain state do not carry over from one
// test to the next.
class CameraBrainTest : public ::testing::Test {
protected:
    CameraBrainTest() {
        GameObject* main = world.CreateGameObject("Main Camera");
        main->SetTag(Camera::kMainCameraTag);
        camera = main->AddComponent<Camera>();
        brain = main->AddComponent<CameraBrain>();
        CameraBlendDefinition def;
        // Half a second is four frames of kDt, which the frame counts below depend on.
        def.time = 0.5f;
        brain->SetDefaultBlend(def);
    }
    VirtualCamera* MakeVcam(const char* name, Vector3 pos, int priority, float fov = 60.0f) {
        GameObject* o = world.CreateGameObject(name);
        o->transform().SetPosition(pos);
        auto* v = o->AddComponent<VirtualCamera>();
        v->SetPriority(priority);
        v->SetFieldOfView(fov);
        return v;
    }
    World world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

// A is the first live camera, so there is no earlier output to blend from and its pose and field
// of view appear in the first frame.
TEST_F(CameraBrainTest, FirstCameraCutsThenChangeBlendsForItsTime) {
    VirtualCamera* a = MakeVcam("A", {0, 0, 0}, 10, 40.0f);
    world.Tick(kDt);
    EXPECT_EQ(brain->activeVirtualCamera(), a);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(camera->transform().position(), Vector3(0, 0, 0));
    EXPECT_EQ(camera->fieldOfView(), 40.0f);

    // B wins by priority on the next tick. That tick only starts the blend at elapsed 0, so xs[0]
    // is still A's x; xs[2] is at 0.25 s, half of the blend time; and the fifth tick reaches 0.5 s
    // and shows B itself.
    VirtualCamera* b = MakeVcam("B", {10, 0, 0}, 20, 80.0f);
    std::vector<float> xs;
    int blendingFrames = 0;
    for (int i = 0; i < 8; ++i) {
        world.Tick(kDt);
        if (brain->isBlending()) ++blendingFrames;
        xs.push_back(camera->transform().position().x);
    }
    EXPECT_EQ(brain->activeVirtualCamera(), b);
    // The change frame plus the frames until 0.5 s have passed.
    EXPECT_EQ(blendingFrames, 4);
    EXPECT_FLOAT_EQ(xs[0], 0.0f);
    EXPECT_NEAR(xs[2], 5.0f, 1e-4f);  // half way under the ease-in-out
    // The camera must never move backwards on its way to B.
    for (std::size_t i = 1; i < xs.size(); ++i) EXPECT_GE(xs[i], xs[i - 1]);
    EXPECT_EQ(camera->transform().position(), Vector3(10, 0, 0));
    EXPECT_EQ(camera->fieldOfView(), 80.0f);
}

// With equal priorities the later activation wins. Both ways of renewing it are tried: switching
// the game object off and on for A, and the component for B.
TEST_F(CameraBrainTest, PriorityTiesGoToTheMostRecentlyActivated) {
    VirtualCamera* a = MakeVcam("A", {1, 0, 0}, 10);
    VirtualCamera* b = MakeVcam("B", {2, 0, 0}, 10);
    EXPECT_EQ(brain->FindLiveCamera(), b);
    a->gameObject().SetActive(false);
    a->gameObject().SetActive(true);
    EXPECT_EQ(brain->FindLiveCamera(), a);
    b->SetEnabled(false);
    b->SetEnabled(true);
    EXPECT_EQ(brain->FindLiveCamera(), b);
    // Priority is compared before activation, so A wins although B was activated last.
    a->SetPriority(11);
    EXPECT_EQ(brain->FindLiveCamera(), a);
    // One is disabled as a component and the other through its object; either is enough to drop
    // out, which leaves no candidate.
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    EXPECT_EQ(brain->FindLiveCamera(), nullptr);
}

TEST_F(CameraBrainTest, DeactivatingTheLiveCameraBlendsBackAndCustomBlendsApply) {
    MakeVcam("Stage", {0, 0, 0}, 10);
    VirtualCamera* intro = MakeVcam("Intro", {4, 0, 0}, 50);
    // The linear curve makes the midpoint easy to predict, and 0.25 s is two frames.
    brain->AddCustomBlend("Intro", "Stage", CameraBlendDefinition{0.25f, AnimationCurve::Linear(0, 0, 1, 1)});
    brain->AddCustomBlend("*", "Intro", CameraBlendDefinition::Cut());
    world.Tick(kDt);
    EXPECT_EQ(camera->transform().position().x, 4.0f);

    // With Intro gone, Stage is the only candidate, and the pair Intro to Stage selects the custom
    // blend over the 0.5 s default. The first tick starts it at x 4, the second is at 0.125 / 0.25
    // = 0.5 and gives x 2, and the third ends it at x 0.
    intro->gameObject().SetActive(false);
    world.Tick(kDt);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_EQ(brain->blendDuration(), 0.25f);
    world.Tick(kDt);
    EXPECT_TRUE(brain->isBlending());
    EXPECT_NEAR(camera->transform().position().x, 2.0f, 1e-5f);  // linear
    world.Tick(kDt);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(camera->transform().position().x, 0.0f);

    // Back to the intro: a cut by the wildcard rule.
    intro->gameObject().SetActive(true);
    world.Tick(kDt);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_EQ(camera->transform().position().x, 4.0f);
}

// The follow object is a child of the look-at object, so its offset of (0, 2, -10) from (5, 1, 0)
// puts the camera at (5, 3, -10).
TEST_F(CameraBrainTest, FollowOffsetAimsAtLookAt) {
    GameObject* lookAt = world.CreateGameObject("LookAt");
    lookAt->transform().SetPosition({5, 1, 0});
    GameObject* follow = world.CreateGameObject("Follow");
    follow->transform().SetParent(&lookAt->transform(), false);
    follow->transform().SetLocalPosition({0, 2, -10});
    VirtualCamera* v = MakeVcam("Stage", {}, 10);
    v->SetFollow(follow);
    v->SetLookAt(lookAt);
    world.Tick(kDt);
    EXPECT_EQ(camera->transform().position(), Vector3(5, 3, -10));
    Vector3 fwd = camera->transform().rotation() * Vector3::forward();
    // The direction from the camera to the target: (5, 1, 0) minus (5, 3, -10) is (0, -2, 10).
    Vector3 want = Vector3(0, -2, 10).normalized();
    EXPECT_NEAR(fwd.x, want.x, 1e-5f);
    EXPECT_NEAR(fwd.y, want.y, 1e-5f);
    EXPECT_NEAR(fwd.z, want.z, 1e-5f);

    // Moving the look-at point moves the whole view; the brain runs after LateUpdate.
    lookAt->transform().SetPosition({7, 1, 0});
    world.Tick(kDt);
    EXPECT_EQ(camera->transform().position(), Vector3(7, 3, -10));
}

TEST(CameraBlendDefinition, FromJson) {
    std::string error;
    auto def = CameraBlendDefinition::FromJson(nlohmann::json::parse(R"({"time": 1.5})"), error);
    ASSERT_TRUE(def) << error;
    EXPECT_EQ(def->time, 1.5f);
    // 0.75 s of 1.5 s is the middle of the curve, where the symmetric ease gives one half.
    EXPECT_NEAR(def->Weight(0.75f), 0.5f, 1e-5f);  // default ease-in-out
    EXPECT_EQ(def->Weight(5.0f), 1.0f);
    EXPECT_FALSE(CameraBlendDefinition::FromJson(nlohmann::json::parse(R"({"time": "x"})"), error));
    EXPECT_NE(error.find("time"), std::string::npos);
    // A cut has full weight even at elapsed 0.
    EXPECT_EQ(CameraBlendDefinition::Cut().Weight(0.0f), 1.0f);
}

}  // namespace
}  // namespace engine
