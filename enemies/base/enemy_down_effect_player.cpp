/*
 * Shows the pooled down effect when the animation event fires, at the assigned object or, without
 * one, at this component's own position. With tracing on, it also logs the enemy's name and the
 * place.
 */
#include "enemies/base/enemy_down_effect_player.h"

#include <cstdio>
#include <string>

#include "enemies/base/enemy_base.h"
#include "engine/anim/animation_events.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "stage/level/stage_common_effect_pool.h"
#include "stage/manager/stage_manager.h"

namespace {

// Shortens a number for the trace: 1.500 becomes 1.5 and 2.000 becomes 2. A tiny negative such as
// -0.0001 prints as -0.000, shrinks to -0 and is written as 0.
std::string Compact(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f", static_cast<double>(v));
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    if (s == "-0") s = "0";
    return s;
}

}  // namespace

void EnemyDownEffectPlayer::Serialize(engine::Archive& ar) {
    ar("_effectPos", _effectPos);
    ar("_scale", _scale);
}

void EnemyDownEffectPlayer::OnCreate() {
    engine::AnimationEvents::Of(gameObject()).Bind(EVENT_NAME, this, [this] { PlayEnemyDownEffect(); });
}

void EnemyDownEffectPlayer::PlayEnemyDownEffect() {
    StageManager* stage = StageManager::IsAlive() ? StageManager::Instance() : nullptr;
    StageCommonEffectPool* pool = stage != nullptr ? stage->effectPool() : nullptr;
    // Without a live stage or its pool, the event is ignored and nothing is traced.
    if (pool == nullptr) return;
    engine::GameObject* at = _effectPos.Get();
    const engine::Vector3 p = at != nullptr ? at->transform().position() : transform().position();
    if (engine::Trace::enabled()) {
        const EnemyBase* enemy = gameObject().GetComponentInParent<EnemyBase>();
        const std::string& who = enemy != nullptr ? enemy->gameObject().name() : gameObject().name();
        engine::Trace::Write(
            "enemy", "down effect " + who + " at=(" + Compact(p.x) + "," + Compact(p.y) + "," + Compact(p.z) + ")");
    }
    pool->ShowEnemyDownEffect(p, _scale);
}
