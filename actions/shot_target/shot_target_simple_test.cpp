/*
 * Checks the simple shot target on the real prefab rather than on a hand-built object. Each test
 * instantiates it in a new world, drives it through OnHitBullet and Relocate, and reads the result
 * from its getters and from which child objects are active. Between them the tests cover the
 * choice of the after-fit look, the anchors handed to the caller, and the moment at which the
 * collision shapes are taken.
 */
#include "actions/shot_target/shot_target_simple.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "actions/shot_target/shot_components.h"
#include "engine/assets/engine_components.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "tests/support/game_assets.h"

namespace {

using Type = ShotTargetSimple::Type;

class ShotTargetSimpleTest : public ::testing::Test {
protected:
    // Component types and the asset root must be set before Make loads the template, which is
    // built from those components. The scene is made active so that new objects have one to go
    // into.
    void SetUp() override {
        auto& reg = engine::ComponentRegistry::Main();
        engine::RegisterEngineComponents(reg);
        RegisterShotComponents(reg);
        engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
        world.SetActiveScene(world.CreateScene("Stage"));
    }
    // The template's target: three after-fit looks, the first two with a burst anchor.
    ShotTargetSimple* Make(engine::Vector3 pos = {2.0f, 1.0f, 0.0f}) {
        const auto* t = engine::Resources::Load<engine::ObjectTemplate>("Game/Prefab/Stage/ShotTarget/ShotTargetSimple");
        // The ASSERT macros return without a value and so cannot be used in a function that
        // returns a pointer. A failed load is recorded here, and the callers stop on the null
        // result.
        EXPECT_NE(t, nullptr);
        if (t == nullptr) return nullptr;
        engine::GameObject* o = engine::Instantiate(*t, pos, engine::Quaternion::identity());
        // One tick lets the new target start before a test reads it.
        world.Tick();
        return o->GetComponent<ShotTargetSimple>();
    }
    static int ShownLooks(const ShotTargetSimple* s) {
        int n = 0;
        // An empty reference counts as not shown, and activeSelf looks at the object's own switch,
        // not at its parents'.
        for (const auto& r : s->afterFitObjs()) n += r.Get() != nullptr && r.Get()->activeSelf() ? 1 : 0;
        return n;
    }
    static bool BeforeShown(const ShotTargetSimple* s) {
        return s->transform().Find("Before")->gameObject().activeSelf();
    }

