/*
 * Runs the fit pop-ups, the gimmick score text and the flashing effect in a bare world without a
 * stage. The fixture loads the real manager template and builds its pools by hand; the tests then
 * send requests, advance frames and read the results from the pooled copies. Copies are addressed
 * by pool index, which relies on a fresh pool handing them out in order.
 */
#include <string>

#include <gtest/gtest.h>

#include "app/game_main.h"
#include "actions/fit/fit_effect.h"
#include "actions/fit/fit_effect_manager.h"
#include "actions/fit/flashing_effect.h"
#include "actions/fit/gimmick_score_text.h"
#include "actions/fit/gimmick_score_text_manager.h"
#include "actions/shot_target/shot_components.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "foundation/pool/nu_pool.h"
#include "foundation/pool/pool_registration.h"
#include "foundation/startup/animator_controller_loader.h"
#include "tests/support/game_assets.h"

namespace {

// Counts the copies in use: a pooled copy is active while shown and inactive when free. Entries
// whose object is gone are skipped.
int ActiveCopies(const Nu::Pool* pool) {
    int n = 0;
    for (const auto& r : pool->pooledObjs()) n += (r.Get() != nullptr && r.Get()->activeSelf()) ? 1 : 0;
    return n;
}

class FitEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        // Component types have to be registered, and the asset root set, before a template can be
        // loaded and instantiated.
        RegisterGameComponents(reg);
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        InstallAnimatorControllerLoader();
        // Instantiate and CreateGameObject below need an active scene to put their objects in.
        world.SetActiveScene(world.CreateScene("Stage"));
        engine::GameObject* o =
            engine::Instantiate(*engine::Resources::Load<engine::ObjectTemplate>(FitEffectManager::PREFAB_PATH));
        manager = o->GetComponent<FitEffectManager>();
        // No frame has run yet, so the manager's Start has not made the pools.
        manager->InitPools();
        anchor = world.CreateGameObject("Target");
        // Away from the origin, so a pop-up that was not attached to the anchor would show up in
        // its position.
        anchor->transform().SetPosition({3.0f, 2.0f, 1.0f});
    }
    // The pop-up copies in pool order, for reading their texts.
    FitEffect* PopUp(int i) const {
        return manager->fitTextPool()->pooledObjs()[static_cast<std::size_t>(i)].Get()->GetComponent<FitEffect>();
    }
    engine::GameObject* Child(const FitEffect* fx, const char* name) const {
        // Dereferences the result of Find, so the name must be a child of the pop-up template.
        return &fx->transform().Find(name)->gameObject();
    }

    engine::World world;
    FitEffectManager* manager = nullptr;
    engine::GameObject* anchor = nullptr;
};

TEST_F(FitEffectTest, ShotPopUpShowsScoreAndTheComboCountOnlyAboveOne) {
    ASSERT_NE(manager->fitTextPool(), nullptr);
    // Combo 1 on the first copy hides the chain count, combo 2 on the second shows "2".
    manager->ShowShotFitText(&anchor->transform(), 17, 1);
    manager->ShowShotFitText(&anchor->transform(), 22, 2);
    FitEffect* first = PopUp(0);
    FitEffect* second = PopUp(1);
    EXPECT_EQ(first->scoreText(), "+17");
    EXPECT_FALSE(Child(first, "Chain")->activeSelf());
    EXPECT_TRUE(Child(first, "FitCaption")->activeSelf());
    EXPECT_TRUE(Child(second, "Chain")->activeSelf());
    EXPECT_EQ(Child(second, "Chain")->GetComponent<engine::ui::Text>()->text(), "2");
    EXPECT_EQ(first->transform().parent(), &anchor->transform());
    // The shot-fit offset is zero, so the pop-up's world x is the anchor's 3.
    EXPECT_FLOAT_EQ(first->transform().position().x, 3.0f);
}

TEST_F(FitEffectTest, PoolsAreBoundedAndPopUpsReturnWhenTheirAnimationEnds) {
    // Six requests against five copies: the last one finds none free and is dropped.
    for (int i = 0; i < 6; ++i) manager->ShowShotFitText(&anchor->transform(), 10, 1);
    EXPECT_EQ(ActiveCopies(manager->fitTextPool()), FitEffectManager::_EFFECT_OBJ_NUM);
    // Thirty frames are half a second, midway through the animation; the next forty bring the
    // total to 70 frames, past its end.
    world.RunFrames(30);
    EXPECT_EQ(ActiveCopies(manager->fitTextPool()), 5);
    world.RunFrames(40);  // "On" lasts a second
    EXPECT_EQ(ActiveCopies(manager->fitTextPool()), 0);
}

