/*
 * Connects the model's values to the HUD: Bind finds both ends, then subscribes one view setter to
 * each stream. Data flows one way, from model to view, and the subscriptions are kept in the
 * component's disposables.
 */
#include "stage/field/fit_street_ui_presenter.h"

#include "engine/core/log.h"
#include "engine/core/serialization.h"
#include "engine/core/world.h"
#include "stage/field/fit_street_model.h"
#include "stage/field/fit_street_ui_view.h"

void FitStreetUIPresenter::Serialize(engine::Archive& ar) {
    ar("view", _view);
    ar("model", _model);
}

void FitStreetUIPresenter::SetView(FitStreetUIView* v) { _view = engine::Ref<FitStreetUIView>(v); }
void FitStreetUIPresenter::SetModel(FitStreetModel* m) { _model = engine::Ref<FitStreetModel>(m); }

bool FitStreetUIPresenter::Bind() {
    // Searches only for what wasn't set, so an assigned view or model is kept.
    if (!_view) _view = engine::Ref<FitStreetUIView>(world().FindObjectOfType<FitStreetUIView>());
    if (!_model) _model = engine::Ref<FitStreetModel>(world().FindObjectOfType<FitStreetModel>());
    FitStreetModel* model = _model.Get();
    if (!_view || model == nullptr) {
        engine::Log::Dev("FitStreetUIPresenter: no endless-run view or model to bind");
        // Nothing has been subscribed at this point, so Bind can be called again later. A second
        // successful call would subscribe everything twice.
        return false;
    }
    auto& bag = disposables();
    // The callbacks hold a reference that they check on each value, so an update arriving after
    // the view is gone is ignored.
    const engine::Ref<FitStreetUIView> v = _view;
    model->curDistance.Subscribe([v](float d) {
        if (FitStreetUIView* x = v.Get()) x->SetCurDistance(d);
    }).AddTo(bag);
    model->normaScore.Subscribe([v](int n) {
        if (FitStreetUIView* x = v.Get()) x->SetMokuhyouScore(n);
    }).AddTo(bag);
    model->spdLevelT.Subscribe([v](float t) {
        if (FitStreetUIView* x = v.Get()) x->SetSpdLevelT(t);
    }).AddTo(bag);
    model->onSpeedLevelUp().Subscribe([v](int s) {
        if (FitStreetUIView* x = v.Get()) x->ShowSpeedLevelUpAnm(s);
    }).AddTo(bag);
    return true;
}
