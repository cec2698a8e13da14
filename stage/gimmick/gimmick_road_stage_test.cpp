// The field gimmicks met by the real player on the gimmick test road.
#include <cmath>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/camera/screen_size.h"
#include "engine/draw/frame_builder.h"
#include "engine/physics/rigidbody_2d.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "player/player_move.h"
#include "player/state/run_state_fuwa.h"
#include "stage/cave/bili_bili_cave.h"
#include "stage/cave/bili_bili_cave_info.h"
#include "stage/cave/bili_bili_light.h"
#include "stage/cave/cast_projection_hole_manager.h"
#include "stage/gimmick/banana.h"
#include "stage/gimmick/fuwa_wind_route.h"
#include "stage/gimmick/gravity_time_scaler.h"
#include "stage/gimmick/jumping_board.h"
#include "stage/gimmick/lift_down_floor.h"
#include "stage/gimmick/model_fade_base.h"
#include "stage/hazard/mizutamari.h"
#include "stage/hazard/takibi.h"
#include "stage/hazard/takibi_manager.h"
#include "tests/gimmick/gimmick_road_stage.h"

namespace gimmick_test {
namespace {

// The draw command of the named object in this frame's list, or null.
const engine::draw::DrawCommand* Command(const engine::draw::DrawList& list, const std::string& source) {
    // A linear search in which the first match wins, so with two commands of the same source the
    // later one is not seen. The returned pointer points into the list and is good only as long as
    // that list lives, which is why callers keep the list in a named local next to it.
    for (const auto& c : list.commands) {
        if (c.source == source) return &c;
    }
    return nullptr;
}

// A fresh builder is used for each call, and the world is read as the last Frame() left it. Step
// the world first, then build, to see the effect of a change.
engine::draw::DrawList BuildFrame(const engine::World& world) {
    return engine::draw::FrameBuilder().Build(world, engine::ScreenSize::width(), engine::ScreenSize::height());
}

// The distances around 4, 6 and 8 lie one interval of 2 apart, so each step flips the level: Lv2,
// Lv1, Lv2. A distance of 2 falls under the fixed distance of 3, and 3 itself still counts as
// near. -6 gives the same level as 6, so the side Pom stands on does not matter.
TEST(TakibiParamTest, TheLevelAlternatesByIntervalAndIsFinalNearTheFire) {
    TakibiParam p;
    p._takibiFixDist = 3;
    p._levelChangeIntervalDist = 2;
    p._minLevel = TakibiParam::Level::Lv1;
    p._maxLevel = TakibiParam::Level::Lv2;
    p._finalLevel = TakibiParam::Level::Lv2;
    const struct {
        float dist;
        TakibiParam::Level level;
    } cases[] = {{2, TakibiParam::Level::Lv2}, {4, TakibiParam::Level::Lv2},  {6, TakibiParam::Level::Lv1},
                 {8, TakibiParam::Level::Lv2}, {-6, TakibiParam::Level::Lv1}, {3, TakibiParam::Level::Lv2}};
    for (const auto& c : cases) EXPECT_EQ(p.CalcLevel(c.dist), c.level) << "distance " << c.dist;
    // With the maximum lowered to the minimum there is nothing to alternate between. Distance 6
    // gave Lv1 above and now gives Lv2, which shows that the final level is returned and not the
    // one level left in the range.
    p._maxLevel = TakibiParam::Level::Lv1;
    EXPECT_EQ(p.CalcLevel(6), TakibiParam::Level::Lv2) << "one level only: the final one";
}

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class GimmickRoadTest : public GimmickRoadStageTest {};

TEST_F(GimmickRoadTest, ABonfireSetsItsZoneFlagsAndLoopsItsSoundNearTheView) {
    ASSERT_TRUE(StartRun());
    // Both lists record every value the flags deliver, starting with the current one, which
    // arrives on subscribing. That is why the expected sequence for the explosion zone opens with
    // a false before Pom has entered anything.
    std::vector<bool> takibi, onala;
    auto s1 = hub->inTakibi().Subscribe([&](bool v) { takibi.push_back(v); });
    auto s2 = hub->inOnalaExplosionZone().Subscribe([&](bool v) { onala.push_back(v); });
    auto* fire = Find<TakibiManager>("Takibi_01");
    ASSERT_NE(fire, nullptr);
    Takibi* big = fire->takibi(TakibiParam::Level::Lv2);
    ASSERT_NE(big, nullptr);
    bool soundWhileNear = false, soundWhileFar = false;
    // The predicate also samples: on each call it notes whether the loop sounds while the fire is
    // in or out of display, so the whole approach is checked and not just its end. The empty()
    // test comes first because back() on an empty vector is undefined.
    ASSERT_TRUE(RunUntil(
        [&] {
            if (big->inDisplay()) soundWhileNear = soundWhileNear || big->isPlayingLoopSE();
            if (!big->inDisplay()) soundWhileFar = soundWhileFar || big->isPlayingLoopSE();
            return !takibi.empty() && takibi.back();
        },
        900));
    EXPECT_EQ(fire->visibleLevel(), TakibiParam::Level::Lv2) << "within the fixed distance the final fire shows";
    // Into the damage zone from the explosion zone: the explosion flag is cleared and, still touching, set again.
    EXPECT_EQ(onala, (std::vector<bool>{false, true, false, true}));
    EXPECT_TRUE(soundWhileNear);
    EXPECT_FALSE(soundWhileFar);
    // Still sounding at this point, so the silence checked after the move below is a real change.
    EXPECT_TRUE(big->isPlayingLoopSE());
    // Far behind the view the loop stops.
    PlacePom(120.0f, 0.001f, 3);
    EXPECT_FALSE(big->inDisplay());
    EXPECT_FALSE(big->isPlayingLoopSE());
}

TEST_F(GimmickRoadTest, APondSetsItsFlagThenRaisesAnIkeDamageOfZero) {
    ASSERT_TRUE(StartRun());
    // Flag changes and damage go into one list, since two separate lists could not show which came
    // first.
    std::vector<std::string> order;
    auto s1 = hub->inPond().Subscribe([&](bool v) { order.push_back(v ? "inPond" : "outPond"); });
    auto s2 = hub->onDamage().Subscribe([&](const DamageEvent& d) {
        // The type is written as its number, so renumbering the damage types changes this text and
        // the expected string below.
        order.push_back("damage " + std::to_string(d.damage()) + " type " + std::to_string(static_cast<int>(d.type())));
    });
    PlacePom(29.0f);
    // Three entries are required before going on, because the checks below index 0 to 2. The first
    // entry is the flag's value on subscribing, not an exit from the pond.
    ASSERT_TRUE(RunUntil([&] { return order.size() >= 3; }, 300));
    EXPECT_EQ(order[0], "outPond");
    EXPECT_EQ(order[1], "inPond");
    EXPECT_EQ(order[2], "damage 0 type 4");
}

TEST_F(GimmickRoadTest, APuddleJumpedAcrossIsNotMetOneLandedInIs) {
    ASSERT_TRUE(StartRun());
    std::vector<bool> puddle;
    auto s = hub->inMizutamari().Subscribe([&](bool v) { puddle.push_back(v); });
    auto* m = Find<Mizutamari>("Mizutamari_01");
    ASSERT_NE(m, nullptr);
    // A jump from just before the puddle clears it (it spans x 48 to 51).
    PlacePom(47.0f);
    // The jump starts 1 before the puddle's near edge at 48.
    TapJump(12);
    bool sawCheck = false;
    (void)sawCheck;
    ASSERT_TRUE(RunUntil(
        [&] {
            sawCheck = sawCheck || m->state() == Mizutamari::State::CheckLanding;  // in the air over it
            // Waits for a landing beyond 53, which is 2 past the puddle's far edge, so that the
            // touchdown itself is covered by the check on the recorded flags.
            return player->position().x > 53.0f && player->isLanding();
        },
        300));
    EXPECT_EQ(puddle, (std::vector<bool>{false})) << "a jump across never sets the flag, nor the later landing";
    // Dropped into it from above: the flag waits for the landing.
    PlacePom(49.0f, 1.5f, 1);
    // Either outcome ends the wait. If the flag were set too early, the size check below would
    // report it directly instead of the wait running out.
    ASSERT_TRUE(RunUntil([&] { return m->state() == Mizutamari::State::CheckLanding || puddle.size() > 1; }, 60));
    EXPECT_EQ(puddle.size(), 1u) << "not set while still in the air";
    // Size 1 is the value from subscribing, so a second entry is the first real change of the
    // flag.
    ASSERT_TRUE(RunUntil([&] { return puddle.size() > 1; }, 120));
    EXPECT_TRUE(puddle.back());
    EXPECT_TRUE(player->isLanding());
}

TEST_F(GimmickRoadTest, ABananaTakesTwoCoinsThrowsFourAndTripsPomOnce) {
    ASSERT_TRUE(StartRun());
    // Brings the purse to exactly 2 whatever it held: with 5 coins this passes -3, with none it
    // passes 2. Starting below the four thrown coins keeps the coins taken and the coins thrown
    // apart in the checks.
    hub->OnNextGetCoin(2 - player->coin());
    ASSERT_EQ(player->coin(), 2);
    std::vector<int> lost;
    int hits = 0;
    auto s1 = hub->onLostCoin().Subscribe([&](int n) { lost.push_back(n); });
    auto s2 = hub->onHitBanana().Subscribe([&](engine::rx::Unit) { ++hits; });
    auto* banana = Find<Banana>("Banana_01");
    ASSERT_NE(banana, nullptr);
    // Read before the hit, because the banana moves once it has been stepped on.
    const float layX = banana->transform().position().x;
    PlacePom(61.0f);
    ASSERT_TRUE(RunUntil([&] { return hits > 0; }, 200));
    EXPECT_EQ(player->coin(), 0);
    // The event carries the number of coins thrown, 4, although the purse went down by only 2.
    EXPECT_EQ(lost, (std::vector<int>{4}));
    EXPECT_TRUE(player->isStumble());
    EXPECT_EQ(banana->state(), Banana::State::Stumble);
    // Back into it while still stumbling: nothing more.
    PlacePom(banana->transform().position().x, 0.001f, 2);
    // Pom must still be stumbling here, otherwise the second contact would not be testing that a
    // stumble blocks another hit.
    EXPECT_TRUE(player->isStumble());
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(lost.size(), 1u);
    // Its flight is laid out from where it lay (not from the field's origin) and ends behind Pom.
    Frame(60);
    // The end must lie less than 5 behind the resting place, and at ground height. The two bounds
    // on x together rule out both a banana that never moved and one that flew off to somewhere
    // unrelated.
    EXPECT_LT(banana->transform().position().x, layX);
    EXPECT_GT(banana->transform().position().x, layX - 5.0f);
    EXPECT_NEAR(banana->transform().position().y, 0.0f, 0.01f);
}

TEST_F(GimmickRoadTest, ABananaNeitherTripsNorStandsUpADownedPom) {
    ASSERT_TRUE(StartRun());
    auto* banana = Find<Banana>("Banana_01");
    ASSERT_NE(banana, nullptr);
    int hits = 0;
    auto s = hub->onHitBanana().Subscribe([&](engine::rx::Unit) { ++hits; });
    hub->OnNextDownPlayer(GameEventDispatcher::DownType::EnemyAttack);
    // The down request shows in the player's state after a frame, so one is run before the state
    // is read.
    Frame();
    ASSERT_EQ(player->state(), Player::OwnerState::DownEnemy);
    // Taken after Pom went down, so a difference later could come only from the contact with the
    // banana.
    const int coins = player->coin();
    PlacePom(banana->transform().position().x, 0.001f, 3);
    EXPECT_EQ(hits, 0) << "a downed Pom does not trip";
    EXPECT_EQ(player->coin(), coins);
    // The banana is not used up by the contact either: it stays lying on the field.
    EXPECT_EQ(banana->state(), Banana::State::OnField);
    // Raised anyway (by another banana): Pom stays down.
    hub->OnHitBanana();
    Frame();
    EXPECT_EQ(player->state(), Player::OwnerState::DownEnemy);
    EXPECT_FALSE(player->isStumble());
}

TEST_F(GimmickRoadTest, ABoardRefusesTouchJumpsAndLaunchesOnceAtItsJumpPoint) {
    ASSERT_TRUE(StartRun());
    int launches = 0;
    auto s = hub->onJumpingBoardJump().Subscribe([&](const JumpingBoardParam* p) {
        EXPECT_NE(p, nullptr);
        ++launches;
    });
    auto* board = Find<JumpingBoard>("JumpingBoard_01");
    ASSERT_NE(board, nullptr);
    PlacePom(76.5f);
    // The jump area flag turning false is the sign that Pom has reached the board; the launch
    // comes later, further along it.
    ASSERT_TRUE(RunUntil([&] { return !hub->inJumpEnableArea().value(); }, 120));
    EXPECT_TRUE(board->checkJumpStart());
    // The press is followed by a frame so that the input is processed before the check. It is
    // released before the wait for the launch, so the launch cannot be credited to a held touch.
    Press(kJumpHalf);
    Frame();
    EXPECT_FALSE(player->isJumping()) << "no touch jump on the board";
    Release(kJumpHalf);
    ASSERT_TRUE(RunUntil([&] { return launches > 0; }, 120));
    // The foot must have reached at least 79.1, so a launch on first contact, near the starting
    // 76.5, would fail.
    EXPECT_GE(player->footPos().x, 79.6f - 0.5f);
    EXPECT_FALSE(board->checkJumpStart());
    // The extra 60 frames leave room for a second launch to show up in the count, and for Pom to
    // get clear of the board.
    Frame(60);
    EXPECT_EQ(launches, 1);
    EXPECT_TRUE(hub->inJumpEnableArea().value()) << "Pom's body left the board";
}

TEST_F(GimmickRoadTest, ASinkingFloorInRangeMovesAtOnceCarriesPomAndStopsExactlyItsLengthBelow) {
    ASSERT_TRUE(StartRun());
    auto* floor = Find<LiftDownFloor>("LiftDownFloor_01");
    ASSERT_NE(floor, nullptr);
    ASSERT_EQ(floor->state(), LiftDownFloor::State::Wait);
    // The resting height, read before the floor moves; the carry check and the final position are
    // both measured from it.
    const float y0 = floor->initLocalPos().y;
    auto* body = floor->GetComponent<engine::Rigidbody2D>();
    ASSERT_NE(body, nullptr);
    // Pom on top of it: it is less than 4 ahead of him, so it starts on its next frame.
    PlacePom(floor->transform().position().x - 0.6f, y0 + 0.05f, 0);
    Frame();
    EXPECT_EQ(floor->state(), LiftDownFloor::State::Lifting);
    // The speed is 1 downward times the run ratio, so at a ratio of 1.5 the body would sink at
    // 1.5.
    EXPECT_FLOAT_EQ(body->velocity().y, -1.0f * manager->playerMoveSpdRatio()) << "the speed follows the run ratio";
    bool carried = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            const float fy = floor->transform().position().y;
            // Pom was placed 0.05 above the floor, so the floor has to sink further than that
            // before a match counts. A match at the starting pose would prove nothing about being
            // carried. One frame with both heights within 1e-4 is enough.
            if (fy < y0 - 0.05f && std::fabs(player->position().y - fy) < 1e-4f) carried = true;
            return floor->state() == LiftDownFloor::State::Lifted;
        },
        600));
    EXPECT_TRUE(carried) << "Pom rode the floor down";
    // Compared without a tolerance: with a length of 3 the floor must end at exactly the start
    // height minus 3, with no overshoot left over from the last step.
    EXPECT_EQ(floor->transform().localPosition().y, y0 - floor->liftLength());
    EXPECT_EQ(floor->liftLength(), 3.0f);
}

