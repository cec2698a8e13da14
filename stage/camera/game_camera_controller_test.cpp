/*
 * Runs the stage camera controller in a small simulated world with a fixed time step and reads
 * where the look-at object ends up. The fixture builds a main camera, two solid boxes and a camera
 * rig, while a fake player supplies position, velocity and warps. A typical test calls Begin,
 * changes the fake player, advances the world and compares positions. Down events and the end of
 * the form-change intro go through the shared event hub. The last test calls ToIdealPos directly,
 * with no world.
 */
#include "stage/camera/game_camera_controller.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/rx/subject.h"
#include "stage/event/game_event_dispatcher.h"

using engine::Vector2;
using engine::Vector3;

namespace {

// One eighth of a second is exact in binary, so sums of steps carry no rounding error and the
// expected positions can be worked out by hand.
constexpr double kDt = 0.125;

// The player as the camera sees it: a point with a small foot box and view box.
class FakeFollowTarget final : public ICameraFollowTarget {
public:
    Vector3 pos;
    Vector2 velocity;
    bool landing = true;
    bool jumping = false;
    engine::rx::Subject<float> warp;
    engine::rx::Subject<engine::rx::Unit> polePull;

    // The shift is measured before the position is overwritten, and the new position is in place
    // before subscribers run. Going from 2100 to 0 publishes -2100.
    void Warp(float posX) {
        const float dx = posX - pos.x;
        pos.x = posX;
        warp.OnNext(dx);
    }

    Vector2 moveVelocity() const override { return velocity; }
    bool isBusyKenobashi() const override { return false; }
    bool isLanding() const override { return landing; }
    bool isJumping() const override { return jumping; }
    // A downward velocity alone is not a fall: a test must set jumping as well.
    bool isFalling() const override { return jumping && velocity.y < 0.0f; }
    ICameraKenobashiTarget* curKenobashiTarget() const override { return nullptr; }
    Vector3 camFollowPosition() const override { return pos; }
    bool calcIdealYSelf() const override { return false; }
    Nu::Math::AABB2D footCollision() const override { return {pos.x - 0.25f, pos.y + 0.05f, pos.x + 0.25f, pos.y + 0.5f}; }
    Nu::Math::AABB2D viewVolume() const override { return {pos.x - 0.5f, pos.y, pos.x + 0.5f, pos.y + 1.0f}; }
    engine::rx::Observable<float> onWarp() const override { return warp.AsObservable(); }
    engine::rx::Observable<engine::rx::Unit> onPolePull() const override { return polePull.AsObservable(); }
};

class GameCameraControllerTest : public ::testing::Test {
protected:
    // LookAt starts at (0, 1.5, 0) and Follow hangs 10 behind it, which is the main camera's own
    // start position. A speed of 4 gives height steps of 0.5 per kDt. A history of one sample
    // averages nothing and a transition time of 0 leaves out the blend, so the view follows
    // directly unless a test raises these values before Begin.
    GameCameraControllerTest() {
        engine::GameObject* main = world.CreateGameObject("Main Camera");
        main->SetTag(engine::Camera::kMainCameraTag);
        main->transform().SetPosition({0.0f, 1.5f, -10.0f});
        camera = main->AddComponent<engine::Camera>();

        // Ground with its top at y = 0, and a platform with its top at y = 4 around x = 20.
        AddField("Ground", {0.0f, -0.5f}, {10000.0f, 1.0f});
        AddField("Platform", {20.0f, 3.5f}, {4.0f, 1.0f});

        engine::GameObject* rig = world.CreateGameObject("GameCamera");
        lookAt = world.CreateGameObject("LookAt", &rig->transform());
        lookAt->transform().SetLocalPosition({0.0f, 1.5f, 0.0f});
        follow = world.CreateGameObject("Follow", &lookAt->transform());
        follow->transform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        controller = rig->AddComponent<GameCameraController>();
        controller->SetLookAt(lookAt);
        controller->SetFollow(follow);
        controller->_moveSpdY = 4.0f;
        controller->_moveSpdYOfs = 1.0f;
        controller->_timeForToMaxSpdAtJumping = 1.0f;
        controller->_smoothHistoryNum = 1;
        controller->_camStateChangeTransitionTime = 0.0f;
    }

