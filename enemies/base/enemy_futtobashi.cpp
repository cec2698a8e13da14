/*
 * Runs one relative jump tween at a time: a new hop kills the old one, and the completion event
 * follows a hop that ran to its end.
 */
#include "enemies/base/enemy_futtobashi.h"

#include "engine/tween/tween_manager.h"

void EnemyFuttobashi::Futtobi(engine::Transform& target, float jumpPower, engine::Vector3 move, float duration) {
    Cancel();
    engine::TweenManager& tm = engine::TweenManager::Of(world());
    _glideSequence = tm.LocalJump(target, target.localPosition() + move, jumpPower, 1, duration);
    engine::Ref<EnemyFuttobashi> self(this);
    _glideSequence.OnComplete([self] {
        if (EnemyFuttobashi* f = self.Get()) {
            // Cleared before the event, so a subscriber can start another hop without losing its
            // handle.
            f->_glideSequence = {};
            f->_onCompleteFuttobi.OnNext(engine::rx::Unit{});
        }
    });
}

void EnemyFuttobashi::Cancel() {
    if (_glideSequence.isActive()) _glideSequence.Kill();
    _glideSequence = {};
}