// Distance fallen from rest grows with the square of time. At scale 0.5 the slow body lives
// through half the time, and 0.5 * 0.5 = 0.25 of the distance.
TEST_F(GimmickRoadTest, WithTimeScaleHalfABodyFallsAQuarterAsFar) {
    ASSERT_TRUE(StartRun());
    engine::GameObject* root = world->Find("GravityBodies");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->transform().childCount(), 2);
    engine::GameObject& a = root->transform().GetChild(0)->gameObject();
    engine::GameObject& b = root->transform().GetChild(1)->gameObject();
    // Both bodies are switched on before the same frame so that their falls begin together and can
    // be compared.
    a.SetActive(true);
    b.SetActive(true);
    Frame();
    auto* slow = b.GetComponent<GravityTimeScaler>();
    ASSERT_NE(slow, nullptr);
    slow->set_timeScale(0.5f);
    // Both falls are measured from this height, so the two bodies in the stage must start at y 40
    // for the ratio to mean anything.
    const float start = 40.0f;
    Frame(90);
    const float fast = start - a.transform().position().y;
    const float half = start - b.transform().position().y;
    // Guards the division below: without a real fall the ratio would be noise or a division by
    // zero.
    ASSERT_GT(fast, 5.0f);
    EXPECT_NEAR(half / fast, 0.25f, 0.02f);
    EXPECT_FLOAT_EQ(a.transform().position().x, -6.0f) << "the fall keeps the x of the last ground contact";
}

