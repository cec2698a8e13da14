/*
 * Measures and moves one background strip by the world x of its two marker points, with the
 * strip's own transform standing in for a marker that is not there.
 */
#include "stage/field/bg_far_loop_parts.h"

#include "engine/camera/camera.h"
#include "engine/core/serialization.h"

namespace {

constexpr float kViewMargin = 2.0f;

}  // namespace

void BGFarLoopParts::Serialize(engine::Archive& ar) {
    ar("_startPt", _startPt);
    ar("_endPt", _endPt);
}

engine::Transform* BGFarLoopParts::StartPt() const {
    engine::GameObject* o = _startPt.Get();
    return o != nullptr ? &o->transform() : &transform();
}

engine::Transform* BGFarLoopParts::EndPt() const {
    engine::GameObject* o = _endPt.Get();
    return o != nullptr ? &o->transform() : &transform();
}

float BGFarLoopParts::startPtX() const { return StartPt()->position().x; }

float BGFarLoopParts::endPtX() const { return EndPt()->position().x; }

// Shifts by the difference, so a start point that moves with the strip lands on posX: from 5 to 40
// the strip moves by 35.
void BGFarLoopParts::SetStartPtX(float posX) { MoveX(posX - startPtX()); }

void BGFarLoopParts::MoveX(float dx) {
    engine::Vector3 p = transform().position();
    p.x += dx;
    transform().SetPosition(p);
}

bool BGFarLoopParts::Deletable(const engine::Camera& camera) const {
    engine::Vector3 end = EndPt()->position();
    // A strip ending at x 20 counts as behind only once x 22 is left of the view.
    end.x += kViewMargin;
    if (camera.WorldToViewportPoint(end).x < 0.0f) return true;
    engine::Vector3 start = StartPt()->position();
    start.x -= kViewMargin;
    return camera.WorldToViewportPoint(start).x > 1.0f;
}
