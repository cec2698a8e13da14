/*
 * Tests goal figures from the choice of wig and effect names, through loading and the circle cast,
 * to the fit and its score. The two name tests call static lookups and need no world, while the
 * GoalFigureTest cases build their figures through GoalFitWorld. Most of those call OnFit
 * directly, tick the world once and then read animator states and parents. The last case goes
 * through GoalFitAward::Apply, which ties the fit to the combo count, the tuning scores and the
 * event hub.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "player/goal_fit/goal_ft_collision.h"
#include "actions/goal_fit/goal_ft_locator.h"
#include "actions/goal_fit/goal_ft_prefab_loader.h"
#include "tests/goal_fit/goal_fit_test_world.h"
#include "tests/support/game_assets.h"

namespace {

using goal_fit_test::GoalFitWorld;

TEST(GoalFTPrefabLoaderNames, WigByFormAndFigureEffectByFigure) {
    struct Case {
        PlayerType form;
        GoalFTType figure;
        const char* wig;
        const char* effect;
    };
    // Biyon with Seiya expects the Yoichi wig but the seiya effect: the form can override the
    // figure for the wig, while the effect depends on the figure alone. The last two rows cast
    // plain numbers to the enums and pin the fallback, which is the Yoichi pair.
    const Case cases[] = {
        {PlayerType::Normal, GoalFTType::Seiya, "Normal_Seiya", "seiya"},
        {PlayerType::Biyon, GoalFTType::Seiya, "Normal_Yoichi", "seiya"},
        {PlayerType::Normal, GoalFTType::Musha, "Normal_Yoichi", "yoichi"},
        {PlayerType::Normal, GoalFTType::Takoyaki, "Normal_Hachiro", "hachiro"},
        {PlayerType::Normal, GoalFTType::Seiya02, "Normal_Seiya02", "seiya"},
        {PlayerType::Pito, GoalFTType::Sakura, "Kutsuke", "sakura"},
        {PlayerType::Biribiri, GoalFTType::Yoichi, "BiriBiri", "yoichi"},
        {static_cast<PlayerType>(42), static_cast<GoalFTType>(9), "Normal_Yoichi", "yoichi"},
        {PlayerType::Normal, static_cast<GoalFTType>(-1), "Normal_Yoichi", "yoichi"},
    };
    for (const Case& c : cases) {
        // The names are C strings, so the text is compared and not the pointers. The streamed
        // number tells which row failed.
        EXPECT_STREQ(GoalFTPrefabLoader::WigNameOf(c.form, c.figure), c.wig) << static_cast<int>(c.form);
        EXPECT_STREQ(GoalFTPrefabLoader::EffectNameOf(c.figure), c.effect) << static_cast<int>(c.figure);
    }
}

TEST(GoalFTPrefabLoaderNames, EveryWigAndEffectTemplateShips) {
    // This is a plain TEST with no fixture, so it sets the asset root itself before the first
    // Load.
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    // The loops walk raw enum numbers from 0 to Maki and to Seiya02. A value added after either
    // one stays unchecked until the bound is moved.
    for (int form = 0; form <= static_cast<int>(PlayerType::Maki); ++form) {
        for (int figure = 0; figure <= static_cast<int>(GoalFTType::Seiya02); ++figure) {
            const auto f = static_cast<PlayerType>(form);
            const auto g = static_cast<GoalFTType>(figure);
            const std::string wig = std::string(GoalFTPrefabLoader::WIG_PATH) + GoalFTPrefabLoader::WigNameOf(f, g);
            const std::string fx = std::string(GoalFTPrefabLoader::EFFECT_PATH) + GoalFTPrefabLoader::EffectNameOf(g);
            // EXPECT lets the loops go on after a failure, so one run lists every missing template
            // by its path.
            EXPECT_NE(engine::Resources::Load<engine::ObjectTemplate>(wig), nullptr) << wig;
            EXPECT_NE(engine::Resources::Load<engine::ObjectTemplate>(fx), nullptr) << fx;
        }
    }
    const GoalFTParam* p = engine::Resources::Load<GoalFTParam>(GoalFTParam::ASSET_PATH);
    // Fatal, because the next line dereferences p.
    ASSERT_NE(p, nullptr);
    EXPECT_GT(p->justFitScore(), p->zureFitScore());
}

class GoalFigureTest : public GoalFitWorld {};

TEST_F(GoalFigureTest, LoadsHiddenWigAndEffectThenFitsOnceThroughTheCircleCast) {
    GoalFTSimple* goal = MakeGoal(8.0f, PlayerType::Macho, "Seiya");
    ASSERT_NE(goal, nullptr);
    const GoalFTPrefabLoader* res = goal->ftResLoader();
    ASSERT_NE(res, nullptr);
    // No tick comes between MakeGoal and these checks, so loading must be over when MakeGoal
    // returns. Both objects then stay inactive until OnFit.
    EXPECT_FALSE(res->loading());
    EXPECT_FALSE(res->failed());
    EXPECT_EQ(res->wigPath(), "Game/Prefab/PomjModel/Wig/Wig_Macho");
    EXPECT_EQ(res->fitEffectPath(), "Effect/FX_fit_goal/GoalFitEffect_seiya");
    ASSERT_NE(res->wigObj(), nullptr);
    ASSERT_NE(res->fitEffectObj(), nullptr);
    EXPECT_FALSE(res->wigObj()->activeSelf());
    EXPECT_FALSE(res->fitEffectObj()->activeSelf());
    EXPECT_FLOAT_EQ(goal->goalPosX(), 8.0f);

    // A falling circle just above the head finds the figure; far off it finds nothing.
    const engine::Vector2 down(0.0f, -1.0f);
    // The lowest point of the circle moves from 2.705 - 0.3 = 2.405 down to 2.395, so the figure's
    // collider must reach at least that height. The second cast differs only in x.
    EXPECT_EQ(GoalFTCollision::CircleCast({8.0f, 2.705f}, 0.3f, down, 0.01f), goal);
    EXPECT_EQ(GoalFTCollision::CircleCast({20.0f, 2.705f}, 0.3f, down, 0.01f), nullptr);

    goal->OnFit(PlayerType::Macho, GoalFITResult::Just, 3, 1200);
    EXPECT_FALSE(goal->isHitEnable());
    // The same cast that found the figure above now returns null, before any tick: OnFit takes the
    // figure out of the search at once.
    EXPECT_EQ(GoalFTCollision::CircleCast({8.0f, 2.705f}, 0.3f, down, 0.01f), nullptr) << "fitted once only";

    engine::GameObject* fx = res->fitEffectObj();
    engine::GameObject* wig = res->wigObj();
    EXPECT_TRUE(fx->activeSelf());
    EXPECT_TRUE(wig->activeSelf());
    // Activation and parents are checked before the tick, because OnFit itself must show and
    // attach both objects.
    EXPECT_EQ(fx->transform().parent(), goal->transform().Find("FitEffectAttach"));
    EXPECT_EQ(wig->transform().parent(), goal->transform().Find("Locator/Macho")) << "the form's own attach point";
    // The animator states are read only after this tick.
    w.world.Tick();
    // A Just result plays "Just" on the effect, while the figure's own model plays "Fit".
    EXPECT_EQ(fx->GetComponent<engine::Animator>()->GetCurrentStateName(0), "Just");
    EXPECT_EQ(wig->GetComponent<engine::Animator>()->GetCurrentStateName(0), "On");
    auto* model = goal->transform().Find("Model")->gameObject().GetComponent<engine::Animator>();
    EXPECT_EQ(model->GetCurrentStateName(0), "Fit");
}

TEST_F(GoalFigureTest, OffCentreFitUsesItsLocatorAndTheFitTrigger) {
    struct Case {
        GoalFITResult result;
        PlayerType form;
        const char* attach;
    };
    // Gyuu has no attach point of its own: the normal one of the locator is used.
    const Case cases[] = {{GoalFITResult::ZureLeft, PlayerType::Gyuu, "LocatorZureLeft/Normal"},
                          {GoalFITResult::ZureRight, PlayerType::Normal, "LocatorZureRight/Normal"}};
    // The first figure stays in the world, so the second is placed 20 units away, at x = 28.
    float x = 8.0f;
    for (const Case& c : cases) {
        GoalFTSimple* goal = MakeGoal(x, c.form);
        ASSERT_NE(goal, nullptr);
        x += 20.0f;
        goal->OnFit(c.form, c.result, 1, 500);
        w.world.Tick();
        engine::GameObject* wig = goal->ftResLoader()->wigObj();
        EXPECT_EQ(wig->transform().parent(), goal->transform().Find(c.attach));
        // The parent alone would not show that an offset was cleared, so the local position is
        // checked as well.
        EXPECT_EQ(wig->transform().localPosition(), engine::Vector3());
        EXPECT_EQ(goal->ftResLoader()->fitEffectObj()->GetComponent<engine::Animator>()->GetCurrentStateName(0), "Fit");
    }
}

TEST_F(GoalFigureTest, GoalLayerColliderWithoutFigureIsNoHit) {
    Box({3.0f, 1.0f}, {1.0f, 1.0f}, Symbol::LayerShift::GoalFT);
    w.world.Tick();
    EXPECT_EQ(GoalFTCollision::CircleCast({3.0f, 1.8f}, 0.3f, {0.0f, -1.0f}, 0.01f), nullptr);
    // A null result would also come from a cast that missed the box. The log line proves that the
    // collider was met and then rejected.
    EXPECT_TRUE(logs.Contains("without a goal figure"));
}

TEST_F(GoalFigureTest, AwardAddsTheComboAndAppliesTheNewComboRate) {
    MakePlayer(PlayerType::Normal, {0.0f, 0.001f});
    GoalFTSimple* goal = MakeGoal(8.0f, PlayerType::Normal);
    ASSERT_NE(goal, nullptr);
    const GoalFTParam* tuning = GoalFTParam::Current();
    ASSERT_NE(tuning, nullptr);
    // Two earlier fits: the goal is the third, where the table's 1.2 step starts.
    link->combo.AddCombo();
    link->combo.AddCombo();
    // Apply must add the combo before it looks up the rate: the count goes from 2 to 3 and the
    // score uses the rate for 3. Reading the rate first would use the one for 2.
    const int happy = GoalFitAward::Apply(*goal, GoalFITResult::Just, PlayerType::Normal, link->combo, tuning, &hub);
    EXPECT_EQ(link->combo.curComboNum(), 3);
    EXPECT_EQ(happy, static_cast<int>(std::lround(tuning->justFitScore() * 1.2)));
    // The hub must report the award exactly once, with the same value that Apply returns.
    ASSERT_EQ(happies.size(), 1u);
    EXPECT_EQ(happies[0], happy);
    EXPECT_FALSE(goal->isHitEnable());

    // The scores are set by hand so that the product ends in a half. Four combos plus the one from
    // Apply make five, whose rate is 1.5, and 11 x 1.5 = 16.5 must give 17. Truncation or rounding
    // half to even would give 16.
    GoalFTParam zure;
    zure.SetScores(100, 11);
    // A separate manager starts its own count, so the three combos above do not enter this sum.
    FitComboManager fresh(param->fitComboParam());
    for (int i = 0; i < 4; ++i) fresh.AddCombo();
    GoalFTSimple* second = MakeGoal(40.0f, PlayerType::Normal);
    EXPECT_EQ(GoalFitAward::Apply(*second, GoalFITResult::ZureLeft, PlayerType::Normal, fresh, &zure, &hub), 17)
        << "11 x 1.5 rounds away from zero";
}

}  // namespace