TEST_F(GimmickRoadTest, AModelFadeOutStopsExactlyAtZeroAndAFadeInSwitchesTheDitherOff) {
    ASSERT_TRUE(StartRun());
    auto* fade = Find<ModelFadeMaterialInstance>("FadeModel");
    ASSERT_NE(fade, nullptr);
    // The checks below look at material 0 alone, so the model must have no others.
    ASSERT_EQ(fade->materialNum(), 1);
    engine::Material* m = fade->material(0);
    ASSERT_NE(m, nullptr);
    // With one argument the value is the fade time in seconds and the target is 0. The
    // two-argument form used at the end of this test takes the target first and the time second.
    fade->StartFadeOut(0.5f);
    // The keywords are checked before any frame has run: the dither has to be on from the start of
    // the fade, not from its end.
    EXPECT_TRUE(m->IsKeywordEnabled("_DITHER_ON"));
    EXPECT_FALSE(m->IsKeywordEnabled("_DITHER_OFF"));
    // 15 frames at 60 per second are 0.25 s, half of the 0.5 s fade, so the value has come down
    // from 1 to about 0.5.
    Frame(15);
    EXPECT_NEAR(fade->fadeValue(), 0.5f, 0.02f);
    {
        const engine::draw::DrawList list = BuildFrame(*world);
        const engine::draw::DrawCommand* body = Command(list, "Body");
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->dither, fade->fadeValue()) << "mid-fade the model draws that share of its pixels";
    }
    // That makes 35 frames for a fade of 30. The surplus checks that the value stops at exactly 0
    // and does not run below it.
    Frame(20);
    EXPECT_EQ(fade->fadeValue(), 0.0f);
    EXPECT_EQ(fade->phase(), ModelFadeBase::Phase::Idle);
    EXPECT_EQ(m->GetFloat(Symbol::ShaderProperty::_DitherAlpha), 0.0f);
    EXPECT_TRUE(m->IsKeywordEnabled("_DITHER_ON")) << "the dither stays on after a fade out";
    fade->StartFadeIn(0.25f);
    // The fade in takes 15 frames, so these 20 go past its end, where the value must be exactly 1
    // and the keywords swapped back.
    Frame(20);
    EXPECT_EQ(fade->fadeValue(), 1.0f);
    EXPECT_FALSE(m->IsKeywordEnabled("_DITHER_ON"));
    EXPECT_TRUE(m->IsKeywordEnabled("_DITHER_OFF"));
    {
        const engine::draw::DrawList list = BuildFrame(*world);
        const engine::draw::DrawCommand* body = Command(list, "Body");
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->dither, 1.0f) << "faded in: all pixels";
    }
    // A fade time of 0 jumps to the target.
    fade->StartFadeOut(0.3f, 0.0f);
    // Read with no frame in between, so both the value and the shader property must be set inside
    // the call itself.
    EXPECT_EQ(fade->fadeValue(), 0.3f);
    EXPECT_EQ(m->GetFloat(Symbol::ShaderProperty::_DitherAlpha), 0.3f);
}