    void AddField(const char* name, Vector2 center, Vector2 size) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->SetLayer(10);
        o->transform().SetPosition({center.x, center.y, 0.0f});
        o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    }

    // The tick comes first so that the controller's Start has run before Initialize. With the
    // target still at the origin, the horizontal offset is 0 and LookAtX later equals the target's
    // x.
    void Begin(PlayerType form = PlayerType::Normal) {
        world.Tick(kDt);  // Start
        controller->Initialize(&target, &hub, form);
    }
    float LookAtY() const { return lookAt->transform().position().y; }
    float LookAtX() const { return lookAt->transform().position().x; }

    engine::World world;
    engine::Camera* camera = nullptr;
    engine::GameObject* lookAt = nullptr;
    engine::GameObject* follow = nullptr;
    GameCameraController* controller = nullptr;
    FakeFollowTarget target;
    GameEventDispatcher hub;
};

TEST_F(GameCameraControllerTest, InertUntilInitializeThenDefaultForTheNormalForm) {
    world.Tick(kDt);
    EXPECT_EQ(controller->state(), GameCameraController::OwnerState::Null);
    target.pos = {5.0f, 0.0f, 0.0f};
    world.Tick(kDt);
    EXPECT_FLOAT_EQ(LookAtX(), 0.0f);

    controller->Initialize(&target, &hub, PlayerType::Normal);
    EXPECT_EQ(controller->state(), GameCameraController::OwnerState::Default);
    EXPECT_FLOAT_EQ(controller->offsetYFromGround(), 1.5f);
    world.Tick(kDt);
    // The offset is taken at Initialize, so the view follows from where it was.
    EXPECT_FLOAT_EQ(LookAtX(), 0.0f);
    // The offset is 0 - 5 = -5, so the player at 7 puts the view at 2.
    target.pos.x = 7.0f;
    world.Tick(kDt);
    EXPECT_FLOAT_EQ(LookAtX(), 2.0f);
    EXPECT_FLOAT_EQ(LookAtY(), 1.5f);
}

TEST_F(GameCameraControllerTest, HoldsHeightWhileRisingAndCatchesUpWhenFalling) {
    Begin();
    // A jump from the ground: the view height stays while the player rises.
    target.landing = false;
    target.jumping = true;
    // At this speed the default state allows max(4, 5 + 1) = 6 units per second, so the view is
    // held by its ideal height being pinned to the current one, not by a lack of speed.
    target.velocity = {0.0f, 5.0f};
    for (int i = 0; i < 6; ++i) {
        target.pos.y += 0.5f;
        world.Tick(kDt);
        EXPECT_FLOAT_EQ(LookAtY(), 1.5f) << "rising frame " << i;
    }

    // Landing on the platform (top 4): the view never stays below the floor under
    // the player, then rises to 4 + 1.5 at _moveSpdY.
    target.pos = {20.0f, 4.0f, 0.0f};
    target.landing = true;
    target.jumping = false;
    target.velocity = {0.0f, 0.0f};
    // One speed-limited step reaches only 1.5 + 0.5 = 2; the floor height reported by minY lifts
    // the view to 4.
    world.Tick(kDt);
    EXPECT_FLOAT_EQ(controller->minY(), 4.0f);
    EXPECT_FLOAT_EQ(LookAtY(), 4.0f);
    world.Tick(kDt);
    EXPECT_FLOAT_EQ(LookAtY(), 4.5f);
    world.Tick(8, kDt);
    EXPECT_FLOAT_EQ(LookAtY(), 5.5f);

    // Off the ledge: the fall's first frame runs at full speed, then the share of
    // _moveSpdY restarts from 0 and |vy| + _moveSpdYOfs (3) leads until it passes it.
    target.pos = {40.0f, 4.0f, 0.0f};
    target.landing = false;
    target.jumping = true;
    target.velocity = {0.0f, -2.0f};
    // The first step is 4 * 0.125 = 0.5. The next six are 3 * 0.125 = 0.375, as the ramp gives at
    // most 6/8 * 4 = 3. The seventh ramp step has 7/8 * 4 = 3.5, a move of 0.4375, and the eighth
    // is back at full speed.
    const float expected[] = {5.0f, 4.625f, 4.25f, 3.875f, 3.5f, 3.125f, 2.75f, 2.3125f, 1.8125f};
    for (float y : expected) {
        world.Tick(kDt);
        EXPECT_FLOAT_EQ(LookAtY(), y);
    }
    // Then it settles on the ground height (the cast's contact point + 1.5) without overshooting.
    world.Tick(kDt);
    // A full step would have gone to 1.8125 - 0.5 = 1.3125, so this value comes from stopping at
    // the ideal height. The tolerance covers the cast's contact point; the later frames must match
    // exactly.
    const float ground = LookAtY();
    EXPECT_NEAR(ground, 1.5f, 0.05f);
    for (int i = 0; i < 3; ++i) {
        world.Tick(kDt);
        EXPECT_FLOAT_EQ(LookAtY(), ground);
    }
}

