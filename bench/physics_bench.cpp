// Per-frame field queries of one kinematic capsule (one capsule cast along its move plus four
// rays) through PhysicsWorld2D, against the same queries made directly on Box2D.
// Both sides test whether a ray starts inside a solid piece and whether the capsule
// starts overlapping one (a hit at distance 0).
// Prints "physics ratio: X.XX" (our layer / raw Box2D) on its last line.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <tuple>
#include <vector>

#include "engine/physics/physics_world_2d.h"

namespace {

using engine::Vector2;

constexpr int kField = 10;
constexpr uint32_t kFieldMask = 0x80400;
constexpr float kRadius = 0.25f;
constexpr float kHalf = 0.5f;  // half distance between the capsule's circle centres
constexpr int kFrames = 4000;
constexpr int kRounds = 15;

struct Frame {
    Vector2 center;
    Vector2 move;
};

struct Scene {
    engine::PhysicsWorld2D world;
    b2Body* capsuleBody = nullptr;
    std::vector<Frame> frames;

    Scene() {
        // 200 field pieces along x = 0..2000: flat blocks, ramps and steps.
        for (int i = 0; i < 200; ++i) {
            engine::ColliderDef2D d;
            d.size = {9.5f, 2.0f};
            d.layer = (i % 7 == 3) ? 19 : kField;
            float angle = (i % 5 == 2) ? 15.0f : (i % 5 == 4 ? -10.0f : 0.0f);
            float y = -1.0f + static_cast<float>(i % 3) * 0.3f;
            world.CreateCollider({}, d, {{i * 10.0f + 5.0f, y}, angle});
        }
        // 100 triggers (coins, areas) above the field.
        for (int i = 0; i < 100; ++i) {
            engine::ColliderDef2D d;
            d.shape = (i % 2) ? engine::ShapeKind2D::Circle : engine::ShapeKind2D::Box;
            d.size = {1.0f, 1.0f};
            d.radius = 0.4f;
            d.layer = 5;
            d.isTrigger = true;
            world.CreateCollider({}, d, {{i * 20.0f + 7.0f, 1.2f}});
        }
        engine::BodyDef2D bd;
        bd.type = engine::BodyType2D::Kinematic;
        bd.pose.position = {2.0f, 2.0f};
        engine::BodyId body = world.CreateBody(bd);
        engine::ColliderDef2D cap;
        cap.shape = engine::ShapeKind2D::Capsule;
        cap.size = {2 * kRadius, 2 * (kHalf + kRadius)};
        cap.layer = 8;
        world.CreateCollider(body, cap);
        for (b2Body* b = world.native()->GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_kinematicBody) capsuleBody = b;

        // The mover runs right, bobbing up and down over the field.
        for (int i = 0; i < kFrames; ++i) {
            float x = 1.0f + static_cast<float>(i) * 0.49f;
            float y = 1.2f + 0.8f * std::sin(static_cast<float>(i) * 0.05f);
            float vy = 0.04f * std::cos(static_cast<float>(i) * 0.05f) - 0.03f;
            frames.push_back({{x, y}, {0.1f, vy}});
        }
    }
};

// --- through our layer ---------------------------------------------------------------------------

double OurFrame(const engine::PhysicsWorld2D& w, const Frame& f) {
    engine::QueryFilter2D filter(kFieldMask, false);
    double sum = 0.0;
    float d = f.move.magnitude();
    engine::RaycastHit2D hit = w.CapsuleCast(f.center, {2 * kRadius, 2 * (kHalf + kRadius)},
                                             engine::CapsuleDirection2D::Vertical, 0.0f,
                                             f.move / d, d, filter);
    if (hit) sum += hit.distance + 1.0;
    Vector2 foot = f.center - Vector2{0, kHalf + kRadius - kRadius};
    const Vector2 down{0, -1};
    for (const auto& [origin, dir, len] :
         {std::tuple{foot + Vector2{kRadius, 0}, down, 2 * kRadius},
          std::tuple{foot - Vector2{kRadius, 0}, down, 2 * kRadius},
          std::tuple{foot, down, INFINITY},
          std::tuple{f.center, Vector2{1, 0}, 3 * kRadius}}) {
        engine::RaycastHit2D r = w.Raycast(origin, dir, len, filter);
        if (r) sum += r.distance + 1.0;
    }
    return sum;
}

// --- straight on Box2D ---------------------------------------------------------------------------

// A ray on Box2D's broad phase, as our layer casts it: a ray that starts inside a
// solid piece hits it at distance 0.
struct RawRay {
    const b2BroadPhase* bp = nullptr;
    const b2Body* skip = nullptr;
    b2Vec2 origin;
    float fraction = -1.0f;
    float RayCastCallback(const b2RayCastInput& input, int32 proxyId) {
        auto* proxy = static_cast<b2FixtureProxy*>(bp->GetUserData(proxyId));
        b2Fixture* f = proxy->fixture;
        if (f->IsSensor() || f->GetBody() == skip) return input.maxFraction;
        const b2AABB& ab = proxy->aabb;
        if (origin.x >= ab.lowerBound.x && origin.x <= ab.upperBound.x && origin.y >= ab.lowerBound.y &&
            origin.y <= ab.upperBound.y && f->TestPoint(origin)) {
            fraction = 0.0f;
            return 0.0f;
        }
        b2RayCastOutput out;
        if (!f->RayCast(&out, input, proxy->childIndex)) return input.maxFraction;
        fraction = out.fraction;
        return out.fraction;
    }
};

// A shape cast on Box2D, as our layer casts it: a capsule that starts overlapping a
// solid piece hits it at distance 0 (b2ShapeCast alone misses an initial overlap).
struct RawQuery final : b2QueryCallback {
    const b2Body* skip = nullptr;
    b2ShapeCastInput input;
    float lambda = 2.0f;
    bool ReportFixture(b2Fixture* f) override {
        if (f->IsSensor() || f->GetBody() == skip) return true;
        input.proxyA.Set(f->GetShape(), 0);
        input.transformA = f->GetBody()->GetTransform();
        b2DistanceInput overlap;
        overlap.proxyA = input.proxyA;
        overlap.proxyB = input.proxyB;
        overlap.transformA = input.transformA;
        overlap.transformB = input.transformB;
        overlap.useRadii = true;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput gap;
        b2Distance(&gap, &cache, &overlap);
        if (gap.distance < 10.0f * b2_epsilon) {
            lambda = 0.0f;
            return true;
        }
        b2ShapeCastOutput out;
        if (b2ShapeCast(&out, &input)) lambda = std::min(lambda, out.lambda);
        return true;
    }
};

double RawFrame(b2World& w, const b2Body* skip, const Frame& f) {
    double sum = 0.0;
    static const b2Vec2 verts[2] = {{0.0f, -kHalf}, {0.0f, kHalf}};
    RawQuery q;
    q.skip = skip;
    q.input.proxyB.Set(verts, 2, kRadius);
    q.input.transformB.Set({f.center.x, f.center.y}, 0.0f);
    q.input.translationB = {f.move.x, f.move.y};
    b2AABB box;
    box.lowerBound = {f.center.x - kRadius + std::min(0.0f, f.move.x),
                      f.center.y - kHalf - kRadius + std::min(0.0f, f.move.y)};
    box.upperBound = {f.center.x + kRadius + std::max(0.0f, f.move.x),
                      f.center.y + kHalf + kRadius + std::max(0.0f, f.move.y)};
    w.QueryAABB(&q, box);
    if (q.lambda <= 1.0f) sum += q.lambda * f.move.magnitude() + 1.0;
    b2Vec2 foot(f.center.x, f.center.y - kHalf);
    const b2Vec2 down(0.0f, -1.0f);
    struct Ray {
        b2Vec2 origin, dir;
        float len;
    } rays[] = {{foot + b2Vec2(kRadius, 0), down, 2 * kRadius},
                {foot - b2Vec2(kRadius, 0), down, 2 * kRadius},
                {foot, down, engine::kPhysicsInfiniteDistance},
                {b2Vec2(f.center.x, f.center.y), b2Vec2(1, 0), 3 * kRadius}};
    const b2BroadPhase& bp = w.GetContactManager().m_broadPhase;
    for (const Ray& r : rays) {
        RawRay cb;
        cb.bp = &bp;
        cb.skip = skip;
        cb.origin = r.origin;
        b2RayCastInput input;
        input.p1 = r.origin;
        input.p2 = r.origin + r.len * r.dir;
        input.maxFraction = 1.0f;
        bp.RayCast(&cb, input);
        if (cb.fraction >= 0.0f) sum += cb.fraction * r.len + 1.0;
    }
    return sum;
}

// The two sides alternate round by round, so a slow spell of the machine falls on
// both; the best round of each counts.
template <class A, class B>
void TimeAlternating(A&& runA, B&& runB, double& bestA, double& bestB, double& sumA, double& sumB) {
    bestA = bestB = 1e30;
    for (int round = 0; round < kRounds; ++round) {
        auto t0 = std::chrono::steady_clock::now();
        sumA = runA();
        auto t1 = std::chrono::steady_clock::now();
        sumB = runB();
        auto t2 = std::chrono::steady_clock::now();
        bestA = std::min(bestA, std::chrono::duration<double, std::micro>(t1 - t0).count());
        bestB = std::min(bestB, std::chrono::duration<double, std::micro>(t2 - t1).count());
    }
}

}  // namespace

int main() {
    Scene scene;
    double ourSum = 0.0, rawSum = 0.0, ours = 0.0, raw = 0.0;
    TimeAlternating(
        [&] {
            double s = 0.0;
            for (const Frame& f : scene.frames) s += OurFrame(scene.world, f);
            return s;
        },
        [&] {
            double s = 0.0;
            for (const Frame& f : scene.frames) s += RawFrame(*scene.world.native(), scene.capsuleBody, f);
            return s;
        },
        ours, raw, ourSum, rawSum);
    std::printf("frames: %d, rounds: %d (best round)\n", kFrames, kRounds);
    std::printf("our layer: %.1f us total, %.3f us per frame (checksum %.3f)\n", ours,
                ours / kFrames, ourSum);
    std::printf("raw Box2D: %.1f us total, %.3f us per frame (checksum %.3f)\n", raw,
                raw / kFrames, rawSum);
    std::printf("physics ratio: %.2f\n", ours / raw);
    return 0;
}
