/*
 * Tests the transform helpers on a child under a parent that is moved, yawed by 90 degrees and
 * unevenly scaled, so that local and world values differ and a mix-up of the two spaces shows. The
 * child walk is tested both alone and with a second walk started from inside it. Values that pass
 * through the parent's transform are compared with a tolerance, while values written and read back
 * in local space are compared exactly.
 */
#include "foundation/nu/transform_util.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"

namespace Nu {
namespace {

using engine::Bounds;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

// Measures the length of the difference, so the tolerance covers all three components together.
bool Near(Vector3 a, Vector3 b, float eps = 1e-4f) { return (a - b).magnitude() < eps; }

class TransformUtilTest : public ::testing::Test {
protected:
    // Has to be declared before the two objects, since members are initialised in this order and
    // both are created from it.
    engine::World world;
    GameObject* parent = world.CreateGameObject("parent");
    GameObject* child = world.CreateGameObject("child", &parent->transform());

    void SetUp() override {
        parent->transform().SetPosition({10, 20, 30});
        parent->transform().SetRotation(Quaternion::Euler(0, 90, 0));
        parent->transform().SetLocalScale({2, 4, 0.5f});
        child->transform().SetLocalPosition({1, 1, 1});
        child->transform().SetLocalRotation(Quaternion::Euler(10, 20, 30));
        child->transform().SetLocalScale({3, 3, 3});
    }
};

TEST_F(TransformUtilTest, ResetLocalAndResetWorld) {
    engine::Transform& t = child->transform();
    TransformUtil::ResetLocal(t);
    EXPECT_EQ(t.localPosition(), Vector3::zero());
    EXPECT_EQ(t.localRotation(), Quaternion::identity());
    EXPECT_EQ(t.localScale(), Vector3::one());

    // ResetLocal left the scale at 1; a scale of 3 makes ResetWorld cancel both the child's own
    // scale and the parent's. Position and rotation need no such change, as the parent still
    // offsets them in world space.
    child->transform().SetLocalScale({3, 3, 3});
    TransformUtil::ResetWorld(t);
    EXPECT_TRUE(Near(t.position(), Vector3::zero()));
    EXPECT_NEAR(Quaternion::Angle(t.rotation(), Quaternion::identity()), 0.0f, 0.05f);
    EXPECT_TRUE(Near(t.lossyScale(), Vector3::one(), 1e-3f));
}

TEST_F(TransformUtilTest, PointBoundsMoveTheCentreOnly) {
    const Bounds world = Bounds::FromCenterExtents({11, 22, 33}, {1, 2, 3});
    Bounds local = TransformUtil::ToLocalPointBounds(parent->transform(), world);
    // Extents compare exactly because they are copied, although the parent's scale is not 1.
    EXPECT_EQ(local.extents, world.extents);
    EXPECT_TRUE(Near(local.center, parent->transform().InverseTransformPoint(world.center)));
    Bounds back = TransformUtil::ToWorldPointBounds(parent->transform(), local);
    EXPECT_EQ(back.extents, world.extents);
    EXPECT_TRUE(Near(back.center, world.center));
}

TEST_F(TransformUtilTest, SetChildsActiveTouchesDirectChildrenOnly) {
    GameObject* second = world.CreateGameObject("second", &parent->transform());
    GameObject* grandchild = world.CreateGameObject("grand", &child->transform());
    EXPECT_FALSE(TransformUtil::SetChildsActive(parent->transform(), false));
    EXPECT_FALSE(child->activeSelf());
    EXPECT_FALSE(second->activeSelf());
    // The grandchild is hidden through its parent, but its own flag was never written.
    EXPECT_TRUE(grandchild->activeSelf());
    EXPECT_TRUE(TransformUtil::SetChildsActive(parent->transform(), true));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_TRUE(grandchild->activeInHierarchy());
    // With no children the walk does nothing and still returns its argument.
    EXPECT_TRUE(TransformUtil::SetChildsActive(grandchild->transform(), true));  // no children
    EXPECT_TRUE(grandchild->activeSelf());
}

// Hides its own children as it is enabled: a walk inside a walk.
class HidesItsChildren : public engine::Component {
public:
    // Runs while the outer SetChildsActive is still looping, so it pushes its snapshot on top of
    // the outer one.
    void OnEnable() override { TransformUtil::SetChildsActive(transform(), false); }
};

TEST_F(TransformUtilTest, SetChildsActiveInsideAnotherStillReachesEveryChild) {
    GameObject* second = world.CreateGameObject("second", &parent->transform());
    GameObject* third = world.CreateGameObject("third", &parent->transform());
    GameObject* grandchild = world.CreateGameObject("grand", &child->transform());
    // The children are switched off first, so that the later call really turns child on and
    // triggers OnEnable in the middle of the outer walk.
    TransformUtil::SetChildsActive(parent->transform(), false);
    child->AddComponent<HidesItsChildren>();
    // Starting from an empty stack, the outer walk holds child, second and third at 0 to 2.
    // Enabling child makes the inner walk push the grandchild at 3 and shrink the stack back to 3,
    // after which the outer walk goes on at index 1.
    EXPECT_TRUE(TransformUtil::SetChildsActive(parent->transform(), true));
    EXPECT_TRUE(child->activeSelf());
    EXPECT_FALSE(grandchild->activeSelf()) << "hidden by the inner walk";
    EXPECT_TRUE(second->activeSelf()) << "the outer walk goes on after the inner one";
    EXPECT_TRUE(third->activeSelf());
}

TEST_F(TransformUtilTest, CoordinateSetters) {
    engine::Transform& t = child->transform();
    // Kept from before the first setter, to show that SetX leaves world y and z as they were.
    const Vector3 w = t.position();
    TransformUtil::SetX(t, 5);
    EXPECT_TRUE(Near(t.position(), {5, w.y, w.z}));
    TransformUtil::SetY(t, 6);
    TransformUtil::SetZ(t, 7);
    EXPECT_TRUE(Near(t.position(), {5, 6, 7}));
    EXPECT_FLOAT_EQ(TransformUtil::ToVector3_InMyZ(t, Vector2{1, 2}).z, t.position().z);
    EXPECT_EQ(TransformUtil::ToVector3_InMyZ(t, Vector2{1, 2}).xy(), (Vector2{1, 2}));

    t.SetLocalPosition({1, 2, 3});
    TransformUtil::SetLocalX(t, 9);
    TransformUtil::SetLocalY(t, 8);
    // The untouched z of 3 shows that each setter writes one coordinate only.
    EXPECT_EQ(t.localPosition(), (Vector3{9, 8, 3}));
    TransformUtil::SetLocalZ(t, 7);
    EXPECT_EQ(t.localPosition(), (Vector3{9, 8, 7}));
    TransformUtil::SetLocalScaleX(t, 0.5f);
    TransformUtil::SetLocalScaleY(t, 0.25f);
    TransformUtil::SetLocalScaleZ(t, 2.0f);
    EXPECT_EQ(t.localScale(), (Vector3{0.5f, 0.25f, 2.0f}));
}

}  // namespace
}  // namespace Nu