TEST_F(GameCameraControllerTest, WarpShiftsLookAtSmootherAndMainCameraInTheSameFrame) {
    // Four samples are averaged here, so a warp that moved only the look-at object would leave old
    // positions in the history and show as a slide.
    controller->_smoothHistoryNum = 4;
    Begin();
    target.pos = {2100.0f, 0.0f, 0.0f};
    world.Tick(6, kDt);
    ASSERT_FLOAT_EQ(LookAtX(), 2100.0f);

    // No tick comes before the checks: the shift must be done inside the warp event itself.
    target.Warp(0.0f);
    EXPECT_FLOAT_EQ(LookAtX(), 0.0f);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 0.0f);
    EXPECT_FLOAT_EQ(camera->transform().position().z, follow->transform().position().z);
    // No slide afterwards: the averaged history moved with the warp.
    for (int i = 0; i < 4; ++i) {
        world.Tick(kDt);
        EXPECT_FLOAT_EQ(LookAtX(), 0.0f);
    }
}

struct DownCase {
    GameEventDispatcher::DownType down;
    bool frozen;
};

class GameCameraDownTest : public GameCameraControllerTest, public ::testing::WithParamInterface<DownCase> {};

TEST_P(GameCameraDownTest, OnlyAFallOutDownFreezesTheCamera) {
    Begin();
    hub.OnNextDownPlayer(GetParam().down);
    // Only the first down counts: a later fall-out changes nothing.
    hub.OnNextDownPlayer(GameEventDispatcher::DownType::Naraku);
    target.pos.x = 3.0f;
    world.Tick(2, kDt);
    EXPECT_EQ(controller->state() == GameCameraController::OwnerState::Null, GetParam().frozen);
    EXPECT_FLOAT_EQ(LookAtX(), GetParam().frozen ? 0.0f : 3.0f);
}

INSTANTIATE_TEST_SUITE_P(Downs, GameCameraDownTest,
                         ::testing::Values(DownCase{GameEventDispatcher::DownType::Naraku, true},
                                           DownCase{GameEventDispatcher::DownType::EnemyAttack, false},
                                           DownCase{GameEventDispatcher::DownType::Fire, false}));

