// Binds the endless-run model to its HUD view.
#pragma once

#include "engine/core/object.h"

namespace engine {
class Archive;
}

class FitStreetModel;
class FitStreetUIView;

class FitStreetUIPresenter : public engine::Component {
public:
    // A view or model not set is the first one found in the loaded scenes; false
    // (and a development log line) when either is missing.
    bool Bind();

    void SetView(FitStreetUIView* v);
    void SetModel(FitStreetModel* m);

    void Serialize(engine::Archive& ar);

private:
    engine::Ref<FitStreetUIView> _view;
    engine::Ref<FitStreetModel> _model;
};