TEST_F(FitEffectTest, ShotFitWithoutAnchorShowsNothingAndGoalTextHasNoCaption) {
    manager->ShowBackFitParticle(nullptr);
    manager->ShowShotFitText(nullptr, 30, 1);
    EXPECT_EQ(ActiveCopies(manager->backParticlePool()), 0) << "no burst at the world origin";
    EXPECT_EQ(ActiveCopies(manager->fitTextPool()), 0) << "no pop-up at the world origin";
    // With no parent the offset is the world position, hence y = 1 below. Copy 0 is still free
    // because the two calls above returned before taking one.
    manager->ShowGoalFitText(nullptr, {0.0f, 1.0f, 0.0f}, 30, 3);
    FitEffect* goal = PopUp(0);
    EXPECT_EQ(goal->transform().parent(), nullptr);
    EXPECT_FLOAT_EQ(goal->transform().position().y, 1.0f);
    EXPECT_FALSE(Child(goal, "FitCaption")->activeSelf());
}

TEST_F(FitEffectTest, DeviceEffectBusySkipsTheScorePopUp) {
    manager->ShowFitDeviceEffect(&anchor->transform(), &anchor->transform(), 10, 1);
    // The single ride effect is still in use, so this call returns before its score text: one
    // active copy in each pool.
    manager->ShowFitDeviceEffect(&anchor->transform(), &anchor->transform(), 10, 2);
    EXPECT_EQ(ActiveCopies(manager->deviceEffectPool()), 1);
    EXPECT_EQ(ActiveCopies(manager->fitTextPool()), 1);
}

TEST_F(FitEffectTest, GimmickTextLoadsItsPoolThenShowsTwoAtMost) {
    engine::Resources::SetAsyncFrames(1);
    // The object merely bears the name; no StageManager component is added to it.
    auto* texts = world.CreateGameObject("StageManager")->AddComponent<GimmickScoreTextManager>();
    texts->Show(5, {});  // before the pool exists: nothing
    // The first frame runs Start, which begins the load; the pool appears in a later Update, once
    // the request is done.
    world.Tick();
    EXPECT_TRUE(texts->loading());
    for (int i = 0; i < 5 && texts->loading(); ++i) world.Tick();
    ASSERT_FALSE(texts->loading());
    ASSERT_NE(texts->pool(), nullptr);
    // Three requests against two copies, so the third shows nothing.
    for (int i = 0; i < 3; ++i) texts->Show(50, {1.0f, 2.0f, 0.0f});
    EXPECT_EQ(ActiveCopies(texts->pool()), GimmickScoreTextManager::_BUFFER_NUM);
    const auto* shown = texts->pool()->pooledObjs()[0].Get()->GetComponent<GimmickScoreText>();
    EXPECT_EQ(shown->text(), "+50");
    EXPECT_FLOAT_EQ(shown->transform().position().y, 2.0f);
}

TEST(FlashingEffectTest, EndsVisibleAfterAnEvenNumberOfToggles) {
    engine::World world;
    world.SetActiveScene(world.CreateScene("S"));
    engine::GameObject* body = world.CreateGameObject("Body");
    auto* flash = world.CreateGameObject("Flash")->AddComponent<FlashingEffect>();
    // Runs Start without a Flash, which disables the component.
    world.Tick();
    EXPECT_FALSE(flash->enabled());
    FlashingEffect::Param p;
    p._isFlashing = true;
    // Four toggles from visible: hidden, visible, hidden, visible. At 60 frames a second each
    // phase takes three or four frames, so all four fit well within the 40 run below.
    p._toggleQty = 4;
    p._visibleTime = 0.05f;
    p._invisibleTime = 0.05f;
    flash->SetParam(p);
    flash->Flash(true, body);
    world.RunFrames(40);
    EXPECT_TRUE(body->activeSelf());
    EXPECT_EQ(flash->remainToggleQty(), 0);
    EXPECT_FALSE(flash->enabled());
}

}  // namespace