TEST_F(GameCameraControllerTest, AFrameWithoutTimeKeepsTheLastVelocity) {
    Begin();
    target.pos.x = 1.0f;
    world.Tick(kDt);
    const Vector3 v = controller->prevCamMoveVelocity();
    // The view moved 1 unit in 0.125 s, which is 8 per second.
    ASSERT_FLOAT_EQ(v.x, 8.0f);
    target.pos.x = 2.0f;
    // With a step of 0, dividing the move of 1 unit by the time would give infinity. The position
    // still follows, since horizontal motion is not limited by speed.
    world.Tick(0.0);
    EXPECT_FLOAT_EQ(LookAtX(), 2.0f);
    EXPECT_TRUE(std::isfinite(controller->prevCamMoveVelocity().x));
    EXPECT_FLOAT_EQ(controller->prevCamMoveVelocity().x, 8.0f);
}

TEST_F(GameCameraControllerTest, StateChangeBlendContinuesTheLastMotion) {
    controller->_camStateChangeTransitionTime = 0.5f;
    Begin();
    // Entry at rest: the blend goes from the still point straight into the path.
    target.pos.x = 4.0f;
    world.Tick(kDt);
    EXPECT_FLOAT_EQ(LookAtX(), 1.0f);  // t = 0.125 / 0.5 of the way from the still point
    world.Tick(3, kDt);
    EXPECT_FLOAT_EQ(LookAtX(), 4.0f);
}

TEST_F(GameCameraControllerTest, FormChangeIntroWaitsForTheEventAndTheBlendBack) {
    engine::GameObject* main = &camera->gameObject();
    auto* brain = main->AddComponent<engine::CameraBrain>();
    engine::CameraBlendDefinition blend;
    blend.time = 0.5f;
    brain->SetDefaultBlend(blend);
    world.CreateGameObject("StageVcam")->AddComponent<engine::VirtualCamera>()->SetPriority(10);
    engine::GameObject* intro = world.CreateGameObject("IntroVcam");
    intro->AddComponent<engine::VirtualCamera>()->SetPriority(20);
    intro->SetActive(false);
    controller->SetButtonChangeVirtualCamera(intro);

    Begin(PlayerType::Macho);
    EXPECT_EQ(controller->state(), GameCameraController::OwnerState::ButtonChange);
    EXPECT_TRUE(intro->activeSelf());
    // Six steps are 0.75 s, longer than the 0.5 s blend, so a finished blend alone must not end
    // the intro.
    world.Tick(6, kDt);
    EXPECT_EQ(controller->state(), GameCameraController::OwnerState::ButtonChange);

    hub.OnNextGoToMainGameCamera();
    EXPECT_FALSE(intro->activeSelf());
    int framesToDefault = 0;
    while (controller->state() != GameCameraController::OwnerState::Default && framesToDefault < 20) {
        world.Tick(kDt);
        ++framesToDefault;
    }
    EXPECT_EQ(controller->state(), GameCameraController::OwnerState::Default);
    EXPECT_FALSE(brain->isBlending());
    EXPECT_GE(framesToDefault, 4);  // the 0.5 s blend ran first
}

TEST(GameCameraControllerMath, ToIdealPosMovesBySpeedAndNeverOvershoots) {
    struct Case {
        float ideal, cur, speed, dt, expected;
        bool arrive;
    };
    // The rows cover a step up (1 + 4 * 0.25 = 2), a step down, a step that would pass the goal
    // (4.5 + 1 = 5.5, cut to 5), and a start already at the goal, which reports arrival even with
    // no speed and no time.
    const Case cases[] = {
        {5.0f, 1.0f, 4.0f, 0.25f, 2.0f, false},
        {1.0f, 5.0f, 4.0f, 0.25f, 4.0f, false},
        {5.0f, 4.5f, 4.0f, 0.25f, 5.0f, true},
        {5.0f, 5.0f, 0.0f, 0.0f, 5.0f, true},
    };
    for (const Case& c : cases) {
        bool arrive = false;
        EXPECT_FLOAT_EQ(GameCameraController::ToIdealPos(c.ideal, c.cur, c.speed, c.dt, arrive), c.expected);
        EXPECT_EQ(arrive, c.arrive);
    }
}

}  // namespace
