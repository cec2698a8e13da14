/*
 * Checks the AnmUtil and AnimatorUtil queries against a real Animator built from a small two-layer
 * controller. The fixture starts both layers in their first state, and the tests then move time
 * with Update. SetAnmT only queues a change, so those tests call Update(0) before they read the
 * result.
 */
#include "foundation/nu/anm_util.h"

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/anim/animator_ids.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "foundation/nu/animator_util.h"

namespace {

using Nu::AnmUtil;

class AnmUtilTest : public ::testing::Test {
protected:
    AnmUtilTest() {
        std::string error;
        // Layer 0 has a one-second loop and a second state, Still; layer 1 has a single two-second
        // state. The differing lengths let the tests tell the layers' times apart.
        auto c = engine::AnimatorController::Parse(R"({"name": "T", "layers": [
            {"states": [{"name": "Loop", "length": 1, "loop": true}, {"name": "Still", "clip": ""}]},
            {"name": "Face", "states": [{"name": "Blink", "length": 2}]}]})",
                                                     error);
        EXPECT_TRUE(c) << error;
        anm = world.CreateGameObject("Model")->AddComponent<engine::Animator>();
        anm->SetController(*c);
        // A zero step evaluates the controller once without advancing time, so each test starts at
        // normalised time 0.
        anm->Update(0.0f);
    }
    engine::World world;
    engine::Animator* anm = nullptr;
};

TEST_F(AnmUtilTest, CurrentStateByNameAndHashes) {
    EXPECT_TRUE(AnmUtil::IsBusyState("Loop", anm, 0));
    // The first layer has no name in the JSON and answers to "Base Layer".
    EXPECT_TRUE(AnmUtil::IsBusyState("Base Layer.Loop", anm, 0));
    EXPECT_FALSE(AnmUtil::IsBusyState("Loop", anm, 1));
    EXPECT_TRUE(AnmUtil::IsBusyState(engine::StringToHash("Blink"), anm, 1));
    EXPECT_FALSE(AnmUtil::IsBusyState(engine::StringToHash("Still"), anm, 0));
    EXPECT_TRUE(AnmUtil::IsBusyStateFullPathHash(engine::StateFullPathHash("Face", "Blink"), anm, 1));
    EXPECT_FALSE(AnmUtil::IsBusyStateFullPathHash(engine::StringToHash("Blink"), anm, 1)) << "short hash";
    EXPECT_TRUE(Nu::AnimatorUtil::IsName(anm, "Face.Blink", 1));
}

TEST_F(AnmUtilTest, NormalizedTimeCountsLoops) {
    anm->Update(0.5f);
    EXPECT_FALSE(AnmUtil::IsCompAnm(anm, 0));
    anm->Update(1.0f);
    // 0.5 + 1.0 seconds have passed: 1.5 loops of the one-second state, but only 1.5 / 2 = 0.75 of
    // the two-second one on layer 1.
    EXPECT_FLOAT_EQ(AnmUtil::GetNormalizedTime(anm, 0), 1.5f);
    EXPECT_FLOAT_EQ(Nu::AnimatorUtil::GetNormalizedTime(anm, 0), 1.5f);
    EXPECT_TRUE(AnmUtil::IsCompAnm(anm, 0)) << "one and a half loops";
    EXPECT_FLOAT_EQ(AnmUtil::GetNormalizedTime(anm, 1), 0.75f);
}

TEST_F(AnmUtilTest, SetAnmTRestartsTheCurrentStateOnlyWhenItPlaysAClip) {
    anm->Update(0.5f);
    AnmUtil::SetAnmT(0.25f, anm, 0);
    // A zero step applies the queued restart without adding time, so exactly 0.25 can be expected.
    anm->Update(0.0f);
    EXPECT_TRUE(AnmUtil::IsBusyState("Loop", anm, 0));
    EXPECT_FLOAT_EQ(AnmUtil::GetNormalizedTime(anm, 0), 0.25f);

    anm->Play("Still", 0, 0.0f);
    anm->Update(0.5f);
    // Taking the time first keeps the check independent of how the engine counts time in a state
    // that plays no clip.
    float before = AnmUtil::GetNormalizedTime(anm, 0);
    AnmUtil::SetAnmT(0.0f, anm, 0);
    anm->Update(0.0f);
    EXPECT_FLOAT_EQ(AnmUtil::GetNormalizedTime(anm, 0), before) << "no clip: nothing happens";
}

TEST_F(AnmUtilTest, NoAnimatorControllerOrLayerAnswersNothing) {
    engine::ScopedLogCapture log;
    auto* bare = world.CreateGameObject("Bare")->AddComponent<engine::Animator>();
    for (engine::Animator* a : {static_cast<engine::Animator*>(nullptr), bare, anm}) {
        // The valid animator is paired with layer 5 although it has only layers 0 and 1, so each
        // of the three animators reaches a different guard.
        int layer = a == anm ? 5 : 0;
        EXPECT_FALSE(AnmUtil::IsBusyState("Loop", a, layer));
        EXPECT_FALSE(AnmUtil::IsCompAnm(a, layer));
        EXPECT_EQ(AnmUtil::GetNormalizedTime(a, layer), 0.0f);
        AnmUtil::SetAnmT(0.5f, a, layer);  // no crash, no effect
    }
    EXPECT_TRUE(AnmUtil::IsBusyState("Loop", anm, 0));
}

}  // namespace
