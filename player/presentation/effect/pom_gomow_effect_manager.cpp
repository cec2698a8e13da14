/*
 * Drives the headbutt, barrier and ground-break effects from three sources: the animator's state
 * changes, the stage hub's events and direct calls. Start puts the subscriptions into _disposers,
 * which OnDestroy clears because the callbacks capture this object. The fallback hub is read once,
 * in Start, while the episode is looked up anew at each break.
 */
#include "player/presentation/effect/pom_gomow_effect_manager.h"

#include "engine/anim/animator.h"
#include "engine/core/serialization.h"
#include "engine/fx/particle_system.h"
#include "foundation/symbol_anim.h"
#include "player/presentation/effect/stage_hub.h"
#include "stage/event/game_event_dispatcher.h"

namespace {

void PlayIf(const engine::Ref<engine::ParticleSystem>& r) {
    if (engine::ParticleSystem* fx = r.Get()) fx->Play();
}

}  // namespace

PomGomowEffectManager::BreakKind PomGomowEffectManager::BreakKindFor(std::string_view episodeSymbol) {
    // The match is exact: "episode2" gives Shop, while "episode1", "episode20" or an empty symbol
    // gives Park.
    return episodeSymbol == "episode2" ? BreakKind::Shop : BreakKind::Park;
}

void PomGomowEffectManager::Serialize(engine::Archive& ar) {
    ar("_animator", _animator);
    ar("_fallDownParticle", _fallDownParticle);
    ar("_breakEffectPark", _breakEffectPark);
    ar("_breakEffectShop", _breakEffectShop);
    ar("_barrierEffect", _barrierEffect);
    ar("_headButtLndEffect", _headButtLndEffect);
}

void PomGomowEffectManager::SetStage(GameEventDispatcher* hub, std::string episodeSymbol) {
    _fallbackHub = hub;
    _fallbackEpisode = std::move(episodeSymbol);
}

void PomGomowEffectManager::Start() {
    if (engine::ParticleSystem* land = _headButtLndEffect.Get()) {
        // Must be read while the effect still hangs on the model: once it is detached, its local
        // position no longer holds the offset from Pom.
        _headButtLandIniLocalPos = land->transform().localPosition();
    }
    if (engine::Animator* anim = _animator.Get()) {
        _disposers.Add(anim->onStateEnter().Subscribe([this](const engine::AnimatorStateNotice& n) {
            // The animator reports the states it enters; the hash lets only headbutt_on start the
            // fall effect.
            if (n.fullPathHash == Symbol::Anim::Pom::State::headbutt_on) PlayIf(_fallDownParticle);
        }));
    }
    if (GameEventDispatcher* hub = pom_effect::StageHub(_fallbackHub)) {
        _disposers.Add(hub->onBreakField().Subscribe([this](engine::rx::Unit) { OnBreakField(); }));
        _disposers.Add(hub->onBarrier().Subscribe([this](engine::rx::Unit) { PlayIf(_barrierEffect); }));
    }
}

void PomGomowEffectManager::OnBreakField() {
    const BreakKind kind = BreakKindFor(pom_effect::StageEpisodeSymbol(_fallbackEpisode));
    PlayBreakEffect(kind == BreakKind::Shop ? _breakEffectShop.Get() : _breakEffectPark.Get());
}

void PomGomowEffectManager::PlayBreakEffect(engine::ParticleSystem* particleSys) {
    if (particleSys == nullptr) return;
    // Detached so that the burst stays where the ground broke instead of following Pom. On later
    // plays it has no parent already, and only the position changes.
    particleSys->transform().SetParent(nullptr, true);
    particleSys->transform().SetPosition(transform().position());
    particleSys->Play();
}

void PomGomowEffectManager::PlayHeadButtLandEffect() {
    engine::ParticleSystem* land = _headButtLndEffect.Get();
    if (land == nullptr) return;
    land->Play();
    land->transform().SetParent(nullptr, true);
    // The offset is added without rotation or scale: at (10, 2, 0) with an offset of (0, -0.5, 0)
    // the effect goes to (10, 1.5, 0).
    land->transform().SetPosition(transform().position() + _headButtLandIniLocalPos);
}

void PomGomowEffectManager::StopFallEffect() {
    if (engine::ParticleSystem* fx = _fallDownParticle.Get()) fx->Stop();
}
