/*
 * Shows a "+score" text at a world position, restarts its animation, and deactivates the copy when
 * the animation has left "On".
 */
#include "actions/fit/gimmick_score_text.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "engine/ui/text.h"

namespace {

constexpr const char* kOnState = "On";

}  // namespace

void GimmickScoreText::Serialize(engine::Archive& ar) {
    ar("_scoreTextMesh", _scoreTextMesh);
    ar("_animator", _animator);
}

void GimmickScoreText::Show(int score, engine::Vector3 worldPosition) {
    transform().SetPosition(worldPosition);
    if (engine::Animator* a = _animator.Get()) {
        a->Play(kOnState, 0, 0.0f);
        // Applies the Play at once, so the next Update does not see the old state and hide the
        // text.
        a->Update(0.0f);
    }
    _text = "+" + std::to_string(score);
    if (engine::ui::Text* t = _scoreTextMesh.Get()) t->SetText(_text);
}

void GimmickScoreText::Update() {
    engine::Animator* a = _animator.Get();
    if (a == nullptr || !a->GetCurrentStateInfo(0).IsName(kOnState)) gameObject().SetActive(false);
}
