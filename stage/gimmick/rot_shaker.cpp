/*
 * Runs one shake tween per live target behind a single playing flag. Play clears the previous run
 * through Kill, starts the tweens and hooks OnComplete to the first live target's tween. _tweens
 * runs parallel to _targets, and a target that no longer exists leaves an empty handle at its
 * index.
 */
#include "stage/gimmick/rot_shaker.h"

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"

void RotShaker::SetTargets(std::vector<engine::GameObject*> targets) {
    _targets.clear();
    for (engine::GameObject* t : targets) _targets.emplace_back(t);
    _tweens.assign(_targets.size(), engine::TweenHandle{});
}

bool RotShaker::Play(const Param& param) {
    // Kill comes before the target check, so a Play that returns false also leaves playing false.
    Kill();
    if (_targets.empty()) {
        engine::Log::Dev("RotShaker '" + name() + "': Play without a target");
        return false;
    }
    engine::TweenManager& tweens = engine::TweenManager::Of(world());
    _tweens.assign(_targets.size(), engine::TweenHandle{});
    bool first = true;
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        engine::GameObject* target = _targets[i].Get();
        if (target == nullptr) continue;
        engine::TweenHandle h = tweens.ShakeRotation(target->transform(), param.duration, param.strength,
                                                     param.vibrato, param.randomness, param.fadeOut);
        if (param.easeType != engine::Ease::Unset) h.SetEase(param.easeType);
        if (first) {
            // The callback holds a Ref instead of a raw this and tests it, so a completion without
            // a live component does nothing.
            engine::Ref<RotShaker> self(this);
            h.OnComplete([self] {
                if (RotShaker* s = self.Get()) s->OnComplete();
            });
            first = false;
        }
        _tweens[i] = h;
    }
    _playing.SetValue(true);
    return true;
}

void RotShaker::OnComplete() {
    // Runs inside the first tween's completion: its callback is left to finish.
    for (auto& h : _tweens) h = engine::TweenHandle{};
    // The flag changes after the handles are emptied: a subscriber that answers by calling Play
    // would otherwise have its new handles wiped.
    _playing.SetValue(false);
}

void RotShaker::Kill() {
    for (std::size_t i = 0; i < _tweens.size(); ++i) {
        engine::TweenHandle& h = _tweens[i];
        if (h.isActive()) {
            h.OnComplete(nullptr);  // no completion callback from a kill
            h.Complete();           // back to the unshaken rotation
        }
        h = engine::TweenHandle{};
    }
    _playing.SetValue(false);
}

void RotShaker::OnDestroy() {
    // Unlike Kill, this does not complete the tweens and leaves _playing as it is.
    for (auto& h : _tweens) {
        h.OnComplete(nullptr);
        h.Kill();
    }
}
