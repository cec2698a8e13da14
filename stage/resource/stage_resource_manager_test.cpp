/*
 * Checks with three hand-driven loaders that finished ones leave together and that a failure
 * outlasts its loader.
 */
#include "stage/resource/stage_resource_manager.h"

#include <gtest/gtest.h>

#include "tests/stage/stage_test_doubles.h"

namespace {

using stage_test::HeldLoader;

TEST(StageResourceManagerTest, PrunesFinishedLoadersInOnePassAndRemembersAFailure) {
    StageResourceManager res;
    EXPECT_FALSE(res.loading());
    HeldLoader a, b, c;
    res.Register(&a);
    res.Register(&b);
    res.Register(&c);
    // A null loader is not stored, so the count stays at 3.
    res.Register(nullptr);
    EXPECT_EQ(res.pendingCount(), 3);
    a.Finish();
    c.Finish();
    res.RemoveFinishedLoaders();
    EXPECT_EQ(res.pendingCount(), 1);
    EXPECT_TRUE(res.loading());
    EXPECT_FALSE(res.failed());
    // A failed loader no longer loads, so the next pass removes it too.
    b.Fail();
    res.RemoveFinishedLoaders();
    EXPECT_FALSE(res.loading());
    EXPECT_TRUE(res.failed()) << "a failed loader is remembered after it is removed";
}

}  // namespace
