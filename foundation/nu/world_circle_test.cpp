#include "foundation/nu/world_circle.h"

#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/core/world.h"

namespace {

// An orthographic camera at the origin, 10 x 10 units: viewport x = (x + 5) / 10.
class WorldCircleScreenTest : public ::testing::Test {
protected:
    WorldCircleScreenTest() {
        world.SetActiveScene(world.CreateScene("Stage"));
        engine::GameObject* cam = world.CreateGameObject("Main Camera");
        cam->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = cam->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(5.0f);
        camera->SetAspect(1.0f);
        circle = world.CreateGameObject("Circle")->AddComponent<WorldCircle>();
    }
    engine::World world;
    engine::Camera* camera = nullptr;
    WorldCircle* circle = nullptr;
};

TEST_F(WorldCircleScreenTest, ScreenTestsUseTheUnrotatedOffsetAndIncludeTheEdges) {
    struct Case {
        engine::Vector3 pos;
        engine::Vector3 ofs;
        float radius;
        bool completely, anyX, completelyX;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}, 1.0f, true, true, true},
        {{0, 0, 0}, {0, 0, 0}, 5.0f, true, true, true},     // every point on the edge
        {{0, 4.5f, 0}, {0, 0, 0}, 1.0f, false, true, true},  // +y beyond the top only
        {{4.5f, 0, 0}, {0, 0, 0}, 1.0f, false, true, false},  // +x beyond the right
        {{10, 0, 0}, {0, 0, 0}, 1.0f, false, false, false},
        {{3, 0, 0}, {3, 0, 0}, 0.5f, false, false, false},  // the offset moves it out
    };
    for (const auto& c : cases) {
        circle->transform().SetPosition(c.pos);
        circle->centerOfs = c.ofs;
        circle->radius = c.radius;
        EXPECT_EQ(circle->InScreenCompletely(*camera), c.completely) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(circle->InScreenAnyX(*camera), c.anyX) << c.pos.x << "," << c.pos.y;
        EXPECT_EQ(circle->InScreenCompletelyX(*camera), c.completelyX) << c.pos.x << "," << c.pos.y;
    }
    // A turned object keeps its screen test (the offset is not rotated).
    circle->transform().SetPosition({3, 0, 0});
    circle->centerOfs = {3, 0, 0};
    circle->radius = 0.5f;
    circle->transform().SetRotation(engine::Quaternion::Euler(0, 0, 180));
    EXPECT_FALSE(circle->InScreenAnyX(*camera));
}

}  // namespace