    // Declared before the world, so it captures while the world is built and is destroyed after
    // it.
    engine::ScopedLogCapture logs;
    engine::World world;
};

TEST_F(ShotTargetSimpleTest, FitsWithItsAfterFitLookAndAnchorsThenResetsOnRelocate) {
    struct Case {
        const char* name;
        Type type;
        int idx;
        bool emptyList;
        const char* look;      // the look shown, or null for none
        bool burstAnchor;
    };
    // The valid indices are 0 to 2, so 3 and -1 miss the list on either side. Both must leave the
    // target fitted but without a look, just as an empty list does for Random.
    const Case cases[] = {
        {"fixed with burst", Type::Fixed, 1, false, "AfterB", true},
        {"fixed without burst child", Type::Fixed, 2, false, "AfterC", false},
        {"fixed out of range", Type::Fixed, 3, false, nullptr, false},
        {"fixed negative", Type::Fixed, -1, false, nullptr, false},
        {"random with an empty list", Type::Random, 0, true, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShotTargetSimple* s = Make();
        ASSERT_NE(s, nullptr);
        s->SetType(c.type);
        s->SetFixedTypeAfterObjIdx(c.idx);
        // Kept so that the list can be put back after the case that empties it.
        const auto looks = s->afterFitObjs();
        if (c.emptyList) s->SetAfterFitObjs({});
        EXPECT_TRUE(BeforeShown(s));
        EXPECT_EQ(s->happyAmount(), 20);

        ShotTargetBase::OnHitEffectInfo info;
        s->OnHitBullet(info);
        EXPECT_TRUE(s->isFitAlready());
        EXPECT_FALSE(s->isTargetable());
        // A fitted target can no longer be aimed at but still takes hits, which is why the second
        // hit below has to be harmless.
        EXPECT_TRUE(s->isHitEnable());
        EXPECT_FALSE(BeforeShown(s));
        EXPECT_EQ(info.fitTextPos, s->transform().Find("FitTextPos"));
        if (c.look != nullptr) {
            ASSERT_NE(s->shownAfterFitObj(), nullptr);
            EXPECT_EQ(s->shownAfterFitObj()->name(), c.look);
            EXPECT_EQ(ShownLooks(s), 1);
        } else {
            EXPECT_EQ(s->shownAfterFitObj(), nullptr);
            EXPECT_EQ(ShownLooks(s), 0);
        }
        // AfterC has no FitParticlePos child, so a look can be shown while the burst anchor stays
        // null; the text anchor is given in every case.
        EXPECT_EQ(info.fitEffectPos != nullptr, c.burstAnchor);
        if (c.burstAnchor) {
            EXPECT_EQ(info.fitEffectPos, s->transform().Find(std::string(c.look) + "/FitParticlePos"));
        }

        // A second hit on the fitted target changes nothing and gives no anchors.
        ShotTargetBase::OnHitEffectInfo again;
        s->OnHitBullet(again);
        EXPECT_EQ(again.fitTextPos, nullptr);
        EXPECT_EQ(again.fitEffectPos, nullptr);

        // Restored before Relocate, so that the count of shown looks afterwards runs over the
        // three real looks and not over an empty list.
        if (c.emptyList) s->SetAfterFitObjs(looks);
        s->Relocate();
        EXPECT_FALSE(s->isFitAlready());
        EXPECT_TRUE(s->isTargetable());
        EXPECT_TRUE(BeforeShown(s));
        EXPECT_EQ(ShownLooks(s), 0);
    }
    // The capture spans all the cases, so this shows that at least one of them logged the missing
    // look, not which one.
    EXPECT_TRUE(logs.Contains("no after-fit look"));
}

TEST_F(ShotTargetSimpleTest, RandomShowsExactlyOneLookAndEveryLookTurnsUp) {
    ShotTargetSimple* s = Make();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->type(), Type::Random);
    std::vector<std::string> seen;
    // With an even, independent choice among three looks, one given look is missed in 40 rounds
    // with a chance of (2/3)^40, about 9 in 100 million, so the check for all three is stable
    // without a fixed seed.
    for (int i = 0; i < 40; ++i) {
        ShotTargetBase::OnHitEffectInfo info;
        s->OnHitBullet(info);
        ASSERT_EQ(ShownLooks(s), 1);
        const std::string name = s->shownAfterFitObj()->name();
        if (std::find(seen.begin(), seen.end(), name) == seen.end()) seen.push_back(name);
        s->Relocate();
        ASSERT_EQ(ShownLooks(s), 0);
    }
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(ShotTargetSimpleTest, TheCircleAndBoxAreTakenAtRelocateOnly) {
    ShotTargetSimple* s = Make({2.0f, 1.0f, 0.0f});
    ASSERT_NE(s, nullptr);
    // At (2, 1) the circle's centre lies 0.5 above the origin, and the view box starts 0.5 to the
    // left and ends 1 above it.
    EXPECT_FLOAT_EQ(s->bulletCollisionCenter().y, 1.5f);
    EXPECT_FLOAT_EQ(s->bulletCollisionRadius(), 0.6f);
    EXPECT_FLOAT_EQ(s->worldViewVolume().min.x, 1.5f);
    EXPECT_FLOAT_EQ(s->worldViewVolume().max.y, 2.0f);

    // Moving the object and ticking must leave the circle at x 2. After Relocate it stands at 7,
    // and the box's right edge at 7 + 0.5 = 7.5.
    s->transform().SetPosition({7.0f, 1.0f, 0.0f});
    world.Tick();
    EXPECT_FLOAT_EQ(s->bulletCollisionCenter().x, 2.0f);
    s->Relocate();
    EXPECT_FLOAT_EQ(s->bulletCollisionCenter().x, 7.0f);
    EXPECT_FLOAT_EQ(s->worldViewVolume().max.x, 7.5f);
}

}  // namespace
