// PomGomowEffectManager (Goumou model): the headbutt's fall and landing effects,
// the barrier flash and the breaking ground. The break and landing effects leave
// the model the first time they play and are moved to Pom on each later play.
#pragma once

#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/object.h"
#include "engine/fx/particle_system.h"
#include "engine/math/vector.h"
#include "engine/rx/subscription.h"

namespace engine {
class Archive;
}  // namespace engine
class GameEventDispatcher;

class PomGomowEffectManager : public engine::Component {
public:
    enum class BreakKind { Park, Shop };
    // "episode2" breaks shop ground; every other episode (or none) park ground.
    static BreakKind BreakKindFor(std::string_view episodeSymbol);

    void Serialize(engine::Archive& ar);
    void Start() override;
    void OnDestroy() override { _disposers.Clear(); }

    // Detaches `particleSys`, puts it at this manager's position and plays it.
    void PlayBreakEffect(engine::ParticleSystem* particleSys);
    void PlayHeadButtLandEffect();
    void StopFallEffect();

    // The hub and episode used when no stage manager is alive; before Start.
    void SetStage(GameEventDispatcher* hub, std::string episodeSymbol);

    engine::ParticleSystem* fallDownParticle() const { return _fallDownParticle.Get(); }
    engine::ParticleSystem* breakEffectPark() const { return _breakEffectPark.Get(); }
    engine::ParticleSystem* breakEffectShop() const { return _breakEffectShop.Get(); }
    engine::ParticleSystem* barrierEffect() const { return _barrierEffect.Get(); }
    engine::ParticleSystem* headButtLndEffect() const { return _headButtLndEffect.Get(); }

private:
    void OnBreakField();

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::ParticleSystem> _fallDownParticle;
    engine::Ref<engine::ParticleSystem> _breakEffectPark;
    engine::Ref<engine::ParticleSystem> _breakEffectShop;
    engine::Ref<engine::ParticleSystem> _barrierEffect;
    engine::Ref<engine::ParticleSystem> _headButtLndEffect;
    engine::Vector3 _headButtLandIniLocalPos;
    GameEventDispatcher* _fallbackHub = nullptr;
    std::string _fallbackEpisode;
    engine::rx::DisposeBag _disposers;
};
