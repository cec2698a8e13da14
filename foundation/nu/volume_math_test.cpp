/*
 * Pins the box and circle functions to small worked cases, with points on and just past each kind
 * of boundary.
 */
#include "foundation/nu/volume_math.h"

#include <gtest/gtest.h>

namespace Nu {
namespace {

TEST(VolumeMathTest, ScaleDoublesCentreAndExtentsBeforePosition) {
    const engine::Bounds volume({1, 0, 0}, {1, 1, 1});  // extents 0.5
    // Scaling gives centre 2 and extents 1, so x runs from 1 to 3; adding the position 10
    // afterwards gives 11 to 13. Adding it first would have scaled the position as well.
    Math::AABB w = VolumeMath::WorldVolume(volume, true, {2, 2, 2}, {10, 0, 0});
    EXPECT_EQ(w.min, (Vector3{11, -1, -1}));
    EXPECT_EQ(w.max, (Vector3{13, 1, 1}));
    Math::AABB unscaled = VolumeMath::WorldVolume(volume, false, {2, 2, 2}, {10, 0, 0});
    EXPECT_EQ(unscaled.min, (Vector3{10.5f, -0.5f, -0.5f}));
    Math::AABB2D w2 = VolumeMath::WorldVolume2D(volume, true, {2, 2, 2}, {10, 0, 0});
    EXPECT_EQ(w2.max, (engine::Vector2{13, 1}));

    engine::Bounds back = VolumeMath::VolumeFromAABB2D(Math::AABB2D(0, 0, 4, 2), 3.0f);
    EXPECT_EQ(back.center, (Vector3{2, 1, 3}));
    EXPECT_EQ(back.extents, (Vector3{2, 1, 0.5f}));
}

TEST(VolumeMathTest, CircleCentreContainAndViewportEdges) {
    // The quarter turn about z takes the offset (1, 0, 0) to (0, 1, 0).
    Vector3 c = VolumeMath::WorldCircleCenter({1, 0, 0}, Quaternion::Euler(0, 0, 90), {1, 0, 0});
    EXPECT_NEAR(c.x, 1.0f, 1e-6f);
    EXPECT_NEAR(c.y, 1.0f, 1e-6f);
    EXPECT_TRUE(VolumeMath::WorldCircleContains({0, 0, 0}, 2.0f, {0, 0, 2}));  // boundary
    // Only z differs here, which shows that depth counts towards the distance.
    EXPECT_FALSE(VolumeMath::WorldCircleContains({0, 0, 0}, 2.0f, {0, 0, 2.001f}));
    EXPECT_TRUE(VolumeMath::InViewport({0, 1, -5}));
    EXPECT_TRUE(VolumeMath::InViewport({1, 0, 100}));
    EXPECT_FALSE(VolumeMath::InViewport({1.0001f, 0.5f, 0}));
    EXPECT_FALSE(VolumeMath::InViewport({0.5f, -0.0001f, 0}));
}

}  // namespace
}  // namespace Nu
