#include "player/collision/field_collision.h"

#include <algorithm>
#include <cmath>

#include "engine/math/mathf.h"
#include "engine/physics/collider_2d.h"

namespace {

using engine::ColliderHit2D;
using engine::Vector2;

constexpr Vector2 kDown{0.0f, -1.0f};

struct SweepParams {
    bool isJumping = false;
    float tangentSign = 1.0f;  // 1: slide to the right along the surface; -1: to the left
    // Breaks a "SpecialFieldCollision" that this action breaks; None breaks nothing.
    SpecialFieldCollision::ActionType breakAction = SpecialFieldCollision::ActionType::None;
};

template <class Result>
void Sweep(Result& result, const Nu::Math::Capsule2D& worldCapsule, Vector2 move, Vector2 oldPos,
           const SweepParams& params) {
    result = Result{};
    const float d = move.magnitude();
    if (engine::Mathf::Approximately(d, 0.0f)) {
        result.newPos = oldPos + move;
        return;
    }
    // Triggers are skipped: the sweep stops at the first solid collider.
    const ColliderHit2D hit = FieldCollision::CapsuleCast(worldCapsule, move / d, d);
    result.hitCollider = hit.collider;
    if (hit.collider != nullptr && params.breakAction != SpecialFieldCollision::ActionType::None &&
        hit.collider->gameObject().CompareTag(SpecialFieldCollision::TAG)) {
        SpecialFieldCollision* special = hit.collider->GetComponent<SpecialFieldCollision>();
        if (special != nullptr && special->CheckBreakable(params.breakAction)) {
            special->Break();
            result.onBreak = true;
            result.hitCollider = nullptr;
        }
    }
    if (result.hitCollider == nullptr) {
        result.newPos = oldPos + move;
        return;
    }

    const Vector2 n = hit.normal;
    const float f = hit.fraction;
    Vector2 p = oldPos + move * f;
    p = p + n * FieldCollision::kSkinWidth;
    // The wall comes first: a cast against a vertical face reports a normal whose y
    // is a rounding residue, which is neither a floor nor a ceiling.
    result.onHitWall = engine::Mathf::Approximately(n.x, -1.0f);
    if (params.isJumping && !result.onHitWall) {
        result.onLanding = n.y > 0.0f;
        result.onHitCeil = n.y < 0.0f;
    }
    const float rest = 1.0f - f;
    Vector2 slide;
    if (result.onHitCeil) {
        slide = n * (std::fabs(Vector2::Dot(n, move)) * rest);
    } else {
        Vector2 t = result.onHitWall ? kDown : Vector2{n.y * params.tangentSign, -n.x * params.tangentSign};
        slide = t * (std::fabs(Vector2::Dot(t, move)) * rest);
    }
    result.newPos = p + slide;
    // Never below the ground under the contact point. A ray that starts on a wall or
    // ceiling reports only what it enters, so it finds the ground below.
    const ColliderHit2D ground = FieldCollision::Raycast(hit.point, kDown);
    if (ground) result.newPos.y = std::max(result.newPos.y, ground.point.y);
}

}  // namespace

void FieldCollision::PlayerHitTest(PlayerHitTestResult& result, const Nu::Math::Capsule2D& worldCapsule,
                                   Vector2 move, Vector2 oldPos, bool isJumping,
                                   SpecialFieldCollision::ActionType actionTypeForSpecialCol) {
    Sweep(result, worldCapsule, move, oldPos, {isJumping, 1.0f, actionTypeForSpecialCol});
}

void FieldCollision::ObjectHitTest(ObjectHitTestResult& result, const Nu::Math::Capsule2D& worldCapsule,
                                   Vector2 move, Vector2 oldPos, bool isJumping, bool breakable,
                                   float forwardDirX) {
    Sweep(result, worldCapsule, move, oldPos,
          {isJumping, forwardDirX,
           breakable ? SpecialFieldCollision::ActionType::All : SpecialFieldCollision::ActionType::None});
}

void FieldCollision::CheckFootField(Vector2& forwardDir, bool& landing, Vector2 frontPos, Vector2 backPos,
                                    float downCastDist, float forwardDirX) {
    const bool front = static_cast<bool>(Raycast(frontPos, kDown, downCastDist));
    const bool back = static_cast<bool>(Raycast(backPos, kDown, downCastDist));
    landing = front || back;
    forwardDir = {forwardDirX, 0.0f};
    if (!(front && back)) return;
    const ColliderHit2D middle = Raycast((frontPos + backPos) * 0.5f, kDown);
    // A bottomless gap under the middle keeps the run going on the flat.
    if (middle) forwardDir = {middle.normal.y * forwardDirX, -middle.normal.x * forwardDirX};
}

ColliderHit2D FieldCollision::CapsuleCast(const Nu::Math::Capsule2D& capsule, Vector2 direction, float distance) {
    const Vector2 center = (capsule.st + capsule.ed) * 0.5f;
    const Vector2 size{2.0f * capsule.radius, capsule.ed.y - capsule.st.y + 2.0f * capsule.radius};
    return engine::Physics2D::CapsuleCast(center, size, engine::CapsuleDirection2D::Vertical, 0.0f, direction,
                                          distance, kFieldMask, false);
}

ColliderHit2D FieldCollision::CapsuleCast(const engine::CapsuleCollider2D& capsule, Vector2 direction, float angle,
                                          float distance) {
    const engine::Vector3 pos = capsule.transform().position();
    return engine::Physics2D::CapsuleCast({pos.x, pos.y}, capsule.size(), capsule.direction(), angle, direction,
                                          distance, kFieldMask, false);
}

ColliderHit2D FieldCollision::Raycast(Vector2 origin, Vector2 direction, float distance) {
    return engine::Physics2D::Raycast(origin, direction, distance, kFieldMask, false);
}
