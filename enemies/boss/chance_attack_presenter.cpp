/*
 * Forwards the model's charge events to the view through three subscriptions. Binding again clears
 * the old ones first, so events don't arrive twice, and each handler checks its Ref before using
 * the view.
 */
#include "enemies/boss/chance_attack_presenter.h"

#include "enemies/boss/chance_attack_gauge_model.h"
#include "enemies/boss/chance_attack_view.h"

void ChanceAttackPresenter::Bind(ChanceAttackView& view, ChanceAttackGaugeModel& model) {
    _disposers.Clear();
    engine::Ref<ChanceAttackView> v(&view);
    _disposers.Add(model.charging().Subscribe([v](bool charging) {
        if (charging && v.Get() != nullptr) v.Get()->StartCharge();
    }));
    _disposers.Add(model.t().Subscribe([v](float t) {
        if (v.Get() != nullptr) v.Get()->OnChangeGaugeT(t);
    }));
    _disposers.Add(model.onCompleteCharge().Subscribe([v](float) {
        if (v.Get() != nullptr) v.Get()->StartCutin();
    }));
}
