/*
 * Tests the player model through its public calls, using models built from prefabs in a
 * presentation test world. A test makes a model, calls it as the game would, steps the world where
 * animation has to advance, then checks animator parameters, the active flags of meshes and the
 * number of times a sound was played. Sound counts belong to the shared world and keep growing
 * during a test, so a check on repeated sounds compares two readings.
 */
#include "player/presentation/pom_controller.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "foundation/symbol_anim.h"
#include "tests/player_presentation/presentation_test_world.h"

namespace {

using P = Symbol::Anim::Pom::Param;
using presentation_test::PresentationWorld;

class PomControllerTest : public ::testing::Test {
protected:
    // Returns null when the prefab or its PomController is absent. EXPECT_NE records the failure
    // but lets the function go on, so callers stop with their own ASSERT_NE before using the
    // pointer. The form and the model name are passed separately and must be chosen to match.
    PomController* MakeModel(PlayerType form, const std::string& model = "Normal") {
        engine::GameObject* o = w.Make("Game/Prefab/PomjModel/Model/PomModel_" + model);
        if (o == nullptr) return nullptr;
        PomController* pc = o->GetComponent<PomController>();
        EXPECT_NE(pc, nullptr);
        if (pc != nullptr) pc->SetParam(form, PomControllerParam{});
        return pc;
    }
    // The path is relative to the model's root transform; a path that doesn't resolve gives null.
    static engine::GameObject* Find(PomController* pc, const char* path) {
        engine::Transform* t = pc->transform().Find(path);
        return t != nullptr ? &t->gameObject() : nullptr;
    }

    PresentationWorld w;
};

TEST_F(PomControllerTest, JumpOnWritesTheJumpToBodyAndFaceAndPlaysTheFormJump) {
    PomController* pc = MakeModel(PlayerType::Normal);
    ASSERT_NE(pc, nullptr);
    w.world.Tick();
    engine::Animator* body = pc->anmManager()->bodyAnm();
    engine::Animator* face = pc->anmManager()->faceAnm();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(face, nullptr);
    // Two distinct animators are required here, otherwise the loop below would check the same one
    // twice and prove nothing about the face.
    ASSERT_NE(body, face);

    pc->JumpOn();
    for (engine::Animator* a : {body, face}) {
        // 18 is AnimStateId::Jump and the 0 below is JumpType::Normal, the pair that JumpOnCore
        // writes for a plain jump.
        EXPECT_EQ(a->GetInteger(P::StateID), 18);
        EXPECT_EQ(a->GetInteger(P::JumpType), 0);
        EXPECT_TRUE(a->GetBool(P::JumpOn));  // the trigger waits for the next step
    }
    EXPECT_EQ(pc->anmManager()->curStateId(), PomNormalAnmManager::AnimStateId::Jump);
    w.world.Tick();
    EXPECT_EQ(body->GetCurrentStateName(0), "JumpOn");
    EXPECT_EQ(face->GetCurrentStateName(0), "JumpOn");
    EXPECT_EQ(w.PlayCount("SE_POM_CMN_Jump"), 1);
}

TEST_F(PomControllerTest, FormSoundsAndFootstepsWhileRunningOnTheGround) {
    struct Case {
        PlayerType form;
        const char* model;
        const char* walk;
        const char* jump;
    } cases[] = {
        {PlayerType::Normal, "Normal", "SE_POM_CMN_Walk", "SE_POM_CMN_Jump"},
        {PlayerType::Macho, "Macho", "SE_POM_MACHO_Walk", "SE_POM_MACHO_Jump"},
        {PlayerType::Goumou, "Goumou", "SE_POM_GOMO_Walk", "SE_POM_CMN_Jump"},
        {PlayerType::Bousui, "Bousui", "SE_POM_CMN_Walk", "SE_POM_CMN_Jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        PomController* pc = MakeModel(c.form, c.model);
        ASSERT_NE(pc, nullptr);
        EXPECT_EQ(pc->jumpSESymbol(), c.jump);
        pc->set_isLanding(true);
        pc->Run(true);
        // Normal and Bousui share SE_POM_CMN_Walk, so the count may already be above zero when a
        // case starts. Only the increase over this reading belongs to the current model.
        const int before = w.PlayCount(c.walk);
        w.world.RunFrames(30);  // one run cycle: two footsteps
        EXPECT_GE(w.PlayCount(c.walk) - before, 2);
        // In the air the footstep events play nothing.
        pc->set_isLanding(false);
        const int airborne = w.PlayCount(c.walk);
        w.world.RunFrames(30);
        EXPECT_EQ(w.PlayCount(c.walk), airborne);
        // The model is removed and the world ticked before the next case builds its own.
        pc->gameObject().world().Destroy(&pc->gameObject());
        w.world.Tick();
    }
}

TEST_F(PomControllerTest, BlinkCannotShowAPomTheCallersHid) {
    PomController* pc = MakeModel(PlayerType::Normal);
    ASSERT_NE(pc, nullptr);
    engine::GameObject* body = Find(pc, "RotCenter/MdlRoot/Body/BodyMesh_Normal");
    engine::GameObject* face = Find(pc, "RotCenter/MdlRoot/Face/NormalFace");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(face, nullptr);
    EXPECT_TRUE(body->activeSelf());

    // The steps build on each other, so their order matters. Blinking on under a hidden master
    // shows nothing, while turning the master on shows the model even though the last blink call
    // was off.
    struct Step {
        const char* what;
        std::function<void()> call;
        bool shown;
    } steps[] = {
        {"master off", [&] { pc->SetVisible(false); }, false},
        {"blink on under a hidden master", [&] { pc->SetBlinkVisible(true); }, false},
        {"blink off", [&] { pc->SetBlinkVisible(false); }, false},
        {"master on", [&] { pc->SetVisible(true); }, true},
        {"blink off", [&] { pc->SetBlinkVisible(false); }, false},
        {"blink on", [&] { pc->SetBlinkVisible(true); }, true},
        {"forced off", [&] { pc->SetVisibleForce(false); }, false},
    };
    for (const Step& s : steps) {
        s.call();
        EXPECT_EQ(body->activeSelf(), s.shown) << s.what;
        EXPECT_EQ(face->activeSelf(), s.shown) << s.what;
        EXPECT_EQ(pc->actualVisible(), s.shown) << s.what;
    }
}

TEST_F(PomControllerTest, BurningShowsTheAlternativeFaceAndTheLoopOnce) {
    PomController* pc = MakeModel(PlayerType::Normal);
    ASSERT_NE(pc, nullptr);
    engine::GameObject* normal = Find(pc, "RotCenter/MdlRoot/Face/NormalFace");
    engine::GameObject* change = Find(pc, "RotCenter/MdlRoot/Face/ChangeFace");
    ASSERT_NE(change, nullptr);
    pc->StartTakibiFire();
    // The second call must not restart the burning sound: the count below stays at 1.
    pc->StartTakibiFire();
    EXPECT_TRUE(change->activeSelf());
    EXPECT_FALSE(normal->activeSelf());
    EXPECT_EQ(w.PlayCount("SE_GMK_Fire_Firing"), 1);
    pc->RecoverTakibiFire();
    EXPECT_FALSE(change->activeSelf());
    EXPECT_TRUE(normal->activeSelf());
}

}  // namespace
