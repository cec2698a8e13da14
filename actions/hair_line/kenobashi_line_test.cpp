/*
 * Drives a line built from the shipped template through whole frames of a small world and checks
 * what it shows after each step. Each test makes a target, hands it to Begin and then ticks the
 * world, since the tip moves, the hook attaches and the animations end only as frames pass. The
 * fixture keeps pointers to the strand and the hook model, so their scale, rotation and position
 * can be compared with lengths worked out by hand from the tuft at (0, 1, 0).
 */
#include "actions/hair_line/kenobashi_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "actions/hair_line/hair_line_registration.h"
#include "actions/hair_line/kenobashi_target_base.h"
#include "engine/anim/animator.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/component_registry.h"
#include "engine/core/world.h"
#include "foundation/nu/anm_util.h"
#include "foundation/startup/animator_controller_loader.h"
#include "tests/support/game_assets.h"

namespace {

using Type = KenobashiTargetBase::Type;
using State = KenobashiLine::State;

// A target of any kind that attaches at its own position.
class TestTarget final : public KenobashiTargetBase {
public:
    // Hook is only the starting kind. AddComponent builds the target without arguments, so SetType
    // puts the wanted kind in afterwards.
    TestTarget() : KenobashiTargetBase(Type::Hook) {}
    void SetType(Type type) { _type = type; }
    engine::Vector3 attachPos() const override { return transform().position(); }
};

// False for NaN as well as for infinity, which is what a division by a zero length would leave in
// the strand's scale.
bool Finite(engine::Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// The shipped line template on a model whose tuft sits at (0, 1, 0); the line
// runs at 60 units per second, one unit per frame.
class KenobashiLineTest : public ::testing::Test {
protected:
    static constexpr float kSpeed = 60.0f;

    // The order matters: the asset root, the controller loader and the component types have to be
    // in place before the template is loaded and instantiated. The ASSERT checks stop the setup
    // before a null template or line is used.
    void SetUp() override {
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        auto& reg = engine::ComponentRegistry::Main();
        engine::RegisterEngineComponents(reg);
        RegisterHairLineComponents(reg);
        model = world.CreateGameObject("Model");
        ahoge = world.CreateGameObject("Ahoge");
        ahoge->transform().SetParent(&model->transform(), false);
        ahoge->transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Player/KenobashiLine");
        ASSERT_NE(t, nullptr);
        line = engine::Instantiate(*t, &model->transform())->GetComponent<KenobashiLine>();
        ASSERT_NE(line, nullptr);
        // Both models are looked up before the first tick. Starting the line detaches the hook
        // from its parent, so a later search below the line would no longer find it.
        strand = line->transform().Find("LineModelRoot");
        hook = line->transform().Find("HookModelRoot");
        ASSERT_NE(strand, nullptr);
        ASSERT_NE(hook, nullptr);
        world.Tick();  // start
    }
    // Each call adds a new object and leaves the earlier ones in the world. The target has no
    // trigger and goes straight to Begin, so no registry takes part.
    TestTarget* Target(engine::Vector3 at, Type type = Type::Hook) {
        engine::GameObject* o = world.CreateGameObject("Target");
        o->transform().SetPosition(at);
        auto* t = o->AddComponent<TestTarget>();
        t->SetType(type);
        return t;
    }
    // The strand's local Y axis in world space. It has unit length, so its x and y can be compared
    // directly with the line's offset divided by its length.
    engine::Vector3 StrandAxis() const { return strand->rotation() * engine::Vector3::up(); }
    float StrandLength() const { return strand->localScale().y; }
    bool HookPlays(const char* state) {
        return Nu::AnmUtil::IsBusyState(state, hook->gameObject().GetComponent<engine::Animator>(), 0);
    }

    engine::World world;
    // Declared after the world because its initialiser calls it. The scene therefore exists before
    // SetUp creates the first object.
    engine::Scene* scene = world.CreateScene("Stage");
    engine::GameObject* model = nullptr;
    engine::GameObject* ahoge = nullptr;
    KenobashiLine* line = nullptr;
    engine::Transform* strand = nullptr;
    engine::Transform* hook = nullptr;
};

TEST_F(KenobashiLineTest, IdleLineHidesStrandAndDetachedHook) {
    EXPECT_EQ(line->state(), State::None);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(hook->parent(), nullptr);
    EXPECT_FALSE(hook->gameObject().activeSelf());
    // Begin without a target must leave an idle line exactly as it was, so the state and
    // visibility are read again afterwards.
    EXPECT_FALSE(line->Begin(&ahoge->transform(), nullptr, kSpeed));
    EXPECT_EQ(line->state(), State::None);
    EXPECT_FALSE(line->isVisible());
}

TEST_F(KenobashiLineTest, TipTravelsAtTheLineSpeedThenTheHookAttaches) {
    TestTarget* target = Target({10.0f, 1.0f, 3.0f});
    ASSERT_TRUE(line->Begin(&ahoge->transform(), target, kSpeed));
    EXPECT_EQ(strand->parent(), &ahoge->transform());
    EXPECT_TRUE(line->isVisible());
    EXPECT_EQ(line->state(), State::ToTarget);
    EXPECT_EQ(line->target(), target);
    // Begin measures from the line's own position at the origin: 10 across and 1 up give the root
    // of 101, and the target's z of 3 is left out. From the first frame on, the distance is
    // measured from the tuft, 10 units away at the same height.
    EXPECT_FLOAT_EQ(line->remDistance(), std::sqrt(101.0f));  // from the line's own position, x-y only

    // One unit per frame over 10 units: after frame 1 the strand is 1 long with 9 left, after
    // frame 9 it is 9 long with 1 left. The tenth tick covers the rest and attaches.
    for (int frame = 1; frame <= 9; ++frame) {
        world.Tick();
        SCOPED_TRACE(frame);
        ASSERT_EQ(line->state(), State::ToTarget);
        EXPECT_NEAR(line->remDistance(), 10.0f - static_cast<float>(frame), 1e-4f);
        EXPECT_NEAR(StrandLength(), static_cast<float>(frame), 1e-4f);
        EXPECT_NEAR(StrandAxis().x, 1.0f, 1e-5f);
        EXPECT_FALSE(hook->gameObject().activeSelf());
    }
    world.Tick();
    EXPECT_TRUE(line->isAttached());
    EXPECT_EQ(line->remDistance(), 0.0f);
    EXPECT_TRUE(hook->gameObject().activeSelf());
    // The hook takes the whole attach point, z of 3 included, although the strand's length and aim
    // use x and y only.
    EXPECT_EQ(hook->position(), target->attachPos());

    // Attached, the strand follows the moving target.
    target->transform().SetPosition({4.0f, 4.0f, 0.0f});
    world.Tick();
    EXPECT_TRUE(line->isAttached());
    EXPECT_EQ(hook->position(), (engine::Vector3{4.0f, 4.0f, 0.0f}));
    // From the tuft at (0, 1) to (4, 4) is (4, 3), so the length is 5 and the axis is (0.8, 0.6).
    EXPECT_NEAR(StrandLength(), 5.0f, 1e-4f);
    EXPECT_NEAR(StrandAxis().x, 0.8f, 1e-5f);
    EXPECT_NEAR(StrandAxis().y, 0.6f, 1e-5f);
}

TEST_F(KenobashiLineTest, HookPlaysSwingOnlyForAHook) {
    const struct {
        Type type;
        const char* state;
    } cases[] = {{Type::Hook, "Swing"}, {Type::Pole, "Ground"}, {Type::Dash, "Ground"}, {Type::GuruguruPole, "Ground"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Nearer than one frame's travel: attached in the first frame.
        TestTarget* target = Target({0.5f, 1.0f, 0.0f}, c.type);
        // From the second case on, Begin is called while the line is still attached to the
        // previous target, so this also covers a new shot without a let-go in between.
        ASSERT_TRUE(line->Begin(&ahoge->transform(), target, kSpeed));
        world.Tick();
        EXPECT_TRUE(line->isAttached());
        world.Tick();  // the hook's animator applies the play
        EXPECT_TRUE(HookPlays(c.state));
    }
}

TEST_F(KenobashiLineTest, ZeroLengthLineAttachesAtTheTuftAndKeepsItsAim) {
    TestTarget* target = Target({0.0f, 1.0f, 0.0f});  // exactly at the tuft
    ASSERT_TRUE(line->Begin(&ahoge->transform(), target, kSpeed));
    const engine::Quaternion aim = engine::Quaternion::Euler(0.0f, 0.0f, 30.0f);
    // Thirty degrees is neither the identity nor a direction the line would compute here, so
    // finding it again after the tick shows that the zero-length line left the rotation alone.
    strand->SetLocalRotation(aim);
    world.Tick();
    EXPECT_TRUE(line->isAttached());
    EXPECT_EQ(line->remDistance(), 0.0f);
    EXPECT_TRUE(Finite(strand->localScale()));
    EXPECT_EQ(StrandLength(), 0.0f);
    const engine::Quaternion q = strand->localRotation();
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
    EXPECT_NEAR(engine::Quaternion::Angle(q, aim), 0.0f, 1e-3f);
    EXPECT_EQ(hook->position(), target->attachPos());
}

TEST_F(KenobashiLineTest, LetGoPlaysTheJumpThenHidesTheStrand) {
    for (const bool swingJump : {true, false}) {
        SCOPED_TRACE(swingJump ? "swing jump" : "ashiba jump");
        TestTarget* target = Target({3.0f, 5.0f, 0.0f});
        ASSERT_TRUE(line->Begin(&ahoge->transform(), target, kSpeed));
        // From the tuft the target is (3, 4) away, 5 units, so ten frames are more than enough to
        // attach.
        world.RunFrames(10);
        ASSERT_TRUE(line->isAttached());
        line->StartSwing();
        world.Tick();
        EXPECT_TRUE(line->isAttached());  // swinging keeps the line on the target
        if (swingJump) {
            line->StartSwingJump();
            EXPECT_EQ(line->state(), State::SwingJump);
        } else {
            line->StartAshibaJump();
            EXPECT_EQ(line->state(), State::AshibaJump);
            // The ashiba jump drops the stretch and turn of the attached line at once, before any
            // tick, so its animation plays on an unscaled strand.
            EXPECT_EQ(strand->localScale(), engine::Vector3::one());
            EXPECT_EQ(strand->localRotation(), engine::Quaternion::identity());
        }
        EXPECT_FALSE(hook->gameObject().activeSelf());
        world.Tick();
        EXPECT_TRUE(line->isVisible());
        // Starts at 1 for the tick already made above. The limit of 60 ends the loop if the state
        // never returns to None, and the check below then fails instead of the test hanging.
        int frames = 1;
        while (line->state() != State::None && frames < 60) {
            world.Tick();
            ++frames;
        }
        EXPECT_EQ(line->state(), State::None);
        EXPECT_GE(frames, 10);  // the let-go animation ran
        EXPECT_FALSE(line->isVisible());
        EXPECT_EQ(line->target(), nullptr);
    }
}

TEST_F(KenobashiLineTest, LineEndsWhenItsTargetGoesAway) {
    TestTarget* target = Target({10.0f, 1.0f, 0.0f});
    ASSERT_TRUE(line->Begin(&ahoge->transform(), target, kSpeed));
    // Three of the ten units are covered, so the target is lost while the tip is still on its way.
    world.RunFrames(3);
    world.Destroy(&target->gameObject());
    world.RunFrames(2);
    EXPECT_EQ(line->state(), State::None);
    EXPECT_FALSE(line->isVisible());
    EXPECT_EQ(line->target(), nullptr);
}

}  // namespace
