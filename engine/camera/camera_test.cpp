/*
 * Exercises the Camera component inside a World: the choice of main camera, the aspect and pixel
 * rectangle derived from ScreenSize, the projection with its overrides, and the layer mask. Each
 * test gets a fresh World from the fixture and a screen of 1600 by 900, which the expected numbers
 * rest on.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include "engine/camera/screen_size.h"
#include "engine/core/world.h"

namespace engine {
namespace {

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override { ScreenSize::Set(1600, 900); }
    // ScreenSize is static state shared by the whole process, so without the reset a size or
    // source set here would carry over into other tests.
    void TearDown() override { ScreenSize::Reset(); }
    World world;
};

TEST_F(CameraTest, MainCameraIsFirstActiveTaggedCamera) {
    EXPECT_EQ(Camera::Main(world), nullptr);
    GameObject* untagged = world.CreateGameObject("Other");
    untagged->AddComponent<Camera>();
    GameObject* a = world.CreateGameObject("A");
    a->SetTag(Camera::kMainCameraTag);
    Camera* ca = a->AddComponent<Camera>();
    GameObject* b = world.CreateGameObject("B");
    b->SetTag(Camera::kMainCameraTag);
    Camera* cb = b->AddComponent<Camera>();

    EXPECT_EQ(Camera::Main(world), ca);
    // One camera drops out through its inactive object and the next through its own disabled flag;
    // the untagged camera must not step in for either.
    a->SetActive(false);
    EXPECT_EQ(Camera::Main(world), cb);
    cb->SetEnabled(false);
    EXPECT_EQ(Camera::Main(world), nullptr);
}

TEST_F(CameraTest, AspectFollowsViewportPixels) {
    Camera* cam = world.CreateGameObject("Cam")->AddComponent<Camera>();
    EXPECT_NEAR(cam->aspect(), 16.0f / 9.0f, 1e-6f);
    cam->SetRect({0.0f, 0.125f, 1.0f, 0.75f});  // letter box of a 4:3-like band
    // 0.125 * 900 = 112.5 and 0.75 * 900 = 675.
    EXPECT_EQ(cam->pixelRect(), Rect(0.0f, 112.5f, 1600.0f, 675.0f));
    EXPECT_NEAR(cam->aspect(), 1600.0f / 675.0f, 1e-5f);
    // A rectangle reaching past the screen is clipped for its pixels.
    cam->SetRect({0.0f, -0.1f, 1.0f, 1.2f});
    // The rectangle runs from -0.1 to 1.1 of the height, and only the 0..1 part counts.
    EXPECT_EQ(cam->pixelHeight(), 900);
    cam->SetRect({0.0f, 0.0f, 1.0f, 0.0f});
    EXPECT_EQ(cam->aspect(), 1.0f);  // empty viewport: no division by zero
    cam->SetAspect(2.0f);
    EXPECT_EQ(cam->aspect(), 2.0f);
    // Drops the fixed aspect of 2, so that the last check sees the one that follows from the
    // viewport.
    cam->ResetAspect();

    struct FixedScreen : IScreenSizeSource {
        int screenWidth() const override { return 800; }
        int screenHeight() const override { return 800; }
    } square;
    // From here the size comes from the source and not from the stored 1600 by 900.
    ScreenSize::SetSource(&square);
    cam->SetRect({0, 0, 1, 1});
    EXPECT_EQ(cam->aspect(), 1.0f);
}

TEST_F(CameraTest, ProjectionSetAndResetAndConversionsUseTransform) {
    GameObject* o = world.CreateGameObject("Cam");
    Camera* cam = o->AddComponent<Camera>();
    cam->SetFieldOfView(90.0f);
    cam->SetNearClipPlane(1.0f);
    cam->SetFarClipPlane(3.0f);
    Matrix4x4 def = cam->projectionMatrix();
    EXPECT_EQ(def, Matrix4x4::Perspective(90.0f, 16.0f / 9.0f, 1.0f, 3.0f));

    // Off centre vertically, so it cannot be mistaken for the symmetric default.
    Matrix4x4 custom = Matrix4x4::Frustum(-1, 1, 0, 1, 1, 3);
    cam->SetProjectionMatrix(custom);
    EXPECT_TRUE(cam->hasCustomProjection());
    EXPECT_EQ(cam->projectionMatrix(), custom);
    cam->ResetProjectionMatrix();
    EXPECT_EQ(cam->projectionMatrix(), def);

    cam->SetOrthographic(true);
    cam->SetOrthographicSize(4.5f);
    // The half width is 4.5 * 16 / 9 = 8.
    EXPECT_EQ(cam->projectionMatrix(), Matrix4x4::Ortho(-8, 8, -4.5f, 4.5f, 1, 3));

    cam->SetOrthographic(false);
    cam->SetFarClipPlane(100.0f);
    o->transform().SetPosition({3, 0, -10});
    Vector3 vp = cam->WorldToViewportPoint({3, 0, 0});
    EXPECT_NEAR(vp.x, 0.5f, 1e-5f);
    EXPECT_NEAR(vp.z, 10.0f, 1e-4f);
    // The same 10 units that are positive as viewport depth are negative in view space.
    EXPECT_EQ(cam->worldToCameraMatrix().MultiplyPoint3x4({3, 0, 0}).z, -10.0f);
    Vector3 back = cam->cameraToWorldMatrix().MultiplyPoint3x4({0, 0, -10});
    EXPECT_NEAR(back.z, 0.0f, 1e-5f);
}

TEST_F(CameraTest, CullingMaskAndRenderState) {
    Camera* cam = world.CreateGameObject("Cam")->AddComponent<Camera>();
    EXPECT_TRUE(cam->DrawsLayer(0));
    EXPECT_TRUE(cam->DrawsLayer(31));
    // 0x202800 has exactly bits 11, 13 and 21 set.
    cam->SetCullingMask(0x202800u);
    for (int layer = 0; layer < 32; ++layer) {
        bool expected = layer == 11 || layer == 13 || layer == 21;
        EXPECT_EQ(cam->DrawsLayer(layer), expected) << layer;
    }
    // Layers outside 0..31 have no bit in the mask and must report false.
    EXPECT_FALSE(cam->DrawsLayer(32));
    EXPECT_FALSE(cam->DrawsLayer(-1));
    cam->SetClearFlags(CameraClearFlags::Depth);
    EXPECT_EQ(cam->clearFlags(), CameraClearFlags::Depth);
}

}  // namespace
}  // namespace engine