TEST_F(GimmickRoadTest, ADischargeClearsTheCaveWidensTheCircleAndLightsALampThatCountsOnce) {
    ASSERT_TRUE(StartRun(PlayerType::Biribiri));
    BiliBiliCaveInfo* cave = manager->caveInfo();
    ASSERT_NE(cave, nullptr) << "the manager names the cave state";
    auto* lamp = Find<BiliBiliLight>("BiliBiliLight");
    auto* overlay = Find<BiliBiliCave>("CaveDark");
    ASSERT_TRUE(CastProjectionHoleManager::IsAlive());
    CastProjectionHoleManager* hole = CastProjectionHoleManager::Instance();
    ASSERT_NE(lamp, nullptr);
    ASSERT_NE(overlay, nullptr);
    const BiliBiliCaveParam& p = cave->Param();
    const float lampX = lamp->transform().position().x;
    // Holds Pom in the lamp's trigger, in the cave.
    auto hold = [&] { player->SetPosition({lampX, 0.001f}); };
    // Starts with the current colour, delivered on subscribing, and keeps recording through the
    // first discharge; the check for negative alphas further down relies on that.
    std::vector<float> alphas;
    auto s = cave->caveColor().Subscribe([&](const engine::Color& c) { alphas.push_back(c.a); });
    for (int i = 0; i < 30; ++i) {
        // Pom is put back before every frame because the run would otherwise carry him out of the
        // lamp's trigger.
        hold();
        Frame();
    }
    EXPECT_EQ(cave->caveColor().value(), p.defaultCaveColor()) << "no discharge, no lamp: the resting colour";
    EXPECT_EQ(alphas.size(), 1u) << "and it is never rewritten";
    EXPECT_TRUE(overlay->receiveLightEffect()) << "Pom entered the cave's group trigger";
    EXPECT_FLOAT_EQ(hole->orthographicSize(), p.defaultWipeSize());
    // Drawn: the darkness carries the cave colour and a hole round Pom's projector.
    const engine::Camera* cam = manager->gameCamera();
    ASSERT_NE(cam, nullptr);
    float restingRadius = 0.0f;
    {
        const engine::draw::DrawList list = BuildFrame(*world);
        const engine::draw::DrawCommand* dark = Command(list, "CaveDark");
        ASSERT_NE(dark, nullptr);
        EXPECT_NEAR(dark->color.a, p.defaultCaveColor().a, 1e-4f);
        ASSERT_GT(dark->holeRadius, 0.0f);
        engine::Vector3 axis = hole->transform().position();
        // In a perspective view the same x and y land on different pixels at different depths. The
        // hole is cut in the darkness, so the projector's axis has to be taken at that depth
        // before it is projected.
        axis.z = world->Find("CaveGroup")->transform().GetChild(0)->position().z;  // on the darkness' plane
        const engine::Vector3 at = cam->WorldToScreenPoint(axis);
        EXPECT_NEAR(dark->holeCenter.x, at.x, 1.0f);
        EXPECT_NEAR(dark->holeCenter.y, at.y, 1.0f);
        // Aims at a point 0.5 above Pom's position, since hold() keeps the position itself
        // practically on the ground.
        const engine::Vector3 pom = cam->WorldToScreenPoint(player->position() + engine::Vector3{0.0f, 0.5f, 0.0f});
        EXPECT_LT(std::hypot(pom.x - dark->holeCenter.x, pom.y - dark->holeCenter.y), dark->holeRadius)
            << "Pom's screen point is inside the lit circle";
        // Kept outside the block as the base for the widening ratio measured after the discharge.
        restingRadius = dark->holeRadius;
    }

    int discharges = 0;
    auto d = hub->onDischarge().Subscribe([&](engine::rx::Unit) { ++discharges; });
    // Presses for 121 frames, about 2 s, then releases and keeps stepping until the discharge
    // arrives or 240 frames are up. The loop also tests the counter, so discharges must be 0 when
    // this is called: otherwise the loop would not run and the press would never be released.
    const auto charge = [&] {
        Press({300.0f, 400.0f});
        for (int i = 0; i < 240 && discharges == 0; ++i) {
            hold();
            Frame();
            if (i == 120) Release({300.0f, 400.0f});
        }
    };
    charge();
    ASSERT_EQ(discharges, 1) << "a full charge released discharges";
    EXPECT_EQ(cave->state(), BiliBiliCaveInfo::State::Discharge);
    EXPECT_EQ(lamp->state(), BiliBiliLight::State::On);
    EXPECT_EQ(cave->activeLightCount(), 1u);
    bool toDarkChecked = false;
    float maxWipe = 0.0f, maxRadius = 0.0f;
    for (int i = 0; i < 600 && cave->state() != BiliBiliCaveInfo::State::None; ++i) {
        // The state before the frame is kept to catch the one frame on which Discharge turns into
        // ToDark. The reset of circle and alpha is visible just there, before the darkening moves
        // the values on.
        const BiliBiliCaveInfo::State before = cave->state();
        hold();
        Frame();
        // The widest values are collected along the way, because the circle is back at its resting
        // size by the time the loop ends.
        maxWipe = std::max(maxWipe, hole->orthographicSize());
        const engine::draw::DrawList list = BuildFrame(*world);
        if (const auto* dark = Command(list, "CaveDark")) maxRadius = std::max(maxRadius, dark->holeRadius);
        if (before == BiliBiliCaveInfo::State::Discharge && cave->state() == BiliBiliCaveInfo::State::ToDark) {
            EXPECT_FLOAT_EQ(cave->wipeSize().value(), p.defaultWipeSize()) << "the circle jumps back at once";
            EXPECT_FLOAT_EQ(cave->caveColor().value().a, 0.0f) << "the alpha starts from 0";
            toDarkChecked = true;
        }
    }
    // Shows that the transition was really seen; without this the checks inside the branch could
    // be skipped unnoticed.
    EXPECT_TRUE(toDarkChecked);
    EXPECT_FLOAT_EQ(maxWipe, p.maxWipeSize()) << "the projector followed the widened circle";
    // Drawn wider too, by about the wipe sizes' ratio (the perspective view bends it a little).
    EXPECT_NEAR(maxRadius / restingRadius, p.maxWipeSize() / p.defaultWipeSize(), 0.1f);
    for (float a : alphas) EXPECT_GE(a, 0.0f) << "lamps never push the darkness below 0";
    // A second discharge while the lamp is on restarts it; it still counts once and goes off
    // its sustain time after the second discharge.
    ASSERT_EQ(lamp->state(), BiliBiliLight::State::On);
    // Needed before charge() can run again, as its loop stops at once on a nonzero count.
    discharges = 0;
    charge();
    ASSERT_EQ(discharges, 1);
    EXPECT_EQ(cave->activeLightCount(), 1u);
    // Counted from the second discharge. About 300 frames, give or take 2, are expected for 5 s; a
    // lamp still running on the first discharge's time would go out sooner. The limit of 900 ends
    // the loop if the lamp never goes off.
    int frames = 0;
    while (lamp->state() == BiliBiliLight::State::On && frames < 900) {
        hold();
        Frame();
        ++frames;
    }
    EXPECT_NEAR(frames / 60.0f, 5.0f, 2.0f / 60.0f) << "the lamp param's sustain time";
    EXPECT_EQ(cave->activeLightCount(), 0u);
}

