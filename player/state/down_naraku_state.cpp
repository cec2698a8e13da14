/*
 * Shows the flash and plays the cry on entry, then only counts down to the game over. It never
 * touches Pom's movement.
 */
#include "player/state/down_naraku_state.h"

#include "engine/camera/camera.h"
#include "engine/core/world.h"
#include "foundation/sound/sound_player.h"
#include "player/player.h"
#include "player/state/i_player_state_effects.h"
#include "stage/manager/stage_manager.h"

DownNarakuState::DownNarakuState(Player& owner, IPlayerStateEffects* effects)
    : PlayerStateBase(owner), _effects(effects) {}

void DownNarakuState::OnEntry() {
    const PomDefaultParamObj* param = _owner.defaultParam();
    _timer = param != nullptr ? param->narakuDownTime() : 0.0f;
    _gameOverRaised = false;
    const engine::Vector3 pos = _owner.position();
    if (_effects != nullptr) {
        // The bottom edge of the view straight below Pom; Pom's own position without a camera.
        engine::Vector3 at = pos;
        // IsAlive is asked first, so Instance is used only while there is a stage manager.
        engine::Camera* cam = StageManager::IsAlive() ? StageManager::Instance()->gameCamera() : nullptr;
        if (cam != nullptr) {
            engine::Vector3 vp = cam->WorldToViewportPoint(pos);
            // Viewport y runs from 0 at the bottom to 1 at the top. Keeping x and the depth puts
            // the point on the lower edge in Pom's column, at his distance from the camera.
            vp.y = 0.0f;
            at = cam->ViewportToWorldPoint(vp);
        }
        _effects->ShowDamageEffect(at);
    }
    SoundPlayer::PlayAt("VO_GMK_Hell_FUGYA", pos);
}

void DownNarakuState::OnUpdate() {
    _timer -= _owner.world().clock().deltaTime();
    // The timer goes on falling below zero, so the flag is what limits the event to one.
    if (_timer > 0.0f || _gameOverRaised) return;
    _gameOverRaised = true;
    if (GameEventDispatcher* hub = _owner.gameEvent()) hub->OnNextGameOver();
}
