/*
 * Checks the zone effect and the attack status on two levels. The plain tests drive one status
 * object by hand with chosen numbers, so exact tick times can be compared. The world tests build a
 * player, raise zone and damage events through the stage hub, advance frames, and then read life,
 * speed ratio and the calls the view recorded.
 */
#include <gtest/gtest.h>

#include <vector>

#include "player/status/player_abnormal_status.h"
#include "player/status/player_attack_status.h"
#include "tests/player/player_test_support.h"

namespace {

using player_test::PlayerWorldTest;
using Kind = DamageEvent::Type;

TEST(PlayerAbnormalStatusTest, TicksWhileInAndUntilRecovered) {
    PlayerAbnormalStatus status;
    PlayerAbnormalStatus::Param fire;
    fire._damage = 10;
    fire._damageIntervalTime = 0.5f;
    fire._spdRatio = 0.8f;
    fire._recoverTime = 1.0f;
    // Copied from the fire and given a different damage, so a puddle wrongly accepted would show
    // up in the damage check below.
    PlayerAbnormalStatus::Param puddle = fire;
    puddle._damage = 3;
    std::vector<int> ticks;  // update index of each tick
    // Holds each value the effect reports, starting with the one sent on subscription.
    std::vector<bool> effect;
    int step = 0;
    auto s1 = status.onDamage().Subscribe([&](const DamageEvent& e) {
        EXPECT_EQ(e.damage(), 10);
        EXPECT_EQ(e.type(), Kind::Fire);
        ticks.push_back(step);
    });
    auto s2 = status.receiveEffectChanged().Subscribe([&](bool v) { effect.push_back(v); });

    // In state None a leave is ignored; were it to start a recovery, the enter on the next line
    // would be refused.
    status.OnExit();  // nothing to leave
    status.OnEnter(fire, Kind::Fire);
    EXPECT_EQ(status.spdRatio(), 0.8f);
    // The steps of 0.25 are exact in binary, so the timers meet 0.5 and 1.0 without rounding
    // error.
    for (step = 1; step <= 10; ++step) {
        // Leaving comes before the fifth update, which therefore already counts 0.25 of the
        // recover time; updates 5 to 8 add up to 1.0.
        if (step == 5) status.OnExit();
        if (step == 6) status.OnEnter(puddle, Kind::Mizutamari);  // still recovering: ignored
        status.Update(0.25f);
        if (step == 7) {
            // The slowdown holds through the recovery.
            EXPECT_EQ(status.spdRatio(), 0.8f);
        }
    }
    // The first tick on the first update, then every 0.5 s; the recover time ends
    // on the 8th update (1.0 s after leaving), which ticks no more.
    EXPECT_EQ(ticks, (std::vector<int>{1, 3, 5, 7}));
    // The first false is the value on subscription. The ignored puddle adds no entry, and neither
    // does the start of the recovery.
    EXPECT_EQ(effect, (std::vector<bool>{false, true, false}));
    EXPECT_EQ(status.state(), PlayerAbnormalStatus::State::None);
    EXPECT_EQ(status.spdRatio(), 1.0f);
    // The type of the last zone outlives the reset.
    EXPECT_EQ(status.damageType(), Kind::Fire);
}

TEST(PlayerAttackStatusTest, EachFormStartsAndResetsToItsOwnStatus) {
    // Walks the form values 0 to 12; those not named in the expectation must give Normal.
    for (int f = 0; f < 13; ++f) {
        const auto form = static_cast<PlayerType>(f);
        const PlayerStatus expected = form == PlayerType::Goumou     ? PlayerStatus::Goumou
                                      : form == PlayerType::Biribiri ? PlayerStatus::BiliBili
                                      : form == PlayerType::Macho    ? PlayerStatus::Macho
                                                                     : PlayerStatus::Normal;
        PlayerAttackStatus s(form);
        EXPECT_EQ(s.playerStatus(), expected) << f;
        // Both values are moved off their defaults first, so the reset has something to undo.
        s.set_playerStatus(PlayerStatus::RideFit);
        s.set_specialAttackStatus(PlayerAttackStatus::SpecialAttack::Tackle);
        s.ResetDefaultPlayerStatus();
        EXPECT_EQ(s.playerStatus(), expected) << f;
        EXPECT_EQ(s.specialAttackStatus(), PlayerAttackStatus::SpecialAttack::Default) << f;
    }
}

TEST_F(PlayerWorldTest, AFireZoneHurtsAndSlowsUntilRecovered) {
    Player* p = MakePlayer();
    std::vector<DamageEvent> hubDamage;
    auto sub = hub.onDamage().Subscribe([&](const DamageEvent& e) { hubDamage.push_back(e); });
    hub.SetInTakibi(true);
    // One frame is enough, because the first damage tick comes on the first update after entering.
    world.Tick();
    EXPECT_EQ(p->life(), 100 - param->takibiParam().damage());
    ASSERT_EQ(hubDamage.size(), 1u);
    EXPECT_EQ(hubDamage[0].type(), Kind::Fire);
    EXPECT_FLOAT_EQ(p->statusSpdRatio()->spdRatio(), param->takibiParam().spdRatio());
    // An active zone effect is enough to refuse this, whatever the state or footing.
    EXPECT_FALSE(p->canStartDownBoss());
    ASSERT_EQ(view.zoneEffects.size(), 1u);
    EXPECT_EQ(view.zoneEffects[0].type, Kind::Fire);
    EXPECT_TRUE(view.zoneEffects[0].received);

    hub.SetInTakibi(false);
    // The recover time as frames at 60 per second, plus two to cover the fraction lost in the
    // cast.
    const int frames = static_cast<int>(param->takibiParam().recoverTime() * 60.0f) + 2;
    world.RunFrames(frames);
    EXPECT_FLOAT_EQ(p->statusSpdRatio()->spdRatio(), 1.0f);
    ASSERT_EQ(view.zoneEffects.size(), 2u);
    // The second view call is the end of the effect; leaving the fire makes no call by itself.
    EXPECT_FALSE(view.zoneEffects[1].received);
    // Ticks went on while recovering; those inside the blink changed nothing.
    EXPECT_GT(hubDamage.size(), 1u);
    EXPECT_EQ(p->life(), 100 - param->takibiParam().damage());
}

TEST_F(PlayerWorldTest, AZoneEnteredDuringTheBlinkHasNoEffect) {
    Player* p = MakePlayer();
    // An ordinary hit starts the blink, during which zones are refused.
    hub.OnNextDamage(10, Kind::NormalEnemy, nullptr);
    ASSERT_FALSE(p->canReceiveAbnormal());
    hub.SetInMizutamari(true);
    world.RunFrames(3);
    EXPECT_FALSE(p->abnormalStatus()->receiveEffect());
    // Only the hit's 10 is missing from 100, so the puddle took nothing.
    EXPECT_EQ(p->life(), 90);
}

TEST_F(PlayerWorldTest, BousuiIgnoresPuddlesAndPondsButSlowsInPonds) {
    Player* p = MakePlayer(PlayerType::Bousui);
    hub.SetInMizutamari(true);
    hub.SetInPond(true);
    // The amount is zero; the receiveDamage check below shows that this form does not react to the
    // event either.
    hub.OnNextDamage(0, Kind::Ike, nullptr);  // what the pond raises
    world.RunFrames(90);
    // Life is compared with the form's own starting value, which need not be 100.
    EXPECT_EQ(p->life(), FormButton(PlayerType::Bousui).life());
    EXPECT_FALSE(p->abnormalStatus()->receiveEffect());
    EXPECT_FALSE(p->receiveDamage());
    EXPECT_FLOAT_EQ(p->statusSpdRatio()->spdRatio(), param->pondSpdRatio());
    // Staying in the pond for 90 frames gives one splash, as it belongs to the entry.
    EXPECT_EQ(view.pondSplashes, 1);
}

TEST_F(PlayerWorldTest, APuddleHurtsOtherForms) {
    // The same puddle as in the test before, with a form that has no protection from it.
    Player* p = MakePlayer(PlayerType::Normal);
    hub.SetInMizutamari(true);
    world.Tick();
    EXPECT_EQ(p->life(), 100 - param->mizutamariParam().damage());
    EXPECT_FLOAT_EQ(p->statusSpdRatio()->spdRatio(), param->mizutamariParam().spdRatio());
    ASSERT_EQ(view.zoneEffects.size(), 1u);
    EXPECT_EQ(view.zoneEffects[0].type, Kind::Mizutamari);
}

TEST_F(PlayerWorldTest, RisingThroughFireInAnExplosionJumpIsNoHarm) {
    Floor(-10, 50);
    Player* p = MakePlayer();
    p->playerMove()->MoveStart();
    world.Tick();
    // The exemption reads both the movement and the recorded jump type, so the jump is made on the
    // one and noted on the other.
    p->playerMove()->ExplosionJump();
    p->jumpStatus()->OnJump(PlayerJumpStatus::JumpType::ExplosionOnalaJump, 0.0f);
    world.Tick();
    // Stops the test here if the rise is already over, since the fire would then rightly take
    // hold.
    ASSERT_TRUE(p->playerMove()->isRisingJumping());
    hub.SetInTakibi(true);
    world.Tick();
    EXPECT_FALSE(p->abnormalStatus()->receiveEffect());
    EXPECT_EQ(p->life(), 100);
}

}  // namespace
