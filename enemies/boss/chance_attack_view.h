// The chance attack's UI: the charge gauge shown while the player taps, then the
// cut-in; when the cut-in's time is over it turns invisible and onCompleteCutin
// fires. Its animator follows the integer "StateID".
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/rx/subject.h"
#include "engine/rx/unit.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"

namespace engine {
class Animator;
class Archive;
}  // namespace engine

class ChanceAttackViewParam {
public:
    float _gaugeAnmTime = 0.0f;
    float _cutinTime = 0.0f;
    void Serialize(engine::Archive& ar);
};

class ChanceAttackView : public engine::Component {
public:
    enum class AnimStateID : int { Invisible = 0, Charge = 1, Attack = 2 };

    void StartCharge();
    void OnChangeGaugeT(float t);
    void StartCutin();
    engine::rx::Observable<engine::rx::Unit> onCompleteCutin() const { return _onCompleteCutin.AsObservable(); }
    void SetAnimState(AnimStateID id);
    void TryKillGaugeAnm();
    AnimStateID animState() const { return _anmState; }

    void Start() override;
    void Update() override;
    void Serialize(engine::Archive& ar);

private:
    const ChanceAttackViewParam& param() const;

    float _timer = 0.0f;
    AnimStateID _anmState = AnimStateID::Invisible;
    engine::Ref<engine::ui::Image> _gauge;
    std::string _paramPath;
    mutable const ChanceAttackViewParam* _param = nullptr;
    engine::Ref<engine::Animator> _animator;
    engine::rx::Subject<engine::rx::Unit> _onCompleteCutin;
    engine::TweenHandle _tweener;
};
