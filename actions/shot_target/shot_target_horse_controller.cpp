/*
 * Settles a group of zebras by how the horses beside them fare. Start sorts the listed objects
 * into the two kinds by name, and Update polls their states until an outcome is reached, forces it
 * on the zebras and then rests. Relocate clears that latch, so the group can be decided anew.
 */
#include "actions/shot_target/shot_target_horse_controller.h"

#include <algorithm>

#include "actions/shot_target/st_common.h"
#include "engine/anim/animator.h"
#include "engine/core/serialization.h"

namespace {

using FitState = ST_Common::FitState;

// Depth first: a child's whole subtree is searched before its next sibling, and t itself is not
// tested.
engine::Transform* FindDeep(engine::Transform& t, std::string_view name) {
    for (int i = 0; i < t.childCount(); ++i) {
        engine::Transform* c = t.GetChild(i);
        if (c->gameObject().name() == name) return c;
        if (engine::Transform* d = FindDeep(*c, name)) return d;
    }
    return nullptr;
}

bool Is(const engine::Ref<ST_Common>& r, FitState s) {
    const ST_Common* c = r.Get();
    return c != nullptr && c->activeStateKey() == s;
}

}  // namespace

void ShotTargetHorseController::Serialize(engine::Archive& ar) { ar("_targetObjects", _targetObjects); }

void ShotTargetHorseController::Start() {
    for (const auto& r : _targetObjects) {
        engine::GameObject* o = r.Get();
        if (o == nullptr) continue;
        ST_Common* c = o->GetComponentInChildren<ST_Common>(true);
        if (c == nullptr) continue;
        const std::string& name = o->name();
        if (name.find("zebra") != std::string::npos) {
            _zebraStCommons.emplace_back(c);
        } else if (name.find("horse") != std::string::npos) {
            _horseStCommons.emplace_back(c);
            if (engine::Transform* fit = FindDeep(o->transform(), HORSE_FIT_NAME)) {
                if (engine::Animator* a = fit->gameObject().GetComponent<engine::Animator>()) _horseAnimators.emplace_back(a);
            }
        }
    }
    // Comes last because it plays the opening animation on the animators gathered above.
    Relocate();
}

void ShotTargetHorseController::Relocate() {
    _isActionZebras = false;
    for (const auto& a : _horseAnimators) {
        if (engine::Animator* anim = a.Get()) anim->Play(HORSE_GOOD_ANIM);
    }
}

bool ShotTargetHorseController::isFitAllHorse() const {
    // Horses without a state object were left out in Start and do not hold up the success; with an
    // empty list this is true.
    return std::all_of(_horseStCommons.begin(), _horseStCommons.end(),
                       [](const engine::Ref<ST_Common>& r) { return Is(r, FitState::Success); });
}

bool ShotTargetHorseController::isFitZebra() const {
    return std::any_of(_zebraStCommons.begin(), _zebraStCommons.end(),
                       [](const engine::Ref<ST_Common>& r) { return Is(r, FitState::Failure); });
}

void ShotTargetHorseController::ForceAll(const std::vector<engine::Ref<ST_Common>>& targets, int state) {
    const auto s = static_cast<FitState>(state);
    for (const auto& r : targets) {
        ST_Common* c = r.Get();
        // Zebras already in the wanted state are skipped, so their state is not entered a second
        // time.
        if (c != nullptr && c->activeStateKey() != s) c->SetStateForce(s);
    }
}

void ShotTargetHorseController::Update() {
    if (_isActionZebras) return;
    // Tested first, so one failed zebra fails the others even when the horses all succeed in the
    // same frame.
    if (isFitZebra()) {
        ForceAll(_zebraStCommons, static_cast<int>(FitState::Failure));
    } else if (isFitAllHorse()) {
        ForceAll(_zebraStCommons, static_cast<int>(FitState::Success));
        for (const auto& a : _horseAnimators) {
            if (engine::Animator* anim = a.Get()) anim->Play(HORSE_BEST_ANIM);
        }
    } else {
        return;
    }
    // Reached only after an outcome; until then the early return keeps the polling going.
    _isActionZebras = true;
}