TEST_F(GimmickRoadTest, AFloatingFuwaRidesAWindRouteFromAboveItsEntryAndLeavesWhenThePressEnds) {
    ASSERT_TRUE(StartRun(PlayerType::Fuwa));
    auto* route = Find<FuwaWindRoute>("RoutePoint");
    ASSERT_NE(route, nullptr);
    int entries = 0;
    auto s = hub->onEnterFuwaWindRoute().Subscribe([&](FuwaWindRoute* r) {
        EXPECT_EQ(r, route);
        ++entries;
    });
    PlacePom(route->transform().position().x - 5.5f);
    // The press is held from here until the release near the end, since the ride lasts only while
    // it is held.
    Press(kJumpHalf);
    ASSERT_TRUE(RunUntil([&] { return entries > 0; }, 120)) << "the floating Pom reached the wind";
    // The height at entry is the floor for the whole ride: the blend towards the route must not
    // dip below it.
    const float entryY = player->position().y;
    ASSERT_TRUE(route->isMoving());
    bool neverBelow = true, onRoute = false;
    for (int i = 0; i < 60; ++i) {
        Frame();
        // The two results are gathered differently: the height must hold on all 60 frames, with
        // 1e-4 for rounding, while being on the route point needs to be true on just one, since
        // the blend takes some frames to bring Pom there.
        neverBelow = neverBelow && player->position().y >= entryY - 1e-4f;
        const engine::Vector3 p = route->pos();
        onRoute =
            onRoute || (std::fabs(player->position().x - p.x) < 0.2f && std::fabs(player->position().y - p.y) < 0.2f);
    }
    EXPECT_TRUE(neverBelow);
    EXPECT_TRUE(onRoute) << "after the blend Pom sits on the route point";
    ASSERT_NE(player->playerMove(), nullptr);
    EXPECT_TRUE(player->playerMove()->pause()) << "the route moves Pom, not the run";
    Release(kJumpHalf);
    Frame(2);
    EXPECT_FALSE(player->playerMove()->pause()) << "the ride ended with the press";
    // The float's changed gravity must be undone together with the pause, or Pom would run on with
    // the wrong weight.
    EXPECT_NEAR(player->playerMove()->gravityScale(), 1.0f, 1e-6f);
}

