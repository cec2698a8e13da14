/*
 * Simulates a preview path by casting rays against the field and keeps it as a list of points with
 * a bounding box. Both simulations end in SetPoints, which replaces points and box together, so
 * Snap and Contain can test the box without walking the list. Ground contacts go through
 * ApplyGroundOffsetY first, so a run's points lie footOffsetY off the surface before the final
 * display shift.
 */
#include "player/path/player_path.h"

#include <algorithm>
#include <cmath>

#include "engine/core/serialization.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "player/collision/field_collision.h"

namespace {

const engine::Vector2 kDown(0.0f, -1.0f);
// Where the step search starts above a wall's contact, and how far past the contact.
constexpr float kStepSearchHeight = 100.0f;
constexpr float kStepSearchOfsX = 0.001f;
constexpr float kUnderGroundOfs = 0.1f;
// A wall's normal faces left within this of (-1, 0).
constexpr float kWallNormalEps = 1e-3f;

// The normal turned a quarter clockwise: a flat floor's (0, 1) gives (1, 0), so a run over ground
// keeps heading right.
engine::Vector2 Tangent(engine::Vector2 n) { return {n.y, -n.x}; }

}  // namespace

void PlayerPathConfig::Serialize(engine::Archive& ar) {
    ar("timeInterval", jumpPathConfig.timeInterval);
    ar("totalSimulationTime", jumpPathConfig.totalSimulationTime);
    ar("swingStartAngle", jumpPathConfig.swingStartAngle);
    ar("swingAngleInterval", jumpPathConfig.swingAngleInterval);
    ar("normalJumpProtOffsetY", jumpPathConfig.normalJumpProtOffsetY);
    ar("swingCircleProtOffsetY", jumpPathConfig.swingCircleProtOffsetY);
    ar("distInterval", runPathConfig.distInterval);
    ar("stepMaxHeight", runPathConfig.stepMaxHeight);
    // The key is spelled like the field; it names stored data, so it has to stay as it is even if
    // the field is renamed.
    ar("sarchDistanceNextGround", runPathConfig.sarchDistanceNextGround);
    ar("protOffsetY", runPathConfig.protOffsetY);
    ar("footOffsetY", footOffsetY);
}

bool PlayerPathConfig::RunPathConfig::isStep(float y1, float y2) const { return std::abs(y1 - y2) <= stepMaxHeight; }

engine::Vector2 PlayerPathConfig::ApplyGroundOffsetY(engine::Vector2 pos) const {
    const engine::ColliderHit2D hit = FieldCollision::Raycast(pos, kDown);
    return hit ? ApplyGroundOffsetY(hit) : pos;
}

engine::Vector2 PlayerPathConfig::ApplyGroundOffsetY(const engine::ColliderHit2D& hit) const {
    return hit.point + hit.normal * footOffsetY;
}

void PlayerPath::SimulateRun(engine::Vector2 start, const PlayerPathConfig& config, int maxPoints) {
    const PlayerPathConfig::RunPathConfig& run = config.runPathConfig;
    std::vector<engine::Vector2> pts;
    engine::Vector2 p = config.ApplyGroundOffsetY(start);
    engine::Vector2 d(1.0f, 0.0f);
    pts.push_back(p);
    // An interval of zero would never advance, so such a run keeps just its starting point.
    while (static_cast<int>(pts.size()) < maxPoints && run.distInterval > 0.0f) {
        const engine::ColliderHit2D hit = FieldCollision::Raycast(p, d, run.distInterval);
        if (!hit) {
            const engine::Vector2 next = p + d * run.distInterval;
            const engine::ColliderHit2D ground = FieldCollision::Raycast(next, kDown);
            if (!ground) break;  // a pit
            const engine::Vector2 q = config.ApplyGroundOffsetY(ground);
            // The lifted ground is compared with the height the straight step reached. With
            // stepMaxHeight 0.3, ground 0.2 lower is followed and ground 0.5 lower ends the run.
            if (!run.isStep(q.y, next.y)) break;
            d = Tangent(ground.normal);
            pts.push_back(q);
            p = q;
        } else if (std::abs(hit.normal.x + 1.0f) < kWallNormalEps) {
            // A wall: a step on top of it is climbed.
            const float x = hit.point.x + d.x * kStepSearchOfsX;
            // x lies slightly past the contact, so the ray comes down on the wall's top and not
            // along its face.
            engine::ColliderHit2D top = FieldCollision::Raycast({x, hit.point.y + kStepSearchHeight}, kDown);
            if (top && top.point.y > hit.point.y && !run.isStep(config.ApplyGroundOffsetY(top).y, hit.point.y)) {
                // Taller than a step: the ground under that obstacle.
                const float below = top.collider != nullptr ? top.collider->bounds().min.y : top.point.y;
                // Starting 0.1 below the obstacle's bottom keeps the obstacle itself out of this
                // second search.
                top = FieldCollision::Raycast({x, below - kUnderGroundOfs}, kDown);
            }
            if (!top) break;
            const engine::Vector2 q = config.ApplyGroundOffsetY(top);
            // Checked again because the second search may have found ground far below; the points
            // gathered so far stay.
            if (!run.isStep(q.y, hit.point.y)) break;
            pts.push_back(q);
            p = q;
        } else {
            // A slope or floor ahead: on along its surface for the rest of the interval.
            const engine::Vector2 h = config.ApplyGroundOffsetY(hit);
            // The part of the interval not used up by the hit: an interval of 0.25 hit at fraction
            // 0.4 leaves 0.15.
            const float rest = std::max(0.0f, 1.0f - hit.fraction) * run.distInterval;
            d = Tangent(hit.normal);
            pts.push_back(h);
            p = h + d * rest;
            pts.push_back(p);
        }
    }
    // Added last, because the rays and step tests above need the unshifted heights.
    for (engine::Vector2& q : pts) q.y += run.protOffsetY;
    SetPoints(std::move(pts));
}

