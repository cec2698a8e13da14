// FitEffectManager: the stage's fit pop-ups. Made by the stage manager from its
// template at set-up; pools of 5 score pop-ups, 5 bursts and 1 ride effect are
// made when it starts. A request on an exhausted pool shows nothing.
#pragma once

#include <string>

#include "player/fit/i_fit_device_effect.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"
#include "foundation/pool/nu_pool.h"

namespace engine {
class Archive;
}

class StageManager;

class FitEffectManager : public engine::Component, public IFitDeviceEffect {
public:
    static constexpr const char* PREFAB_PATH = "Game/Prefab/Stage/FitEffectManager";
    static constexpr int _EFFECT_OBJ_NUM = 5;

    // The stage's manager, made from its template at the stage's set-up; null
    // without a stage or before that.
    static FitEffectManager* OfStage(const StageManager* stage);

    // Score pop-up with the fit caption under the anchor (shot fits); none without an anchor.
    void ShowShotFitText(engine::Transform* anchor, int happyAmount, int combo);
    // The burst behind a shot-fitted target; none without an anchor.
    void ShowBackFitParticle(engine::Transform* anchor);
    // Score pop-up without the caption, at an offset under the anchor (goal fit).
    void ShowGoalFitText(engine::Transform* anchor, engine::Vector3 offset, int happyAmount, int combo);
    // The ride effect at effectAnchor and the score pop-up at textAnchor; no ride
    // effect free skips the pop-up too.
    void ShowFitDeviceEffect(engine::Transform* effectAnchor, engine::Transform* textAnchor, int happyAmount,
                             int combo) override;

    void Start() override;
    void Serialize(engine::Archive& ar);
    // Makes the pools now when Start has not run yet.
    void InitPools();

    Nu::Pool* fitTextPool() const { return _objectPoolFitTextEffect.Get(); }
    Nu::Pool* backParticlePool() const { return _objectPoolBackFitParticleEffect.Get(); }
    Nu::Pool* deviceEffectPool() const { return _objectPoolFitDeviceEffect.Get(); }

private:
    engine::GameObject* Take(const engine::Ref<Nu::Pool>& pool) const;
    void ShowText(engine::Transform* anchor, engine::Vector3 offset, int happyAmount, int combo, float scale,
                  bool withCaption);

    // Templates by resource path.
    std::string _fitTextEffect;
    std::string _fitParticleBack;
    std::string _fitDeviceEffect;
    engine::Ref<Nu::Pool> _objectPoolFitTextEffect;
    engine::Ref<Nu::Pool> _objectPoolBackFitParticleEffect;
    engine::Ref<Nu::Pool> _objectPoolFitDeviceEffect;
    float _shotFitScale = 1.0f;
    float _shotParticleScale = 1.0f;
    float _goalFitScoreScale = 1.0f;
    float _middleFitScoreScale = 1.0f;
    bool _poolsMade = false;
};
