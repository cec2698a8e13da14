/*
 * Drives one score pop-up through its animator: the Show variants set the caption, attach and
 * restart the pop-up in Place, then write or hide the score. From then on Update polls the
 * animator and deactivates the object once "On" is over, which frees the copy for its pool.
 * Activating the object is left to the code that hands out the copy.
 */
#include "actions/fit/fit_effect.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "engine/ui/text.h"

namespace {

// An unassigned reference is skipped, so a template may lack any of the text roots.
void SetActive(const engine::Ref<engine::GameObject>& o, bool active) {
    if (engine::GameObject* g = o.Get()) g->SetActive(active);
}

}  // namespace

void FitEffect::Serialize(engine::Archive& ar) {
    ar("_animator", _animator);
    ar("_scoreTextMesh", _scoreTextMesh);
    ar("_chainTextMesh", _chainTextMesh);
    ar("_fitTextRoot", _fitTextRoot);
    ar("_scoreTextRoot", _scoreTextRoot);
    ar("_chainTextRoot", _chainTextRoot);
}

// Room for the "+score" text up front, so rewriting it on each reuse need not allocate.
void FitEffect::OnCreate() { _happyStrBuilder.reserve(64); }

void FitEffect::Show(engine::Transform* parent, engine::Vector3 offset, int score, float scale, int combo) {
    SetActive(_fitTextRoot, true);
    Place(parent, offset, scale);
    SetScore(score, combo);
}

void FitEffect::ShowScoreOnly(engine::Transform* parent, engine::Vector3 offset, int score, float scale, int combo) {
    SetActive(_fitTextRoot, false);
    Place(parent, offset, scale);
    SetScore(score, combo);
}

void FitEffect::Show(engine::Transform* parent, engine::Vector3 offset, float scale) {
    SetActive(_fitTextRoot, true);
    Place(parent, offset, scale);
    HideScore();
}

void FitEffect::ShowScoreOnly(engine::Transform* parent, engine::Vector3 offset, float scale) {
    SetActive(_fitTextRoot, false);
    Place(parent, offset, scale);
    HideScore();
}

void FitEffect::Stop() {
    if (gameObject().activeSelf() && InOnState()) gameObject().SetActive(false);
}

void FitEffect::Update() {
    if (!InOnState()) gameObject().SetActive(false);
}

void FitEffect::Place(engine::Transform* parent, engine::Vector3 offset, float scale) {
    engine::Transform& t = transform();
    // Attached without keeping the world pose; scale, position and rotation are then all set
    // locally, which clears what the copy's last use left behind.
    t.SetParent(parent, false);
    t.SetLocalScale({scale, scale, scale});
    t.SetLocalPosition(offset);
    t.SetLocalRotation(engine::Quaternion::identity());
    if (engine::Animator* a = _animator.Get()) {
        a->Play(ON_STATE, 0, 0.0f);
        // A zero-length update applies the Play at once, so InOnState does not read the old state
        // and end the pop-up early.
        a->Update(0.0f);
    }
}

void FitEffect::SetScore(int score, int combo) {
    SetActive(_scoreTextRoot, true);
    _happyStrBuilder.clear();
    _happyStrBuilder += '+';
    _happyStrBuilder += std::to_string(score);
    if (engine::ui::Text* text = _scoreTextMesh.Get()) text->SetText(_happyStrBuilder);
    // A combo of 1 hides the count; a combo of 2 shows "2".
    const bool chain = combo > 1;
    SetActive(_chainTextRoot, chain);
    if (chain) {
        if (engine::ui::Text* text = _chainTextMesh.Get()) text->SetText(std::to_string(combo));
    }
}

// Hides the roots but leaves the string alone, so scoreText() still returns the previous score.
void FitEffect::HideScore() {
    SetActive(_scoreTextRoot, false);
    SetActive(_chainTextRoot, false);
}

bool FitEffect::InOnState() const {
    engine::Animator* a = _animator.Get();
    // Without an animator this is false, so the next Update deactivates the pop-up.
    return a != nullptr && a->GetCurrentStateInfo(0).IsName(ON_STATE);
}