void PlayerPath::SimulateJump(engine::Vector2 start, const PlayerPathConfig& config,
                              const std::vector<engine::Vector2>& arc) {
    const engine::Vector2 g = config.ApplyGroundOffsetY(start);
    // The higher of marker and lifted ground: a marker at y 0 on a floor at 0 with a lift of 0.05
    // starts at 0.05, while one at y 2 keeps 2.
    const engine::Vector2 o(start.x, std::max(g.y, start.y));
    std::vector<engine::Vector2> pts;
    engine::Vector2 prev = o;
    for (const engine::Vector2& a : arc) {
        const engine::Vector2 next = o + a;
        const engine::Vector2 seg = next - prev;
        const float len = seg.magnitude();
        // A zero-length segment has no direction to cast along, so its point is kept without a
        // test.
        if (len > 0.0f && FieldCollision::Raycast(prev, seg * (1.0f / len), len)) break;
        pts.push_back(next);
        prev = next;
    }
    SetPoints(std::move(pts));
}

void PlayerPath::SetPoints(std::vector<engine::Vector2> points) {
    _points = std::move(points);
    if (_points.empty()) {
        // Without this reset the box of the former path would remain.
        _aabb = Nu::Math::AABB2D();
        return;
    }
    engine::Vector2 lo = _points.front();
    engine::Vector2 hi = lo;
    for (const engine::Vector2& p : _points) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    // Grown by 1 up and down but not sideways, as a flat path would otherwise have a box without
    // height that nothing lies strictly inside.
    _aabb = Nu::Math::AABB2D(lo.x, lo.y - 1.0f, hi.x, hi.y + 1.0f);
}

engine::Vector3 PlayerPath::Snap(engine::Vector3 pos, bool& doSnap) const {
    doSnap = false;
    if (_points.empty() ||
        !(pos.x > _aabb.min.x && pos.x < _aabb.max.x && pos.y > _aabb.min.y && pos.y < _aabb.max.y)) {
        return pos;
    }
    // Every point before the found one has x at or left of pos, so b.x - a.x below is above zero
    // even on a path that turns back.
    const auto it = std::find_if(_points.begin(), _points.end(), [&](engine::Vector2 p) { return p.x > pos.x; });
    // No point right of pos, or none left of it to interpolate from.
    if (it == _points.end() || it == _points.begin()) return pos;
    const engine::Vector2 a = *(it - 1);
    const engine::Vector2 b = *it;
    doSnap = true;
    return {pos.x, a.y + (pos.x - a.x) / (b.x - a.x) * (b.y - a.y), pos.z};
}

bool PlayerPath::Contain(const Nu::Math::AABB2D& bounds) const {
    if (_points.empty()) return false;
    // Boxes that merely touch count as overlapping, unlike the strict test in Snap.
    return bounds.min.x <= _aabb.max.x && bounds.max.x >= _aabb.min.x && bounds.min.y <= _aabb.max.y &&
           bounds.max.y >= _aabb.min.y;
}

int PlayerPath::CalcClosestIndex(engine::Vector2 pos) const {
    int best = -1;
    float bestD = 0.0f;
    for (int i = 0; i < static_cast<int>(_points.size()); ++i) {
        const float d = (_points[static_cast<std::size_t>(i)] - pos).sqrMagnitude();
        if (best < 0 || d < bestD) {
            best = i;
            bestD = d;
        }
    }
    return best;
}
