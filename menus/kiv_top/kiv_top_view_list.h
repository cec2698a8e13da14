// The KIV top's six views, looked up in their loaded scenes.
#pragma once

#include "engine/core/object.h"
#include "menus/kiv_top/kiv_top_views.h"

struct KIV_TopViewList {
    engine::Ref<KIV_TopBaseUIView> baseView;
    engine::Ref<KIV_TopContentsConfirmUIView> confirmView;
    engine::Ref<KIV_TopContentsTermsUIView> termsView;
    engine::Ref<KIV_TopContentsPauseUIView> pauseView;
    engine::Ref<KIV_TopContentsPriorUIView> priorView;
    engine::Ref<KIV_TopContentsFitConfirmUIView> fitConfirmView;

    // Finds each view in its scene; a scene that is not loaded leaves it empty.
    static KIV_TopViewList FromLoadedScenes();
    bool complete() const {
        return baseView && confirmView && termsView && pauseView && priorView && fitConfirmView;
    }
};
