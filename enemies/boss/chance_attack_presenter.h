// Binds the chance attack's tap gauge to its UI: a charge that starts shows the
// gauge, every charge value moves it, a completed charge starts the cut-in.
#pragma once

#include "engine/core/object.h"
#include "engine/rx/subscription.h"

class ChanceAttackGaugeModel;
class ChanceAttackView;

class ChanceAttackPresenter : public engine::Component {
public:
    void Bind(ChanceAttackView& view, ChanceAttackGaugeModel& model);

private:
    engine::rx::DisposeBag _disposers;
};
