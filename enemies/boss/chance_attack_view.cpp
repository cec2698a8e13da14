/*
 * Shows the chance attack as a sequence of animator states: Charge while the gauge fills, Attack
 * during the cut-in, then Invisible. Charge values move the gauge through a tween, of which one at
 * most is kept, while the cut-in runs on a timer in Update that ends by notifying
 * _onCompleteCutin.
 */
#include "enemies/boss/chance_attack_view.h"

#include "engine/anim/animator.h"
#include "engine/assets/resources.h"
#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"
#include "foundation/sound/sound_player.h"

void ChanceAttackViewParam::Serialize(engine::Archive& ar) {
    ar("_gaugeAnmTime", _gaugeAnmTime);
    ar("_cutinTime", _cutinTime);
}

void ChanceAttackView::Serialize(engine::Archive& ar) {
    ar("_gauge", _gauge);
    ar("_param", _paramPath);
    ar("_animator", _animator);
}

const ChanceAttackViewParam& ChanceAttackView::param() const {
    static const ChanceAttackViewParam kNone;
    if (_param == nullptr && !_paramPath.empty()) {
        _param = engine::Resources::Load<ChanceAttackViewParam>(_paramPath);
        if (_param == nullptr) engine::Log::Dev("ChanceAttackView: cannot load " + _paramPath);
    }
    return _param != nullptr ? *_param : kNone;
}

// Sends the stored state to the animator again, so a state chosen before Start is kept.
void ChanceAttackView::Start() { SetAnimState(_anmState); }

void ChanceAttackView::SetAnimState(AnimStateID id) {
    _anmState = id;
    if (engine::Animator* a = _animator.Get()) a->SetInteger("StateID", static_cast<int>(id));
}

void ChanceAttackView::TryKillGaugeAnm() {
    if (_tweener.isActive()) _tweener.Kill();
    _tweener = {};
}

void ChanceAttackView::StartCharge() {
    SetAnimState(AnimStateID::Charge);
    TryKillGaugeAnm();
    if (engine::ui::Image* g = _gauge.Get()) g->SetFillAmount(0.0f);
    SoundPlayer::Play("SE_STAGECMN_StartChanceTime");
}

void ChanceAttackView::OnChangeGaugeT(float t) {
    // The old tween must stop first, or two would write the same fill amount. The new one starts
    // from the fill on screen: if it shows 0.3 when t becomes 0.6, it runs from 0.3 to 0.6.
    TryKillGaugeAnm();
    if (_gauge.Get() != nullptr) {
        engine::Ref<engine::ui::Image> gauge = _gauge;
        _tweener = engine::TweenManager::Of(world())
                       .To([gauge] { return gauge.Get() != nullptr ? gauge.Get()->fillAmount() : 0.0f; },
                           [gauge](float v) {
                               if (engine::ui::Image* img = gauge.Get()) img->SetFillAmount(v);
                           },
                           t, param()._gaugeAnmTime)
                       .SetLink(&gameObject());
    }
    SoundPlayer::Play(t >= 1.0f ? "SE_STAGECMN_CompChanceGauge" : "SE_STAGECMN_ChargeChanceGauge");
}

void ChanceAttackView::StartCutin() {
    SetAnimState(AnimStateID::Attack);
    _timer = param()._cutinTime;
    SoundPlayer::Play("VO_STAGECMN_ChanceCutIn");
}

void ChanceAttackView::Update() {
    if (_anmState != AnimStateID::Attack) return;
    _timer -= world().clock().deltaTime();
    if (_timer > 0.0f) return;
    // Leaving Attack before notifying makes the event fire once per cut-in, and a subscriber that
    // starts a new charge won't have its state overwritten.
    SetAnimState(AnimStateID::Invisible);
    _onCompleteCutin.OnNext(engine::rx::Unit{});
}
