/*
 * Exercises breakable field pieces, the landing relay and the coin-jump asset. The fixture builds
 * objects in an engine world, so the ball tests get their contacts from simulated frames, while
 * the landing rule is also checked directly on a hand-built collision. The asset test uses no
 * world and loads from the test asset root instead.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animation_events.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/rigidbody_2d.h"
#include "stage/field_marker/common_enemy_futtobi_param_obj.h"
#include "stage/field_marker/on_field_collision.h"
#include "stage/field_marker/special_field_collision.h"
#include "tests/support/game_assets.h"

namespace {

using Action = SpecialFieldCollision::ActionType;

class FieldMarkerTest : public ::testing::Test {
protected:
    engine::GameObject* Make(const std::string& name, engine::Vector2 pos, const char* tag = nullptr) {
        engine::GameObject* o = world.CreateGameObject(name);
        o->transform().SetPosition({pos.x, pos.y, 0.0f});
        if (tag != nullptr) o->SetTag(tag);
        return o;
    }
    // A breakable wall with a body, a collider and two children.
    SpecialFieldCollision* Piece(Action flags) {
        engine::GameObject* o = Make("Wall", {0, 0}, SpecialFieldCollision::TAG);
        o->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::BodyType2D::Static);
        o->AddComponent<engine::BoxCollider2D>();
        world.CreateGameObject("Crack", &o->transform());
        world.CreateGameObject("Board", &o->transform());
        // Added last so that the Rigidbody2D already exists whenever OnCreate looks it up and
        // caches it.
        auto* piece = o->AddComponent<SpecialFieldCollision>();
        piece->SetBreakableActionType(flags);
        return piece;
    }
    // A ball with a landing relay that counts its landings.
    OnFieldCollision* Ball(engine::Vector2 pos, int& landings) {
        engine::GameObject* o = Make("Ball", pos);
        o->AddComponent<engine::Rigidbody2D>();
        o->AddComponent<engine::CircleCollider2D>();
        auto* relay = o->AddComponent<OnFieldCollision>();
        // The counter is captured by reference, so the caller's variable must stay alive while
        // frames run; AddTo ties the subscription to the relay's own disposables.
        relay->onField().Subscribe([&landings](engine::rx::Unit) { ++landings; }).AddTo(relay->disposables());
        return relay;
    }

    // Declared before scene, whose initialiser calls into it; the reverse order would use a world
    // not yet constructed.
    engine::World world;
    engine::Scene* scene = world.CreateScene("Main");
};

// A move passes when all its bits are in the piece's flags: Tackle | Headbutt is 2 | 1 = 3, and 3
// & 4 is 0, so Bomb fails. All is -1, with every bit set, so as a move it needs a piece flagged
// All. None is refused outright.
TEST_F(FieldMarkerTest, APieceBreaksOnlyForTheMovesItAllows) {
    struct Case {
        Action flags;
        Action move;
        bool breaks;
    } cases[] = {
        {Action::Tackle, Action::Tackle, true},
        {Action::Tackle, Action::Headbutt, false},
        {Action::Tackle, Action::All, false},
        {Action::Tackle, Action::None, false},
        {Action::Tackle | Action::Headbutt, Action::Headbutt, true},
        {Action::Tackle | Action::Headbutt, Action::Tackle, true},
        {Action::Tackle | Action::Headbutt, Action::Bomb, false},
        {Action::All, Action::Bomb, true},
        {Action::All, Action::All, true},
        {Action::All, Action::None, false},
        {Action::None, Action::Headbutt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.flags)) + " by " + std::to_string(static_cast<int>(c.move)));
        SpecialFieldCollision* piece = Piece(c.flags);
        EXPECT_EQ(piece->CheckBreakable(c.move), c.breaks);
    }
}

TEST_F(FieldMarkerTest, BreakingSwitchesTheBodyAndChildrenOffOnceAndRelocationMendsIt) {
    SpecialFieldCollision* piece = Piece(Action::Headbutt);
    auto* body = piece->GetComponent<engine::Rigidbody2D>();
    world.Tick();
    ASSERT_TRUE(piece->CheckBreakable(Action::Headbutt));
    piece->Break();
    EXPECT_TRUE(piece->broken());
    EXPECT_FALSE(body->simulated());
    for (int i = 0; i < piece->transform().childCount(); ++i) {
        EXPECT_FALSE(piece->transform().GetChild(i)->gameObject().activeSelf());
    }
    EXPECT_FALSE(piece->CheckBreakable(Action::Headbutt)) << "a broken piece cannot break again";
    // A second Break changes nothing, since Break acts only on a whole piece.
    piece->Break();
    EXPECT_TRUE(piece->broken());
    EXPECT_FALSE(body->simulated());

    piece->Relocate();
    EXPECT_FALSE(piece->broken());
    EXPECT_TRUE(body->simulated());
    EXPECT_TRUE(piece->transform().GetChild(1)->gameObject().activeSelf());
    EXPECT_TRUE(piece->CheckBreakable(Action::Headbutt));
}

TEST_F(FieldMarkerTest, ALandingOnFieldFiresOncePerStartOfContact) {
    engine::GameObject* floor = Make("Floor", {0, 0}, OnFieldCollision::FIELD_TAG);
    floor->AddComponent<engine::BoxCollider2D>()->SetSize({20.0f, 1.0f});
    // The rock spans x 14 to 16 and the floor ends at x 10, so the second ball can only meet
    // untagged ground.
    engine::GameObject* plain = Make("Rock", {15, 0});
    plain->AddComponent<engine::BoxCollider2D>()->SetSize({2.0f, 1.0f});

    int landed = 0, rockLanded = 0;
    OnFieldCollision* ball = Ball({0, 3}, landed);
    Ball({15, 3}, rockLanded);  // untagged ground does not count
    int named = 0;
    ball->SetCallbacks({"OnLand"});
    // Binds the name given to SetCallbacks, so one landing must reach both the observer and this
    // handler.
    engine::AnimationEvents::Of(ball->gameObject()).Bind("OnLand", ball, [&named] { ++named; });

    world.RunFrames(120);
    // The floor is 1 high and centred on 0, so its top is at 0.5; the expected 1.0 leaves 0.5 for
    // the ball's radius.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.05f);
    EXPECT_EQ(landed, 1) << "resting on the field fires no more";
    EXPECT_EQ(named, 1) << "the scene's named callback runs too";
    EXPECT_EQ(rockLanded, 0);

    // Lifted off and dropped again: a new start of contact lands again.
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    // Lifting the body clear of the floor ends the contact, without which there would be no new
    // start to report; zeroing the velocity makes the drop begin from rest.
    body->SetPosition({0.0f, 4.0f});
    body->SetVelocity({0.0f, 0.0f});
    world.RunFrames(120);
    EXPECT_EQ(landed, 2);
}

TEST_F(FieldMarkerTest, TouchingAWallSideOnFiresNoLanding) {
    // Carries a tag that counts as field, so only the sideways normal can keep the landing from
    // firing.
    engine::GameObject* wall = Make("Wall", {3, 0}, SpecialFieldCollision::TAG);
    wall->AddComponent<engine::BoxCollider2D>()->SetSize({1.0f, 6.0f});
    int landed = 0;
    OnFieldCollision* ball = Ball({0, 0}, landed);
    auto* body = ball->GetComponent<engine::Rigidbody2D>();
    body->SetGravityScale(0.0f);
    body->SetVelocity({6.0f, 0.0f});
    world.RunFrames(60);
    // The wall's near face is at x = 2.5, which is 3 minus half its width of 1, so a ball held by
    // it cannot have its centre past 2.6.
    EXPECT_LT(ball->transform().position().x, 2.6f) << "the wall stopped it";
    EXPECT_EQ(landed, 0);

    // The rule itself: only an upward normal from field counts.
    engine::GameObject* field = Make("Field", {0, 0}, OnFieldCollision::FIELD_TAG);
    engine::Collision2D c;
    c.gameObject = field;
    c.contacts = {engine::ContactPoint2D{}, engine::ContactPoint2D{}};
    c.contacts[0].normal = {-1.0f, 0.0f};
    c.contacts[1].normal = {0.0f, -1.0f};
    EXPECT_FALSE(OnFieldCollision::IsLanding(c)) << "wall and ceiling";
    // The first normal still points sideways, so this passes only if the second contact is
    // examined as well.
    c.contacts[1].normal = {0.3f, 0.7f};
    EXPECT_TRUE(OnFieldCollision::IsLanding(c));
    c.contacts.clear();
    EXPECT_FALSE(OnFieldCollision::IsLanding(c));
}

TEST(CommonEnemyFuttobiParamTest, TheShippedAssetCarriesTheDefaults) {
    // Load looks the asset up under this root, so it is set first.
    engine::Resources::SetAssetRoot(test_support::GameAssetRoot());
    const auto* p = engine::Resources::Load<CommonEnemyFuttobiParamObj>(CommonEnemyFuttobiParamObj::ASSET_PATH);
    ASSERT_NE(p, nullptr);
    const CommonEnemyFuttobiParamObj defaults;
    EXPECT_FLOAT_EQ(p->coinJumpDistMin(), defaults.coinJumpDistMin());
    EXPECT_FLOAT_EQ(p->coinJumpDistMax(), 4.0f);
    EXPECT_FLOAT_EQ(p->coinJumpDurationMax(), 1.7f);
    EXPECT_FLOAT_EQ(p->coinJumpEndOfsY(), -2.5f);
    EXPECT_FLOAT_EQ(p->coinJumpRotYSpdMax(), 70.0f);
    EXPECT_FLOAT_EQ(p->boundRatio(), 0.25f);
    std::string reason;
    CommonEnemyFuttobiParamObj bad;
    // Above the default maximum of 4, so Validate must refuse the pair.
    bad._coinJumpDistMin = 5.0f;
    EXPECT_FALSE(bad.Validate(reason));
}

}  // namespace