TEST_F(GimmickRoadTest, AWindRideEndsWhenTheRouteStopsAndWhenPomLeavesTheRunMidRide) {
    ASSERT_TRUE(StartRun(PlayerType::Fuwa));
    auto* route = Find<FuwaWindRoute>("RoutePoint");
    ASSERT_NE(route, nullptr);
    PlayerMove* move = player->playerMove();
    ASSERT_NE(move, nullptr);
    // Held to the end: the ride lasts as long as the route moves.
    PlacePom(route->transform().position().x - 5.5f);
    Press(kJumpHalf);
    // The paused run move serves here as the sign that the ride has begun.
    ASSERT_TRUE(RunUntil([&] { return move->pause(); }, 120));
    ASSERT_TRUE(RunUntil([&] { return !route->isMoving(); }, 900));
    EXPECT_TRUE(move->pause()) << "still riding on the route's last frame";
    // The ride reacts to the stopped route one frame later, so the pause is checked on both sides
    // of this frame.
    Frame();
    EXPECT_FALSE(move->pause()) << "the stopped route lets Pom go";
    EXPECT_NEAR(move->gravityScale(), 1.0f, 1e-6f);
    // Released after the checks, so it must have been the stopped route that ended the ride, not
    // the end of the press.
    Release(kJumpHalf);
    // Relocated and ridden again, then Pom falls off the field mid-ride: leaving the run ends the ride too.
    ASSERT_TRUE(RunUntil([&] { return player->isLanding(); }, 600));
    // Must come before the placement below, which reads the route's position: the route has moved
    // during the first ride, and Pom has to be set down before its entry again.
    route->Relocate();
    PlacePom(route->transform().position().x - 5.5f);
    Press(kJumpHalf);
    ASSERT_TRUE(RunUntil([&] { return move->pause(); }, 120));
    // The press is still held here and is let go only after the checks, so leaving the run is the
    // one thing that can have ended this ride.
    hub->OnNextDownPlayer(GameEventDispatcher::DownType::Naraku);
    Frame();
    EXPECT_EQ(player->state(), Player::OwnerState::DownNaraku);
    EXPECT_FALSE(move->pause()) << "no move pause left behind";
    EXPECT_NEAR(move->gravityScale(), 1.0f, 1e-6f) << "no float gravity left behind";
    Release(kJumpHalf);
}

}  // namespace
}  // namespace gimmick_test
