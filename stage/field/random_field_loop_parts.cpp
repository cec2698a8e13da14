/*
 * Picks one variant by weighted draw and forwards the loop-part calls to it. Relocate draws
 * afresh, deletes the previously active variant if it differs and places the new one, while the
 * position and visibility queries go to the variant that is active. When none is active, a query
 * draws one itself and remembers it, so even a getter can use up a random number and change state.
 * Delete clears the choice.
 */
#include "stage/field/random_field_loop_parts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"

IFieldLoopParts* RandomFieldLoopParts::Parts::fieldParts() const {
    engine::GameObject* o = _parts.Get();
    return o != nullptr ? o->GetComponent<IFieldLoopParts>() : nullptr;
}

void RandomFieldLoopParts::Parts::Serialize(engine::Archive& ar) {
    ar("_parts", _parts);
    ar("_weight", _weight);
}

void RandomFieldLoopParts::Serialize(engine::Archive& ar) {
    ar("_partsArray", _partsArray);
    ar("_level", _level);
}

void RandomFieldLoopParts::AddParts(engine::GameObject* variant, int weight) {
    Parts p;
    p._parts = engine::Ref<engine::GameObject>(variant);
    p._weight = weight;
    _partsArray.push_back(std::move(p));
    // Makes the next GetField sum the weights again, since the cached total does not cover the new
    // variant.
    _firstTime = true;
}

IFieldLoopParts* RandomFieldLoopParts::GetField() {
    if (_partsArray.empty()) return nullptr;
    if (_firstTime) {
        _firstTime = false;
        _totalWeight = 0;
        for (const Parts& p : _partsArray) _totalWeight += std::max(p._weight, 0);
    }
    if (_totalWeight > 0) {
        // Draws from 1 to the total inclusive. Weights 1, 0 and 3 total 4: r = 1 picks the first
        // variant, 2 to 4 pick the third, and the zero weight is never picked.
        const int r = world().random().Range(1, _totalWeight + 1);
        int sum = 0;
        for (const Parts& p : _partsArray) {
            sum += std::max(p._weight, 0);
            if (sum >= r) return p.fieldParts();
        }
    }
    // Reached when no weight is positive: the first variant stands in.
    return _partsArray.front().fieldParts();
}

IFieldLoopParts* RandomFieldLoopParts::_activeParts() {
    if (IFieldLoopParts* p = _internalActiveParts.Get()) return p;
    IFieldLoopParts* p = GetField();
    if (p == nullptr) p = GetField();
    _internalActiveParts = engine::Ref<IFieldLoopParts>(p);
    return p;
}

void RandomFieldLoopParts::Relocate(engine::Vector2 position) {
    IFieldLoopParts* p = GetField();
    if (p == nullptr) p = GetField();
    if (p == nullptr) {
        engine::Log::Dev("RandomFieldLoopParts '" + name() + "': no variant with a loop part");
        return;
    }
    // Skipped when the draw repeats the active variant, which is then simply placed anew.
    if (IFieldLoopParts* old = _internalActiveParts.Get(); old != nullptr && old != p) old->Delete();
    _internalActiveParts = engine::Ref<IFieldLoopParts>(p);
    p->Relocate(position);
}

bool RandomFieldLoopParts::Deletable(const engine::Camera* camera, int curLevel) {
    IFieldLoopParts* p = _activeParts();
    return p == nullptr || p->Deletable(camera, curLevel);
}

void RandomFieldLoopParts::Delete() {
    for (const Parts& v : _partsArray) {
        if (IFieldLoopParts* p = v.fieldParts()) p->Delete();
    }
    _internalActiveParts.Reset();
}

bool RandomFieldLoopParts::CanAppear(int level) const {
    return std::find(_level.begin(), _level.end(), level) != _level.end();
}

engine::Vector2 RandomFieldLoopParts::partsStartOffSet() {
    IFieldLoopParts* p = _activeParts();
    return p != nullptr ? p->partsStartOffSet() : engine::Vector2::zero();
}

engine::Vector2 RandomFieldLoopParts::partsStartPos() {
    IFieldLoopParts* p = _activeParts();
    return p != nullptr ? p->partsStartPos() : engine::Vector2::zero();
}

engine::Vector2 RandomFieldLoopParts::partsEndPos() {
    IFieldLoopParts* p = _activeParts();
    return p != nullptr ? p->partsEndPos() : engine::Vector2::zero();
}
