/*
 * Plays the object's path tween from its start on the first allowed Move after a relocation, then
 * reports a move for as long as the tween plays.
 */
#include "actions/shot_target/st_state_base_move_glide.h"

#include "engine/core/log.h"
#include "engine/tween/path_tween.h"

void ST_StateBase_MoveGlide::OnCreate() {
    ST_StateBase::OnCreate();
    engine::PathTween* path = gameObject().GetComponent<engine::PathTween>();
    _pathTween = engine::Ref<engine::PathTween>(path);
    if (path == nullptr) engine::Log::Dev("ST_StateBase_MoveGlide '" + gameObject().name() + "': no PathTween");
}

void ST_StateBase_MoveGlide::Relocate() {
    ST_StateBase::Relocate();
    _isFirstPlayed = false;
}

bool ST_StateBase_MoveGlide::Move() {
    if (!_isActive || !_isMove) return false;
    engine::PathTween* path = _pathTween.Get();
    if (path == nullptr) return false;
    // The restart waits for an active, movable state and comes before the isPlaying test, which
    // would otherwise read the tween's earlier run.
    if (!_isFirstPlayed) {
        path->Restart();
        _isFirstPlayed = true;
    }
    if (!path->isPlaying()) return false;
    if (_isSpeedInfluence) path->SetTimeScale(speedInfluence());
    return true;
}
