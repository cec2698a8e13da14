/*
 * Places, hides and measures one piece of field for the loop manager. The first Relocate,
 * Deletable or Delete gathers the part's relocatables and movables, and later calls use those
 * lists. Relocate shows the part, moves its root and then resets the relocatables, while Deletable
 * asks the movables before it looks at the view.
 */
#include "stage/field/field_loop_parts.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"

namespace {

// Components of type T on `o` and its descendants that are active themselves,
// whether or not the part's root is active at the moment.
template <class T>
void CollectActive(engine::GameObject& o, std::vector<engine::Ref<T>>& out) {
    for (const auto& c : o.components()) {
        if (c->destroyPending()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) out.emplace_back(t);
    }
    engine::Transform& tr = o.transform();
    for (int i = 0; i < tr.childCount(); ++i) {
        engine::GameObject& child = tr.GetChild(i)->gameObject();
        // An inactive child is skipped with everything below it.
        if (child.activeSelf()) CollectActive(child, out);
    }
}

engine::Vector2 XY(engine::Vector3 v) { return {v.x, v.y}; }

}  // namespace

void FieldLoopParts::Serialize(engine::Archive& ar) {
    ar("_partsStartPos", _partsStartPos);
    ar("_partsEndPos", _partsEndPos);
    ar("_level", _level);
}

void FieldLoopParts::Collect() {
    if (_collected) return;
    // Objects added or activated after this point are not picked up.
    _collected = true;
    CollectActive(gameObject(), _relocatables);
    CollectActive(gameObject(), _movables);
}

void FieldLoopParts::Relocate(engine::Vector2 position) {
    Collect();
    gameObject().SetActive(true);
    transform().SetPosition({position.x, position.y, 0.0f});
    // Runs after the move, so each relocatable resets itself at the new place. One destroyed in
    // the meantime is skipped.
    for (const auto& r : _relocatables) {
        if (IRelocatable* p = r.Get()) p->Relocate();
    }
}

bool FieldLoopParts::Deletable(const engine::Camera* camera, int curLevel) {
    Collect();
    // Without a camera nothing can be judged out of view, so the part stays.
    if (camera == nullptr) return false;
    for (const auto& m : _movables) {
        if (IMovableObject* p = m.Get(); p != nullptr && !p->Deletable(camera)) return false;
    }
    const engine::Vector2 end = partsEndPos();
    // Viewport x runs from 0 to 1 across the view. With the end at 20 and the view from 25 to 45,
    // (22 - 25) / 20 = -0.15, so the part is behind.
    const float e = camera->WorldToViewportPoint({end.x + kViewMargin, end.y, 0.0f}).x;
    // A part of the current level that lies ahead is kept, since the run will still reach it.
    if (CanAppear(curLevel)) return e < 0.0f;
    // A part of another level, left over from a level change: also when wholly ahead.
    const engine::Vector2 start = partsStartPos();
    return e < 0.0f || camera->WorldToViewportPoint({start.x - kViewMargin, start.y, 0.0f}).x > 1.0f;
}

void FieldLoopParts::Delete() {
    Collect();
    gameObject().SetActive(false);
}

bool FieldLoopParts::CanAppear(int level) const {
    return std::find(_level.begin(), _level.end(), level) != _level.end();
}

engine::Vector2 FieldLoopParts::partsStartPos() {
    if (engine::GameObject* s = _partsStartPos.Get()) return XY(s->transform().position());
    return XY(transform().position());
}

engine::Vector2 FieldLoopParts::partsEndPos() {
    if (engine::GameObject* e = _partsEndPos.Get()) return XY(e->transform().position());
    engine::Log::Dev("FieldLoopParts '" + name() + "': no end point; the root stands in");
    return XY(transform().position());
}

// Zero without a start point, as the root then stands in for it.
engine::Vector2 FieldLoopParts::partsStartOffSet() { return partsStartPos() - XY(transform().position()); }
